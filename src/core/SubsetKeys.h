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

// The largest number of either zone of any game, and the most points a ticket has.
inline constexpr int MaxZoneNumber =
    std::max({SsqShape.frontMax, SsqShape.backMax, DltShape.frontMax, DltShape.backMax});
inline constexpr int MaxPoints = std::max(SsqShape.columns(), DltShape.columns());

inline constexpr std::array<std::array<std::uint32_t, MaxPoints + 1>, MaxZoneNumber + 1> Binomials()
{
    std::array<std::array<std::uint32_t, MaxPoints + 1>, MaxZoneNumber + 1> c{};
    for (int n = 0; n <= MaxZoneNumber; ++n) {
        c[n][0] = 1;
        for (int k = 1; k <= MaxPoints && k <= n; ++k)
            c[n][k] = c[n - 1][k - 1] + (k <= n - 1 ? c[n - 1][k] : 0);
    }
    return c;
}
inline constexpr auto Choose = Binomials();

// The points of a ticket of shape S are its elements: each distinct front
// 1..frontMax and each distinct back 1..backMax. Every subset gets a dense
// key: subsets with j backs form block j, in which a subset's key is the rank
// of its fronts (combinatorial number system) × C(backMax, j) + the rank of its
// backs. For 双色球 that is the rank of the reds, then a second block of
// rank × 16 + blue.
template <GameShape S>
class SubsetKeys {
public:
    static constexpr int Points = S.columns();
    static_assert(Points <= MaxPoints && S.frontMax <= MaxZoneNumber && S.backMax <= MaxZoneNumber);

    explicit SubsetKeys(int level) : level_(level)
    {
        std::size_t at = 0;
        for (int j = 0; j <= S.backCount; ++j) {
            offset_[j] = at;
            // No ticket holds more fronts than the shape's: 大乐透 has no subset of six fronts.
            if (j <= level && level - j <= S.frontCount)
                at += std::size_t{Choose[S.frontMax][level - j]} * Choose[S.backMax][j];
        }
        count_ = at;
        for (int n = 0; n <= Points; ++n)
            for (unsigned mask = 0; mask < (1u << n); ++mask)
                if (std::popcount(mask) == level)
                    masks_[n].push_back(static_cast<std::uint8_t>(mask));
    }

    std::size_t count() const { return count_; }
    int level() const { return level_; }

    // Elements: fronts ascending (0-based), then backs ascending (0-based).
    // Visits (key, positions) where bit p of positions stands for element p;
    // subsets come in ascending order of their position masks.
    template <typename Visit>
    void forEachSubset(const std::uint8_t* fronts, int frontCount, const std::uint8_t* backs, int backCount,
                       Visit&& visit) const
    {
        const int n = frontCount + backCount;
        // Read once: the visits may store through any pointer.
        const std::size_t firstBack = backCount > 0 ? backs[0] : 0;
        for (const unsigned mask : masks_[n]) {
            std::size_t rank = 0;
            int t = 0;
            for (unsigned rest = mask & ((1u << frontCount) - 1); rest; rest &= rest - 1)
                rank += Choose[fronts[std::countr_zero(rest)]][++t];
            const int j = level_ - t;
            if (j == 0) {
                visit(rank, mask);
            } else if constexpr (S.backCount == 1) {
                visit(offset_[1] + rank * S.backMax + firstBack, mask);
            } else {
                std::size_t backRank = 0;
                int b = 0;
                for (unsigned rest = mask >> frontCount; rest; rest &= rest - 1)
                    backRank += Choose[backs[std::countr_zero(rest)]][++b];
                visit(offset_[j] + rank * Choose[S.backMax][j] + backRank, mask);
            }
        }
    }

    template <typename Visit>
    void forEachKey(const std::uint8_t* fronts, int frontCount, const std::uint8_t* backs, int backCount,
                    Visit&& visit) const
    {
        forEachSubset(fronts, frontCount, backs, backCount, [&](std::size_t key, unsigned) { visit(key); });
    }

private:
    int level_;
    std::array<std::vector<std::uint8_t>, Points + 1> masks_; // the subsets of n elements with `level` of them
    std::array<std::size_t, S.backCount + 1> offset_{};
    std::size_t count_ = 0;
};

// A ticket's elements: its fronts 0-based and ascending, then its backs.
template <GameShape S>
struct Elements {
    std::array<std::uint8_t, S.frontCount> fronts{};
    std::array<std::uint8_t, S.backCount> backs{};
};

// A row whose fronts are distinct numbers 1..frontMax and whose backs are
// distinct numbers 1..backMax: its points against any keeper are the elements
// they share. Fills the elements.
template <GameShape S>
inline bool RegularElements(const Combination& t, Elements<S>& e)
{
    for (int c = 0; c < S.frontCount; ++c) {
        if (t[c + 1] < 1 || t[c + 1] > S.frontMax)
            return false;
        e.fronts[c] = static_cast<std::uint8_t>(t[c + 1] - 1);
    }
    std::sort(e.fronts.begin(), e.fronts.end());
    for (int c = 1; c < S.frontCount; ++c)
        if (e.fronts[c] == e.fronts[c - 1])
            return false;
    for (int c = 0; c < S.backCount; ++c) {
        const int b = t[S.firstBack() + c];
        if (b < 1 || b > S.backMax)
            return false;
        e.backs[c] = static_cast<std::uint8_t>(b - 1);
    }
    if constexpr (S.backCount > 1) {
        std::sort(e.backs.begin(), e.backs.end());
        for (int c = 1; c < S.backCount; ++c)
            if (e.backs[c] == e.backs[c - 1])
                return false;
    }
    return true;
}

// The elements of any ticket, as a keeper is indexed by them: its fronts in
// range, distinct and ascending, and likewise its backs. The counts may fall
// short of the shape's.
template <GameShape S>
struct KeeperElements {
    Elements<S> e;
    int frontCount = 0;
    int backCount = 0;

    explicit KeeperElements(const Combination& t)
    {
        for (int c = 1; c <= S.frontCount; ++c)
            if (t[c] >= 1 && t[c] <= S.frontMax)
                e.fronts[frontCount++] = static_cast<std::uint8_t>(t[c] - 1);
        std::sort(e.fronts.begin(), e.fronts.begin() + frontCount);
        frontCount = static_cast<int>(std::unique(e.fronts.begin(), e.fronts.begin() + frontCount) - e.fronts.begin());
        for (int c = 0; c < S.backCount; ++c) {
            const int b = t[S.firstBack() + c];
            if (b >= 1 && b <= S.backMax)
                e.backs[backCount++] = static_cast<std::uint8_t>(b - 1);
        }
        std::sort(e.backs.begin(), e.backs.begin() + backCount);
        backCount = static_cast<int>(std::unique(e.backs.begin(), e.backs.begin() + backCount) - e.backs.begin());
    }
};

// Calls f.template operator()<S>() with the shape given, one of the games'.
template <typename F>
decltype(auto) WithShape(const GameShape& shape, F&& f)
{
    if (shape == DltShape)
        return f.template operator()<DltShape>();
    return f.template operator()<SsqShape>();
}

} // namespace cq::detail
