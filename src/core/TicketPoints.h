#pragma once
#include "FilterSettings.h"

#include <array>
#include <cstdint>

namespace cq {

// The points a ticket shares with a kept one, as both reductions count them:
// one for each red 1..33 among the keeper's reds, one for an equal blue.
struct HitTable {
    std::array<bool, 34> hit{};
    std::int16_t blue = 0;

    explicit HitTable(const Combination& keeper) : blue(keeper[7])
    {
        for (int c = 1; c <= 6; ++c)
            if (keeper[c] >= 1 && keeper[c] <= 33)
                hit[keeper[c]] = true;
    }

    int points(const Combination& t) const
    {
        int p = t[7] == blue ? 1 : 0;
        for (int c = 1; c <= 6; ++c)
            if (t[c] >= 1 && t[c] <= 33 && hit[t[c]])
                ++p;
        return p;
    }
};

} // namespace cq
