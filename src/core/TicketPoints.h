#pragma once
#include "FilterSettings.h"

#include <array>
#include <cstdint>

namespace cq {

// The points a ticket shares with a kept one, as both reductions count them:
// one for each front 1..frontMax of the ticket among the keeper's fronts, one
// for each back of the ticket equal to a back of the keeper (双色球: an equal
// blue).
template <GameShape S = SsqShape>
struct HitTable {
    std::array<bool, S.frontMax + 1> hit{};
    std::array<std::int16_t, S.backCount> backs{};

    explicit HitTable(const Combination& keeper)
    {
        for (int c = 1; c <= S.frontCount; ++c)
            if (keeper[c] >= 1 && keeper[c] <= S.frontMax)
                hit[keeper[c]] = true;
        for (int c = 0; c < S.backCount; ++c)
            backs[c] = keeper[S.firstBack() + c];
    }

    int points(const Combination& t) const
    {
        int p = 0;
        for (int c = 0; c < S.backCount; ++c) {
            bool found = false;
            for (int k = 0; k < S.backCount; ++k)
                found = found || t[S.firstBack() + c] == backs[k];
            p += found ? 1 : 0;
        }
        for (int c = 1; c <= S.frontCount; ++c)
            if (t[c] >= 1 && t[c] <= S.frontMax && hit[t[c]])
                ++p;
        return p;
    }
};

} // namespace cq
