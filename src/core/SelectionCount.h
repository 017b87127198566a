#pragma once
#include <cstdint>

namespace cq {

// Tickets a selection gives: C(reds − bankers, 6 − bankers), times blues when
// at least one blue is ticked. Computed as the product of the 6 − bankers
// falling factors of reds − bankers over (6 − bankers)!, rounded to the
// nearest integer, so too few reds give 0.
std::int32_t ComboCount(int reds, int bankers, int blues);

// Enough numbers ticked for the selected-numbers run: six reds and one blue.
bool CheckSelectionCounts(int reds, int blues);

} // namespace cq
