#pragma once
#include <cstdint>

namespace cq {

// The ticket measured (row 0) and the ten draws before its period (rows 1..10,
// row 1 the most recent). Columns 1..6 are the reds, column 7 the blue; 0 means
// "no number". Index 0 of the column dimension is unused so that the numbering
// matches the history columns.
struct HistoryWindow {
    static constexpr int Rows = 11;
    static constexpr int Cols = 8;
    std::int16_t cell[Rows][Cols] = {};

    std::int16_t& at(int row, int col) { return cell[row][col]; }
    std::int16_t at(int row, int col) const { return cell[row][col]; }

    // Writes six reds into row 0 (the blue of row 0 is never read).
    void setCandidate(const std::int16_t reds[6])
    {
        for (int c = 0; c < 6; ++c)
            cell[0][c + 1] = reds[c];
    }
};

} // namespace cq
