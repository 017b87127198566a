#pragma once
#include "FilterSettings.h"

#include <array>

namespace cq {

// The order in which the distribution view shows the 49 number positions:
// zones in the order of their smallest number, the numbers of one zone
// ascending; every number without a letter forms one group. order[1..49].
using ColumnOrder = std::array<int, NumberCount + 1>;
ColumnOrder ZoneColumnOrder(const NumberMarks& marks);

} // namespace cq
