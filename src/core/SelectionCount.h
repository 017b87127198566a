#pragma once
#include "Game.h"

#include <cstdint>

namespace cq {

// Tickets a selection gives: C(fronts − bankers, k − bankers) for the k
// fronts of a ticket, times C(backs, the backs of a ticket) when at least one
// back is ticked. Each binomial is computed as the product of falling factors
// over the factorial, rounded to the nearest integer, so too few numbers give 0.
std::int32_t ComboCount(int reds, int bankers, int blues, const GameShape& shape = SsqShape);

// Enough numbers ticked for the selected-numbers run: a ticket's fronts and backs.
bool CheckSelectionCounts(int reds, int blues, const GameShape& shape = SsqShape);

} // namespace cq
