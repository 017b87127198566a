#pragma once
// The least-rows reduction without its search budget (no annealing, no swaps:
// moves 0), written apart from the product: neighbours found by comparing
// every two rows point by point, gains counted one by one, for either game.
#include "core/FilterSettings.h"
#include "core/Game.h"

#include <cstdint>
#include <span>

namespace cq::reference {

// The points `row` shares with `kept`, counted by hand: one for each front of
// the row in 1..frontMax that is among the kept row's fronts, one for each back
// of the row equal to one of the kept row's backs.
int SharedPoints(const Combination& kept, const Combination& row, const GameShape& shape);

// The greedy cover (most uncovered rows sharing `level` points, earliest among
// equals) over the regular rows, the removal of kept rows nothing needs (latest
// picks first), then the rows typed by hand in row order, each kept unless a
// kept row gives it the level. Marks as ReduceTicketsLeast; returns the rows
// removed.
std::int32_t ReduceLeast(std::span<const Combination> rows, std::span<std::int8_t> marks, int level,
                         const GameShape& shape = SsqShape);

// The smallest best match over the rows that took part (before not −1) and
// were not kept (after not 1), every row against every kept row; the number of
// a ticket's points when there is none.
int PlainGuarantee(std::span<const Combination> rows, std::span<const std::int8_t> before,
                   std::span<const std::int8_t> after, const GameShape& shape = SsqShape);

} // namespace cq::reference
