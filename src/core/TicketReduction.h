#pragma once
#include "FilterSettings.h"

#include <cstdint>
#include <functional>
#include <span>

namespace cq {

// Marks of a shrink run, one per log row.
inline constexpr std::int8_t MarkUndecided = 0;
inline constexpr std::int8_t MarkRemoved = -1;
inline constexpr std::int8_t MarkKept = 1;

// Told now and then how far a long pass has come: rows done out of all rows.
using ShrinkProgress = std::function<void(std::size_t done, std::size_t total)>;

// The greedy reduction at a guarantee level (6, 5 or 4 points; one point per
// common front, one per common back: 双色球's reds and blue, 大乐透's five
// fronts and two backs, seven points either way). Rows are taken in the order given (the
// order they were written). Each still undecided row becomes a keeper (mark
// 1) and every later undecided row that shares at least `level` points with
// it is removed (mark −1); rows marked −1 on entry take no part. Returns the
// number of rows it removed. A level of 0 or below leaves the marks as they are.
//
// Fronts outside 1..frontMax never score a point. Rows are found through an
// index of their level-point subsets: about 20 MB at level 6 for 双色球 and
// 30 MB for 大乐透, plus 35 bytes a row (150 bytes a row at level 4), freed
// on return. Rows typed by hand with
// repeated or out-of-range numbers are compared with each keeper directly.
// stop is asked as often as progress is told; true ends the pass at once
// with the rows not reached left undecided.
std::int32_t ReduceTickets(std::span<const Combination> rows, std::span<std::int8_t> marks, int level,
                           const ShrinkProgress& progress = {}, const std::function<bool()>& stop = {},
                           const GameShape& shape = SsqShape);

} // namespace cq
