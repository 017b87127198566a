#pragma once
#include "Game.h"

#include <cstdint>

namespace cq {

// The ticket measured (row 0) and the ten draws before its period (rows 1..10,
// row 1 the most recent). Columns 1..frontCount hold the fronts, the backs
// follow (双色球: six reds, then the blue); 0 means "no number". Index 0 of
// the column dimension is unused so that the numbering matches the history
// columns.
struct HistoryWindow {
    static constexpr int Rows = 11;
    static constexpr int Cols = 8;
    std::int16_t cell[Rows][Cols] = {};

    std::int16_t& at(int row, int col) { return cell[row][col]; }
    std::int16_t at(int row, int col) const { return cell[row][col]; }

    // Writes the game's fronts (fronts[0 .. frontCount − 1]) into row 0 and
    // empties the rest of the row: the parameters measure the fronts only,
    // and nothing of an earlier, longer candidate stays behind.
    void setCandidate(const std::int16_t* fronts, const GameShape& shape)
    {
        for (int c = 1; c < Cols; ++c)
            cell[0][c] = c <= shape.frontCount ? fronts[c - 1] : std::int16_t{0};
    }
};

} // namespace cq
