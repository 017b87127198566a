#pragma once
#include "TicketReduction.h"

#include <cstdint>
#include <functional>

namespace cq {

struct LeastReductionOptions {
    std::uint64_t seed = 1;
    // The budget of the local search after the greedy cover: at most `moves`
    // swaps and `work` neighbour look-ups (below 0: the defaults). The same
    // rows, seed and budget give the same marks.
    std::int64_t moves = -1;
    std::int64_t work = -1;
    // A wall-clock cap on the local search, 0 for none. Only a cap that is
    // reached makes the result depend on the machine.
    std::int64_t maxMillis = 0;
    ShrinkProgress progress;
    // Asked now and then; true ends the run at once with the smallest cover
    // found so far.
    std::function<bool()> stop;
};

// The budget when none is given: well under a second on a desktop of today. A move
// costs about the square of a row's neighbours (some 100 at level 6, ten
// times more at 5), so the work cap is what ends big runs below level 6.
inline constexpr std::int64_t DefaultLeastMoves = 100'000;
inline constexpr std::int64_t DefaultLeastWork = 150'000'000;

// A reduction at a guarantee level (6, 5 or 4) with the same guarantee as
// ReduceTickets over the same rows — every undecided row shares at least
// `level` points with a kept row, or is kept itself — but as few kept rows as
// it can find: a greedy cover taking the row that covers most still
// uncovered rows (the earliest row among equals), the removal of kept rows
// that nothing needs, then a local search with swaps that tries to cover all
// rows with one kept row fewer each time it succeeds. Marks as ReduceTickets:
// rows marked −1 on entry take no part; returns the number of rows removed.
// A stop during the greedy finishes the cover in row order; a stop later
// keeps the smallest cover found. Levels of 7 and above reduce as
// ReduceTickets does.
//
// Memory: the subset index of ReduceTickets plus about 50 bytes a row.
std::int32_t ReduceTicketsLeast(std::span<const Combination> rows, std::span<std::int8_t> marks, int level,
                                const LeastReductionOptions& options = {});

} // namespace cq
