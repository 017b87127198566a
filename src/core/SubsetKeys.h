#pragma once
// The index keys shared by the reductions: two regular tickets share `level`
// points exactly when they share a `level`-element subset of their points.
#include "FilterSettings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cq::detail {

inline constexpr std::array<std::array<std::uint32_t, 8>, 34> Binomials()
{
    std::array<std::array<std::uint32_t, 8>, 34> c{};
    for (int n = 0; n <= 33; ++n) {
        c[n][0] = 1;
        for (int k = 1; k <= 7 && k <= n; ++k)
            c[n][k] = c[n - 1][k - 1] + (k <= n - 1 ? c[n - 1][k] : 0);
    }
    return c;
}
inline constexpr auto Choose = Binomials();

// The points of a ticket are its elements: each distinct red 1..33 and the
// blue 1..16. Every subset gets a dense key: the rank of its reds
// (combinatorial number system) and, with a blue, a second block of
// rank × 16 + blue.
class SubsetKeys {
public:
    explicit SubsetKeys(int level)
        : level_(level), redOnly_(Choose[33][level]),
          count_(redOnly_ + std::size_t{Choose[33][level - 1]} * 16)
    {
        for (int n = 0; n <= 7; ++n)
            for (unsigned mask = 0; mask < (1u << n); ++mask)
                if (std::popcount(mask) == level)
                    masks_[n].push_back(static_cast<std::uint8_t>(mask));
    }

    std::size_t count() const { return count_; }
    int level() const { return level_; }

    // Elements: reds ascending (0-based, 0..32), then the blue (0..15) when
    // blue >= 0. Visits (key, positions) where bit p of positions stands for
    // element p; subsets come in ascending order of their position masks.
    template <typename Visit>
    void forEachSubset(const std::uint8_t* reds, int redCount, int blue, Visit&& visit) const
    {
        const int n = redCount + (blue >= 0 ? 1 : 0);
        for (const unsigned mask : masks_[n]) {
            std::size_t rank = 0;
            int t = 0;
            for (unsigned rest = mask & ((1u << redCount) - 1); rest; rest &= rest - 1)
                rank += Choose[reds[std::countr_zero(rest)]][++t];
            if (t == level_)
                visit(rank, mask);
            else
                visit(redOnly_ + rank * 16 + static_cast<std::size_t>(blue), mask);
        }
    }

    template <typename Visit>
    void forEachKey(const std::uint8_t* reds, int redCount, int blue, Visit&& visit) const
    {
        forEachSubset(reds, redCount, blue, [&](std::size_t key, unsigned) { visit(key); });
    }

private:
    int level_;
    std::array<std::vector<std::uint8_t>, 8> masks_; // the subsets of n elements with `level` of them
    std::size_t redOnly_;
    std::size_t count_;
};

// A row whose reds are six distinct numbers 1..33 and whose blue is 1..16:
// its points against any keeper are the elements they share. Fills the
// reds 0-based and ascending.
inline bool RegularElements(const Combination& t, std::uint8_t reds[6])
{
    for (int c = 0; c < 6; ++c) {
        if (t[c + 1] < 1 || t[c + 1] > 33)
            return false;
        reds[c] = static_cast<std::uint8_t>(t[c + 1] - 1);
    }
    std::sort(reds, reds + 6);
    for (int c = 1; c < 6; ++c)
        if (reds[c] == reds[c - 1])
            return false;
    return t[7] >= 1 && t[7] <= 16;
}

} // namespace cq::detail
