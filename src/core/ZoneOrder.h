#pragma once
#include "FilterSettings.h"

#include <array>

namespace cq {

// The order in which the distribution view shows the game's number positions
// (fronts, then backs: 49 for 双色球, 47 for 大乐透): zones in the order of
// their smallest number, the numbers of one zone ascending; every number
// without a letter forms one group. order[1..positions], 0 past them.
using ColumnOrder = std::array<int, NumberCount + 1>;
ColumnOrder ZoneColumnOrder(const NumberMarks& marks, const GameShape& shape = SsqShape);

} // namespace cq
