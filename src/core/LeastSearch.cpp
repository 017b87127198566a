#include "LeastSearch.h"

#include "LeastCover.h"
#include "WeightedCoverSearch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace cq::detail {

namespace {

constexpr std::int64_t PollEvery = 64;
constexpr std::uint32_t FirstGainsPollEvery = 8192; // rows weighed between two polls before the first pick
constexpr int Samples = 50;
// Up to this many rows the weighted swaps follow the annealing: they find
// smaller covers there (13 reds × 1 blue at level 6: 61 rows against 73),
// and walking neighbours of neighbours stays cheap.
constexpr std::uint32_t SmallGraphRows = 10'000;
// The temperatures of the annealing at its first and its last move.
constexpr double Hot = 0.4, Cold = 0.1;

template <GameShape S>
class Search {
public:
    Search(const RowGraph<S>& graph, const LeastReductionOptions& options)
        : g_(graph),
          cover_(graph),
          options_(options),
          random_(options.seed),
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
            const CoverSearchBudget budget{options_.seed, moves_, work_, [this](std::int64_t step) {
                                               return poll(g_.size() + static_cast<std::size_t>(moves_ + step)) &&
                                                      !overTime();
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
    std::uint32_t cheapestKept(std::uint32_t spare) { return CheapestKept(cover_, random_, spare, Samples); }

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

    const RowGraph<S>& g_;
    Cover<S> cover_;
    const LeastReductionOptions& options_;
    Random random_;
    std::int64_t moves_;
    std::int64_t work_;
    std::chrono::steady_clock::time_point started_;
    bool stopped_ = false;
};

} // namespace

template <GameShape S>
std::vector<std::uint32_t> FindLeastCover(const RowGraph<S>& graph, const LeastReductionOptions& options)
{
    Search<S> search(graph, options);
    return search.run();
}

template std::vector<std::uint32_t> FindLeastCover<SsqShape>(const RowGraph<SsqShape>&, const LeastReductionOptions&);
template std::vector<std::uint32_t> FindLeastCover<DltShape>(const RowGraph<DltShape>&, const LeastReductionOptions&);

} // namespace cq::detail
