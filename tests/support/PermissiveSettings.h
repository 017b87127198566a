#pragma once
#include "core/FilterSettings.h"

namespace cq::test {

// Settings under which every ticket passes: every slot of every kind allowed,
// no number marks, every number in zone A with every count allowed.
inline void AllowEverything(FilterSettings& s)
{
    ApplyFixedBands(s.params);
    for (int k = 1; k <= ParamKindCount; ++k) {
        for (int i = 1; i <= KindSlotCount(k); ++i)
            s.params.kind[k].slot[i].selected = true;
    }
    for (auto& mark : s.marks.number)
        mark = NumberMark{U'A', U' '};
    RecomputeZoneEnabled(s.marks, s.zones);
    // The zone chart may turn zones on again for the period: every count is allowed.
    for (int z = 1; z <= ZoneCount; ++z) {
        for (int i = 1; i <= SlotCount; ++i)
            s.zones.zone[z].slot[i].selected = true;
    }
}

} // namespace cq::test
