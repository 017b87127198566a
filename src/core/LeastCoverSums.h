#pragma once
// The sums over subsets of points through which the least-rows greedy counts
// the uncovered rows a row would cover.
#include "LeastCoverGraph.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace cq::detail {

// Sums over a large key space of which a run touches a part: zeroed pages
// the system hands out only when first written.
class ZeroedSums {
public:
    explicit ZeroedSums(std::size_t n) : sums_(static_cast<std::int32_t*>(std::calloc(n, sizeof(std::int32_t))))
    {
        if (sums_ == nullptr && n > 0)
            throw std::bad_alloc();
    }
    ZeroedSums(ZeroedSums&& other) noexcept : sums_(std::exchange(other.sums_, nullptr)) {}
    ZeroedSums(const ZeroedSums&) = delete;
    ZeroedSums& operator=(const ZeroedSums&) = delete;
    ZeroedSums& operator=(ZeroedSums&&) = delete;
    ~ZeroedSums() { std::free(sums_); }
    std::int32_t* data() const { return sums_; }

private:
    std::int32_t* sums_;
};

// The uncovered rows sharing at least `level` points with a row, counted from
// sums over subsets instead of a walk over its neighbours: for every subset X
// of t points (t from `level` to all seven of a ticket), M_t of a row is the
// sum over its t-subsets of the uncovered rows holding X. A row sharing k points adds
// C(k, t) to M_t, and
//     sum over t = level .. k of (−1)^(t − level) C(t − 1, level − 1) C(k, t) = 1 for k ≥ level
// (0 below), so that sum of the M_t counts each such row once. Subsets of
// fewer than all the points are kept by dense key, rows with the same points
// share one sum.
template <GameShape S>
class UncoveredNear {
public:
    static constexpr int Points = S.columns();

    explicit UncoveredNear(const RowGraph<S>& graph) : level_(graph.level()), rows_(graph.size())
    {
        for (int t = level_; t < Points; ++t) {
            keys_.emplace_back(t);
            sums_.emplace_back(keys_.back().count());
        }
        for (int t = level_; t <= Points; ++t) {
            const std::int64_t c = Choose[t - 1][level_ - 1];
            factor_[t] = (t - level_) % 2 == 0 ? c : -c;
        }
        std::vector<std::uint32_t> order(graph.size());
        for (std::uint32_t v = 0; v < graph.size(); ++v) {
            order[v] = v;
            rows_[v].points = RowGraph<S>::ElementsOf(graph.bits(v));
        }
        std::sort(order.begin(), order.end(),
                  [&](std::uint32_t x, std::uint32_t y) { return graph.bits(x) < graph.bits(y); });
        // Rows written more than once share a sum of their own; the others
        // keep it beside their points.
        for (std::size_t i = 0; i < order.size();) {
            std::size_t end = i + 1;
            while (end < order.size() && graph.bits(order[end]) == graph.bits(order[i]))
                ++end;
            if (end - i > 1) {
                for (std::size_t j = i; j < end; ++j)
                    rows_[order[j]].group = static_cast<std::int32_t>(groupSums_.size());
                groupSums_.push_back(0);
            }
            i = end;
        }
    }

    // Row v is uncovered (delta 1) or covered (−1) from now on.
    void add(std::uint32_t v, std::int32_t delta)
    {
        Row& row = rows_[v];
        for (std::size_t s = 0; s < keys_.size(); ++s) {
            std::int32_t* const sums = sums_[s].data();
            forEachKey(keys_[s], row, [&](std::size_t k) { sums[k] += delta; });
        }
        (row.group < 0 ? row.own : groupSums_[static_cast<std::size_t>(row.group)]) += delta;
        operations_ += Subsets[level_];
    }

    // The uncovered rows sharing at least `level` points with v.
    std::int64_t near(std::uint32_t v) const
    {
        const Row& row = rows_[v];
        std::int64_t total =
            factor_[Points] * (row.group < 0 ? row.own : groupSums_[static_cast<std::size_t>(row.group)]);
        for (std::size_t s = 0; s < keys_.size(); ++s) {
            const std::int32_t* const sums = sums_[s].data();
            std::int64_t m = 0;
            forEachKey(keys_[s], row, [&](std::size_t k) { m += sums[k]; });
            total += factor_[level_ + static_cast<int>(s)] * m;
        }
        operations_ += Subsets[level_];
        return total;
    }

    // Sums read or written so far, a share of the work done.
    std::int64_t operations() const { return operations_; }

private:
    // The subsets of a row's points with `level` points or more, by level.
    static constexpr std::array<std::int64_t, Points + 1> Subsets = [] {
        std::array<std::int64_t, Points + 1> n{};
        for (int level = 0; level <= Points; ++level)
            for (int t = level; t <= Points; ++t)
                n[level] += Choose[Points][t];
        return n;
    }();

    struct Row;
    template <typename Visit>
    static void forEachKey(const SubsetKeys<S>& keys, const Row& row, Visit&& visit)
    {
        keys.forEachKey(row.points.fronts.data(), S.frontCount, row.points.backs.data(), S.backCount, visit);
    }

    int level_;
    std::vector<SubsetKeys<S>> keys_; // sizes level .. Points − 1
    std::vector<ZeroedSums> sums_;
    std::array<std::int64_t, Points + 1> factor_{};
    // A row's points and the sum over all of them.
    struct Row {
        Elements<S> points;
        std::int32_t own = 0;    // the row's own sum, when it is written once
        std::int32_t group = -1; // else its place among the shared sums
    };
    std::vector<Row> rows_;
    std::vector<std::int32_t> groupSums_;
    mutable std::int64_t operations_ = 0;
};

} // namespace cq::detail
