#pragma once
#include "FilterSettings.h"

#include <cstdint>
#include <span>

namespace cq {

// What a set of kept tickets guarantees over the tickets it was chosen from.
struct GuaranteeCheck {
    int level = SsqShape.columns(); // the smallest best match over the rows (all of a ticket's points,
                                    // 7 in either game: every row is kept, or none at all)
    std::int64_t row = -1;  // a row whose best match is only `level`; -1 when every row is kept
    std::int64_t match = -1; // a kept row giving that best match; -1 when nothing is kept
};

// Checks a reduction on its own, without its index or its order: for every
// row that took part (mark on entry `before` is not −1) its best match is the
// most points it shares with a row kept afterwards (`after` is 1), counted
// like the reduction counts them (one per front of the row found among the
// kept row's fronts 1..frontMax, one per back of the row equal to a back of
// the kept row). A kept row is bought, so its own best match is all its points. Quadratic only for the rows that lower the answer;
// the others are found through a set of the kept rows' subsets. Large row
// sets are split among `threads` threads (0: one a core); the answer does not
// depend on how many.
GuaranteeCheck CheckGuarantee(std::span<const Combination> rows, std::span<const std::int8_t> before,
                              std::span<const std::int8_t> after, unsigned threads = 0,
                              const GameShape& shape = SsqShape);

} // namespace cq
