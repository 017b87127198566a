#include "LeastReduction.h"

#include "LeastCoverGraph.h"
#include "TicketPoints.h"
#include "WeightedCoverSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <utility>
#include <vector>

namespace cq {

namespace {

using detail::IndexSet;
using detail::CoverSearchBudget;
using detail::Random;
using detail::RowGraph;
using detail::ShrinkCoverByWeightedSwaps;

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
// sums over subsets instead of a walk over its neighbours: for every subset S
// of t points (t from `level` to 7), M_t of a row is the sum over its
// t-subsets of the uncovered rows holding S. A row sharing k points adds
// C(k, t) to M_t, and
//     sum over t = level .. k of (−1)^(t − level) C(t − 1, level − 1) C(k, t) = 1 for k ≥ level
// (0 below), so that sum of the M_t counts each such row once. Subsets of up
// to six points are kept by dense key, rows with the same seven points share
// one sum.
class UncoveredNear {
public:
    explicit UncoveredNear(const RowGraph& graph) : level_(graph.level()), rows_(graph.size())
    {
        for (int t = level_; t <= 6; ++t) {
            keys_.emplace_back(t);
            sums_.emplace_back(keys_.back().count());
        }
        for (int t = level_; t <= 7; ++t) {
            const std::int64_t c = detail::Choose[t - 1][level_ - 1];
            factor_[t] = (t - level_) % 2 == 0 ? c : -c;
        }
        std::vector<std::uint32_t> order(graph.size());
        for (std::uint32_t v = 0; v < graph.size(); ++v) {
            order[v] = v;
            const std::uint64_t b = graph.bits(v);
            int n = 0;
            for (std::uint64_t rest = b & ((std::uint64_t{1} << 33) - 1); rest; rest &= rest - 1)
                rows_[v].reds[n++] = static_cast<std::uint8_t>(std::countr_zero(rest));
            rows_[v].blue = static_cast<std::uint8_t>(std::countr_zero(b >> 33));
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
            keys_[s].forEachKey(row.reds.data(), 6, row.blue, [&](std::size_t k) { sums[k] += delta; });
        }
        (row.group < 0 ? row.own : groupSums_[static_cast<std::size_t>(row.group)]) += delta;
        operations_ += Subsets[level_];
    }

    // The uncovered rows sharing at least `level` points with v.
    std::int64_t near(std::uint32_t v) const
    {
        const Row& row = rows_[v];
        std::int64_t total = factor_[7] * (row.group < 0 ? row.own : groupSums_[static_cast<std::size_t>(row.group)]);
        for (std::size_t s = 0; s < keys_.size(); ++s) {
            const std::int32_t* const sums = sums_[s].data();
            std::int64_t m = 0;
            keys_[s].forEachKey(row.reds.data(), 6, row.blue, [&](std::size_t k) { m += sums[k]; });
            total += factor_[level_ + static_cast<int>(s)] * m;
        }
        operations_ += Subsets[level_];
        return total;
    }

    // Sums read or written so far, a share of the work done.
    std::int64_t operations() const { return operations_; }

private:
    // The subsets of seven points with `level` points or more.
    static constexpr std::array<std::int64_t, 8> Subsets = {128, 127, 120, 99, 64, 29, 8, 1};

    int level_;
    std::vector<detail::SubsetKeys> keys_; // sizes level .. 6
    std::vector<ZeroedSums> sums_;
    std::array<std::int64_t, 8> factor_{};
    // A row's points (reds and blue 0-based) and the sum over its seven points.
    struct Row {
        std::array<std::uint8_t, 6> reds{};
        std::uint8_t blue = 0;
        std::int32_t own = 0;    // the row's own sum, when it is written once
        std::int32_t group = -1; // else its place among the shared sums
    };
    std::vector<Row> rows_;
    std::vector<std::int32_t> groupSums_;
    mutable std::int64_t operations_ = 0;
};

// A kept set and what it covers:
//   gain(v): the uncovered rows v would cover (through the sums, while they
//            are kept up: during the greedy);
//   loss(u): the rows only u covers.
// The one keeper of a row covered once is the xor of all its keepers.
class Cover {
public:
    explicit Cover(const RowGraph& graph)
        : g_(graph),
          near_(graph),
          kept_(graph.size()),
          uncovered_(graph.size()),
          count_(graph.size(), 0),
          keepers_(graph.size(), 0),
          loss_(graph.size(), 0),
          since_(graph.size(), 0)
    {
        for (std::uint32_t v = 0; v < graph.size(); ++v) {
            uncovered_.insert(v);
            near_.add(v, 1);
        }
    }

    void add(std::uint32_t v, std::int64_t step)
    {
        kept_.insert(v);
        since_[v] = step;
        loss_[v] = 0;
        g_.forEachNeighbour(v, [&](std::uint32_t r) {
            keepers_[r] ^= v;
            if (++count_[r] == 1) {
                uncovered_.erase(r);
                ++loss_[v];
                if (tracking_)
                    near_.add(r, -1);
            } else if (count_[r] == 2) {
                --loss_[keepers_[r] ^ v];
            }
        });
    }

    void remove(std::uint32_t u, std::int64_t step)
    {
        kept_.erase(u);
        since_[u] = step;
        g_.forEachNeighbour(u, [&](std::uint32_t r) {
            keepers_[r] ^= u;
            if (--count_[r] == 0) {
                uncovered_.insert(r);
                if (tracking_)
                    near_.add(r, 1);
            } else if (count_[r] == 1) {
                ++loss_[keepers_[r]];
            }
        });
    }

    // The sums are no longer needed: gain() must not be asked from now on.
    void stopTrackingGains() { tracking_ = false; }

    const IndexSet& kept() const { return kept_; }
    const IndexSet& uncovered() const { return uncovered_; }
    std::int64_t gain(std::uint32_t v) const { return near_.near(v); }
    std::int64_t loss(std::uint32_t v) const { return loss_[v]; }
    std::int64_t since(std::uint32_t v) const { return since_[v]; }
    bool covered(std::uint32_t v) const { return count_[v] > 0; }
    std::int32_t keepers(std::uint32_t v) const { return count_[v]; }
    // Index entries and sums read or written so far: the measure of the work done.
    std::int64_t work() const { return g_.visits() + near_.operations(); }

private:
    const RowGraph& g_;
    UncoveredNear near_;
    bool tracking_ = true;
    IndexSet kept_;
    IndexSet uncovered_;
    std::vector<std::int32_t> count_;
    std::vector<std::uint32_t> keepers_;
    std::vector<std::int64_t> loss_;
    std::vector<std::int64_t> since_; // the step a row last entered or left the kept set
};

constexpr std::int64_t PollEvery = 64;
constexpr std::uint32_t FirstGainsPollEvery = 8192; // rows weighed between two polls before the first pick
constexpr int Samples = 50;
// Up to this many rows the weighted swaps follow the annealing: they find
// smaller covers there (13 reds × 1 blue at level 6: 61 rows against 73),
// and walking neighbours of neighbours stays cheap.
constexpr std::uint32_t SmallGraphRows = 10'000;
// The temperatures of the annealing at its first and its last move.
constexpr double Hot = 0.4, Cold = 0.1;

class Search {
public:
    Search(const RowGraph& graph, const LeastReductionOptions& options)
        : g_(graph), cover_(graph), options_(options), random_(options.seed),
          moves_(options.moves >= 0 ? options.moves : DefaultLeastMoves),
          work_(options.work >= 0 ? options.work : DefaultLeastWork),
          started_(std::chrono::steady_clock::now())
    {
    }

    // The smallest cover found, as vertices.
    std::vector<std::uint32_t> run()
    {
        greedy();
        cover_.stopTrackingGains();
        prune();
        std::vector<std::uint32_t> best = cover_.kept().items();
        if (!stopped_)
            anneal(best);
        std::sort(best.begin(), best.end());
        if (!stopped_ && small()) {
            const CoverSearchBudget budget{
                options_.seed, moves_, work_, [this](std::int64_t step) {
                    return poll(g_.size() + static_cast<std::size_t>(moves_ + step)) && !overTime();
                }};
            best = ShrinkCoverByWeightedSwaps(g_, best, budget);
        }
        return best;
    }

private:
    // Graphs small enough for the weighted swaps after the annealing.
    bool small() const { return g_.size() <= SmallGraphRows; }

    bool overTime() const
    {
        return options_.maxMillis > 0 &&
               std::chrono::steady_clock::now() - started_ > std::chrono::milliseconds(options_.maxMillis);
    }

    bool poll(std::size_t done)
    {
        if (options_.progress)
            options_.progress(done, g_.size() + static_cast<std::size_t>(moves_) * (small() ? 2 : 1));
        if (options_.stop && options_.stop())
            stopped_ = true;
        return !stopped_;
    }

    // Max coverage, the earliest row among equals: a bucket for each gain
    // holds each row once, under a gain that may have dropped since; a stale
    // row goes to the bucket of its gain of now. A bucket is put in row order
    // when it is reached, and nothing joins it after that: gains only drop.
    void greedy()
    {
        std::vector<std::int64_t> first(g_.size(), 0);
        std::int64_t most = 0;
        for (std::uint32_t v = 0; v < g_.size() && !stopped_; ++v) {
            if (v % FirstGainsPollEvery == FirstGainsPollEvery - 1)
                poll(0);
            first[v] = cover_.gain(v);
            most = std::max(most, first[v]);
        }
        std::vector<std::vector<std::uint32_t>> buckets(static_cast<std::size_t>(most) + 1);
        for (std::uint32_t v = 0; v < g_.size() && !stopped_; ++v)
            if (first[v] > 0)
                buckets[static_cast<std::size_t>(first[v])].push_back(v);
        std::vector<std::int64_t>().swap(first);
        std::int64_t top = most;
        bool ordered = false;
        std::int64_t picks = 0;
        while (!stopped_ && !cover_.uncovered().empty()) {
            if (++picks % PollEvery == 0 && !poll(g_.size() - cover_.uncovered().size()))
                break;
            while (top > 0 && buckets[static_cast<std::size_t>(top)].empty()) {
                std::vector<std::uint32_t>().swap(buckets[static_cast<std::size_t>(top)]); // no row comes back to it
                --top;
                ordered = false;
            }
            if (top == 0)
                break;
            std::vector<std::uint32_t>& bucket = buckets[static_cast<std::size_t>(top)];
            if (!ordered) {
                std::sort(bucket.begin(), bucket.end(), std::greater<std::uint32_t>());
                ordered = true;
            }
            const std::uint32_t v = bucket.back();
            bucket.pop_back();
            if (cover_.kept().contains(v))
                continue;
            const std::int64_t now = cover_.gain(v);
            if (now != top) {
                if (now > 0)
                    buckets[static_cast<std::size_t>(now)].push_back(v);
                continue;
            }
            cover_.add(v, 0);
        }
        // Stopped: the rest in row order, as the ordered reduction would.
        for (std::uint32_t v = 0; v < g_.size() && !cover_.uncovered().empty(); ++v)
            if (!cover_.covered(v))
                cover_.add(v, 0);
    }

    // Kept rows whose every neighbour is covered twice are not needed; the
    // latest picks go first, they cover least.
    void prune()
    {
        const std::vector<std::uint32_t> kept = cover_.kept().items();
        for (std::size_t i = kept.size(); i-- > 0;)
            if (cover_.loss(kept[i]) == 0)
                cover_.remove(kept[i], 0);
    }

    // The kept row to drop: the least loss among a sample, older first.
    std::uint32_t cheapestKept(std::uint32_t spare)
    {
        return detail::CheapestKept(cover_, random_, spare, Samples);
    }

    // Annealing over covers of a fixed number of kept rows, the cost being
    // the rows left uncovered: a move takes a random uncovered row r, a random
    // neighbour v of r to keep, and drops a kept neighbour of v (one drawn at
    // random; without one, the kept row of least loss). A move that leaves no
    // more rows uncovered is taken, a worse one with the chance of annealing.
    // Whenever every row is covered the cover is the best so far and its row
    // of least loss is dropped.
    void anneal(std::vector<std::uint32_t>& best)
    {
        std::vector<std::uint32_t> mark(g_.size(), 0);
        std::uint32_t stamp = 0;
        const std::int64_t workBefore = cover_.work();
        for (std::int64_t step = 1; step <= moves_ && cover_.work() - workBefore < work_; ++step) {
            if (step % PollEvery == 0) {
                if (!poll(g_.size() + static_cast<std::size_t>(step)) || overTime())
                    return;
            }
            if (cover_.uncovered().empty()) {
                if (cover_.kept().size() < best.size())
                    best = cover_.kept().items();
                if (cover_.kept().size() <= 1)
                    return;
                cover_.remove(cheapestKept(0xFFFFFFFFu), step);
                continue;
            }
            const double spent = std::max(static_cast<double>(step) / static_cast<double>(moves_),
                                          static_cast<double>(cover_.work() - workBefore) / static_cast<double>(work_));
            const double heat = Hot * std::pow(Cold / Hot, std::min(spent, 1.0));
            const IndexSet& open = cover_.uncovered();
            const std::uint32_t r = open[random_.below(open.size())];
            const std::uint32_t v = g_.randomNeighbour(r, [&](std::size_t n) { return random_.below(n); });
            if (++stamp == 0) {
                std::fill(mark.begin(), mark.end(), 0);
                stamp = 1;
            }
            std::int64_t gain = 0;
            std::uint32_t u = 0xFFFFFFFFu, keptNear = 0;
            g_.forEachNeighbour(v, [&](std::uint32_t w) {
                mark[w] = stamp;
                if (!cover_.covered(w))
                    ++gain;
                else if (cover_.kept().contains(w) && random_.below(++keptNear) == 0)
                    u = w;
            });
            if (u == 0xFFFFFFFFu)
                u = cheapestKept(0xFFFFFFFFu);
            std::int64_t loss = 0;
            g_.forEachNeighbour(u, [&](std::uint32_t w) {
                if (cover_.keepers(w) == 1 && mark[w] != stamp)
                    ++loss;
            });
            const std::int64_t worse = loss - gain;
            if (worse <= 0 || random_.unit() < std::exp(-static_cast<double>(worse) / heat)) {
                cover_.remove(u, step);
                cover_.add(v, step);
            }
        }
        if (cover_.uncovered().empty() && cover_.kept().size() < best.size())
            best = cover_.kept().items();
    }

    const RowGraph& g_;
    Cover cover_;
    const LeastReductionOptions& options_;
    Random random_;
    std::int64_t moves_;
    std::int64_t work_;
    std::chrono::steady_clock::time_point started_;
    bool stopped_ = false;
};

} // namespace

std::int32_t ReduceTicketsLeast(std::span<const Combination> rows, std::span<std::int8_t> marks, int level,
                                const LeastReductionOptions& options)
{
    if (level <= 0)
        return 0;
    if (level >= 7)
        return ReduceTickets(rows, marks, level, options.progress);

    std::vector<std::uint32_t> rowOf;
    std::vector<std::uint64_t> bits;
    std::vector<std::uint32_t> irregular;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (marks[i] != MarkUndecided)
            continue;
        std::uint8_t reds[6];
        if (detail::RegularElements(rows[i], reds)) {
            std::uint64_t b = std::uint64_t{1} << (33 + rows[i][7] - 1);
            for (const std::uint8_t r : reds)
                b |= std::uint64_t{1} << r;
            rowOf.push_back(static_cast<std::uint32_t>(i));
            bits.push_back(b);
        } else {
            irregular.push_back(static_cast<std::uint32_t>(i));
        }
    }

    std::vector<std::uint32_t> keepers;
    if (!bits.empty()) {
        const RowGraph graph(level, std::move(bits));
        Search search(graph, options);
        for (const std::uint32_t v : search.run())
            keepers.push_back(rowOf[v]);
    }

    std::int32_t removed = 0;
    for (const std::uint32_t i : rowOf)
        marks[i] = MarkRemoved;
    for (const std::uint32_t i : keepers)
        marks[i] = MarkKept;
    removed += static_cast<std::int32_t>(rowOf.size() - keepers.size());

    // Rows typed by hand: kept unless a kept row already gives them the level.
    for (const std::uint32_t i : irregular) {
        const bool covered = std::any_of(keepers.begin(), keepers.end(),
                                         [&](std::uint32_t k) { return HitTable(rows[k]).points(rows[i]) >= level; });
        if (covered) {
            marks[i] = MarkRemoved;
            ++removed;
        } else {
            marks[i] = MarkKept;
            keepers.push_back(i);
        }
    }
    if (options.progress)
        options.progress(rows.size(), rows.size());
    return removed;
}

} // namespace cq
