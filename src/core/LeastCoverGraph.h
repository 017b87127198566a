#pragma once
// The pieces the least-rows searches share: the rows as a graph of who covers
// whom, a set with removal in constant time and a small seeded generator.
#include "SubsetKeys.h"

#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace cq::detail {

// splitmix64: small, fast, and the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint32_t below(std::size_t n) { return static_cast<std::uint32_t>(next() % n); }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

private:
    std::uint64_t state_;
};

// The regular rows of shape S as vertices of a graph with an edge between two
// rows that share at least `level` points; a kept row covers itself and its
// neighbours. Neighbours are found through the subset index, never stored: a
// row sharing more than `level` points sits in several lists and is taken
// only from the list of the lowest `level` points the two share.
//
// A row's points are bits: front f (0-based) at bit f, back b (0-based) at
// bit frontMax + b, so the order of the bits is the order of the positions
// SubsetKeys uses.
template <GameShape S>
class RowGraph {
public:
    static constexpr int Points = S.columns();
    static_assert(S.positions() <= 64);

    // The points of a regular row as bits.
    static std::uint64_t BitsOf(const Elements<S>& e)
    {
        std::uint64_t b = 0;
        for (const std::uint8_t f : e.fronts)
            b |= std::uint64_t{1} << f;
        for (const std::uint8_t k : e.backs)
            b |= std::uint64_t{1} << (S.frontMax + k);
        return b;
    }
    // The elements of a row given as bits.
    static Elements<S> ElementsOf(std::uint64_t bits)
    {
        Elements<S> e;
        int n = 0;
        for (std::uint64_t rest = bits & FrontBits; rest; rest &= rest - 1)
            e.fronts[n++] = static_cast<std::uint8_t>(std::countr_zero(rest));
        n = 0;
        for (std::uint64_t rest = bits >> S.frontMax; rest; rest &= rest - 1)
            e.backs[n++] = static_cast<std::uint8_t>(std::countr_zero(rest));
        return e;
    }

    RowGraph(int level, std::vector<std::uint64_t> bits) : keys_(level), bits_(std::move(bits))
    {
        start_.assign(keys_.count() + 1, 0);
        for (std::uint32_t v = 0; v < size(); ++v)
            forEachKey(v, [&](std::size_t k, std::uint64_t) { ++start_[k]; });
        for (std::size_t k = 1; k <= keys_.count(); ++k)
            start_[k] += start_[k - 1];
        entries_.resize(start_[keys_.count()]);
        for (std::uint32_t v = size(); v-- > 0;)
            forEachKey(v, [&](std::size_t k, std::uint64_t) { entries_[--start_[k]] = v; });
    }

    std::uint32_t size() const { return static_cast<std::uint32_t>(bits_.size()); }
    int level() const { return keys_.level(); }
    std::uint64_t bits(std::uint32_t v) const { return bits_[v]; }

    // Entries of the lists v is found in: its neighbours, a row sharing more
    // than `level` points counted once for each list it shares.
    std::size_t listed(std::uint32_t v) const
    {
        std::size_t n = 0;
        forEachKey(v, [&](std::size_t k, std::uint64_t) { n += start_[k + 1] - start_[k]; });
        return n;
    }

    // A neighbour of v drawn at random: a random entry of a random list of v
    // (v itself is in each, so none is empty).
    template <typename Draw>
    std::uint32_t randomNeighbour(std::uint32_t v, Draw&& below) const
    {
        const std::size_t want = below(static_cast<std::size_t>(Choose[Points][keys_.level()]));
        std::size_t at = 0, key = 0;
        forEachKey(v, [&](std::size_t k, std::uint64_t) {
            if (at++ == want)
                key = k;
        });
        ++visits_;
        return entries_[start_[key] + below(start_[key + 1] - start_[key])];
    }
    // Index entries read so far: the measure of the work done.
    std::int64_t visits() const { return visits_; }

    template <typename Visit>
    void forEachNeighbour(std::uint32_t v, Visit&& visit) const
    {
        const std::uint64_t own = bits_[v];
        forEachKey(v, [&](std::size_t k, std::uint64_t subset) {
            const std::uint64_t below = (std::uint64_t{1} << (63 - std::countl_zero(subset)) << 1) - 1;
            visits_ += start_[k + 1] - start_[k];
            for (std::uint32_t e = start_[k]; e < start_[k + 1]; ++e) {
                const std::uint32_t w = entries_[e];
                if ((own & bits_[w] & below) == subset)
                    visit(w);
            }
        });
    }

private:
    static constexpr std::uint64_t FrontBits = (std::uint64_t{1} << S.frontMax) - 1;

    template <typename Visit>
    void forEachKey(std::uint32_t v, Visit&& visit) const
    {
        Elements<S> e;
        std::array<std::uint64_t, Points> single{};
        int n = 0;
        for (std::uint64_t rest = bits_[v]; rest; rest &= rest - 1) {
            single[n] = rest & -rest;
            const int at = std::countr_zero(rest);
            if (n < S.frontCount)
                e.fronts[n] = static_cast<std::uint8_t>(at);
            else
                e.backs[n - S.frontCount] = static_cast<std::uint8_t>(at - S.frontMax);
            ++n;
        }
        keys_.forEachSubset(e.fronts.data(), S.frontCount, e.backs.data(), S.backCount,
                            [&](std::size_t key, unsigned positions) {
                                std::uint64_t subset = 0;
                                for (unsigned p = positions; p; p &= p - 1)
                                    subset |= single[std::countr_zero(p)];
                                visit(key, subset);
                            });
    }

    SubsetKeys<S> keys_;
    std::vector<std::uint64_t> bits_;
    std::vector<std::uint32_t> start_;
    std::vector<std::uint32_t> entries_;
    mutable std::int64_t visits_ = 0;
};

// A list with removal in constant time.
class IndexSet {
public:
    explicit IndexSet(std::uint32_t n) : where_(n, Absent) {}
    bool contains(std::uint32_t v) const { return where_[v] != Absent; }
    void insert(std::uint32_t v)
    {
        where_[v] = static_cast<std::uint32_t>(items_.size());
        items_.push_back(v);
    }
    void erase(std::uint32_t v)
    {
        const std::uint32_t at = where_[v];
        items_[at] = items_.back();
        where_[items_[at]] = at;
        items_.pop_back();
        where_[v] = Absent;
    }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    std::uint32_t operator[](std::size_t i) const { return items_[i]; }
    const std::vector<std::uint32_t>& items() const { return items_; }

private:
    static constexpr std::uint32_t Absent = 0xFFFFFFFFu;
    std::vector<std::uint32_t> items_;
    std::vector<std::uint32_t> where_;
};

// The kept row of a cover to drop: the least loss among a sample of
// `samples` kept rows (all of them when there are no more), older first;
// never `spare`. None (0xFFFFFFFF) when nothing else is kept.
template <typename Cover>
std::uint32_t CheapestKept(const Cover& cover, Random& random, std::uint32_t spare, int samples)
{
    const IndexSet& kept = cover.kept();
    std::uint32_t best = 0xFFFFFFFFu;
    const auto consider = [&](std::uint32_t u) {
        if (u == spare)
            return;
        if (best == 0xFFFFFFFFu || cover.loss(u) < cover.loss(best) ||
            (cover.loss(u) == cover.loss(best) && cover.since(u) < cover.since(best)))
            best = u;
    };
    if (kept.size() <= static_cast<std::size_t>(samples)) {
        for (const std::uint32_t u : kept.items())
            consider(u);
    } else {
        for (int s = 0; s < samples; ++s)
            consider(kept[random.below(kept.size())]);
    }
    return best;
}

} // namespace cq::detail
