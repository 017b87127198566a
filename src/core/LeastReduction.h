#pragma once
#include "TicketReduction.h"

#include <cstdint>
#include <functional>

namespace cq {

struct LeastReductionOptions {
    std::uint64_t seed = 1;
    // The budget of the annealing after the greedy cover: at most `moves`
    // moves and `work` index entries and sums read (below 0: the defaults);
    // the temperature falls with whichever runs out first. The same rows,
    // seed and budget give the same marks.
    std::int64_t moves = -1;
    std::int64_t work = -1;
    // A wall-clock cap on the annealing, 0 for none. Only a cap that is
    // reached makes the result depend on the machine.
    std::int64_t maxMillis = 0;
    ShrinkProgress progress;
    // Asked now and then; true ends the run at once with the smallest cover
    // found so far.
    std::function<bool()> stop;
};

// The budget when none is given: well under a second of annealing on a
// desktop of today. A move reads the neighbours of two rows (some 100 at
// level 6, some thousands at 5 and tens of thousands at 4 in large logs), so
// the work cap is what ends big runs below level 6.
inline constexpr std::int64_t DefaultLeastMoves = 100'000;
inline constexpr std::int64_t DefaultLeastWork = 50'000'000;

// A reduction at a guarantee level (6, 5 or 4) with the same guarantee as
// ReduceTickets over the same rows — every undecided row shares at least
// `level` points with a kept row, or is kept itself — but as few kept rows as
// it can find: a greedy cover taking the row that covers most still
// uncovered rows (the earliest row among equals; the rows a row would cover
// are counted through sums over subsets of points), the removal of kept rows
// that nothing needs, then annealing over covers of one kept row fewer each
// time all rows are covered. Marks as ReduceTickets: rows marked −1 on entry
// take no part; returns the number of rows removed. A stop during the greedy
// finishes the cover in row order; a stop later keeps the smallest cover
// found. Levels of all a ticket's points (7) and above reduce as ReduceTickets
// does. Either game's shape: points are counted as ReduceTickets counts them.
//
// Memory: the subset index of ReduceTickets, about 80 bytes a row, and sums
// over the subsets of `level` points to one fewer than a ticket has that the rows hold (4 bytes each,
// at most some 20 MB at level 6 and 24 MB at level 4).
std::int32_t ReduceTicketsLeast(std::span<const Combination> rows, std::span<std::int8_t> marks, int level,
                                const LeastReductionOptions& options = {}, const GameShape& shape = SsqShape);

} // namespace cq
