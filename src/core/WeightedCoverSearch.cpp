#include "WeightedCoverSearch.h"

#include <algorithm>

namespace cq::detail {

namespace {

constexpr std::uint32_t None = 0xFFFFFFFFu;
constexpr std::int64_t PollEvery = 64;
constexpr int Samples = 50;

// A kept set and what it covers, with weights on rows:
//   gain(v): the weight of the uncovered rows v would cover;
//   loss(u): the weight of the rows only u covers.
// The one keeper of a row covered once is the xor of all its keepers.
template <GameShape S>
class WeightedCover {
public:
    explicit WeightedCover(const RowGraph<S>& graph)
        : g_(graph),
          kept_(graph.size()),
          uncovered_(graph.size()),
          count_(graph.size(), 0),
          keepers_(graph.size(), 0),
          weight_(graph.size(), 1),
          gain_(graph.size(), 0),
          loss_(graph.size(), 0),
          since_(graph.size(), 0),
          changed_(graph.size(), 1)
    {
        for (std::uint32_t v = 0; v < graph.size(); ++v) {
            uncovered_.insert(v);
            g_.forEachNeighbour(v, [&](std::uint32_t) { ++gain_[v]; });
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
                loss_[v] += weight_[r];
                g_.forEachNeighbour(r, [&](std::uint32_t x) {
                    gain_[x] -= weight_[r];
                    changed_[x] = 1;
                });
            } else if (count_[r] == 2) {
                loss_[keepers_[r] ^ v] -= weight_[r];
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
                g_.forEachNeighbour(r, [&](std::uint32_t x) {
                    gain_[x] += weight_[r];
                    changed_[x] = 1;
                });
            } else if (count_[r] == 1) {
                loss_[keepers_[r]] += weight_[r];
            }
        });
        changed_[u] = 0;
    }

    // An uncovered row one unit heavier.
    void weigh(std::uint32_t r)
    {
        ++weight_[r];
        g_.forEachNeighbour(r, [&](std::uint32_t x) { ++gain_[x]; });
    }

    const IndexSet& kept() const { return kept_; }
    const IndexSet& uncovered() const { return uncovered_; }
    std::int64_t gain(std::uint32_t v) const { return gain_[v]; }
    std::int64_t loss(std::uint32_t v) const { return loss_[v]; }
    std::int64_t since(std::uint32_t v) const { return since_[v]; }
    // Whether the cover near v changed since v was last dropped: adding back a
    // row whose surroundings are as they were when it left would go round in circles.
    bool changed(std::uint32_t v) const { return changed_[v] != 0; }

private:
    const RowGraph<S>& g_;
    IndexSet kept_;
    IndexSet uncovered_;
    std::vector<std::int32_t> count_;
    std::vector<std::uint32_t> keepers_;
    std::vector<std::int64_t> weight_;
    std::vector<std::int64_t> gain_;
    std::vector<std::int64_t> loss_;
    std::vector<std::int64_t> since_; // the step a row last entered or left the kept set
    std::vector<std::uint8_t> changed_;
};

} // namespace

template <GameShape S>
std::vector<std::uint32_t> ShrinkCoverByWeightedSwaps(const RowGraph<S>& graph, const std::vector<std::uint32_t>& start,
                                                      const CoverSearchBudget& budget)
{
    std::vector<std::uint32_t> best = start;
    const std::int64_t workBefore = graph.visits();
    WeightedCover<S> cover(graph);
    for (const std::uint32_t v : start)
        cover.add(v, 0);
    Random random(budget.seed);
    std::uint32_t lastAdded = None;
    for (std::int64_t step = 1; step <= budget.moves && graph.visits() - workBefore < budget.work; ++step) {
        if (step % PollEvery == 0 && budget.poll && !budget.poll(step))
            break;
        if (cover.uncovered().empty()) {
            if (cover.kept().size() < best.size())
                best = cover.kept().items();
            if (cover.kept().size() <= 1)
                break;
            cover.remove(CheapestKept(cover, random, None, Samples), step);
            continue;
        }
        const std::uint32_t dropped = CheapestKept(cover, random, lastAdded, Samples);
        if (dropped != None)
            cover.remove(dropped, step);
        const IndexSet& open = cover.uncovered();
        const std::uint32_t r = open[random.below(open.size())];
        // The neighbour of most gain among those allowed back, older first;
        // any neighbour when none is.
        std::uint32_t pick = None;
        bool pickAllowed = false;
        graph.forEachNeighbour(r, [&](std::uint32_t v) {
            const bool allowed = v != dropped && cover.changed(v);
            if (pick != None && pickAllowed && !allowed)
                return;
            if (pick == None || (allowed && !pickAllowed) || cover.gain(v) > cover.gain(pick) ||
                (cover.gain(v) == cover.gain(pick) && cover.since(v) < cover.since(pick))) {
                pick = v;
                pickAllowed = allowed;
            }
        });
        cover.add(pick, step);
        lastAdded = pick;
        // The rows left uncovered, one each step: all of them would cost a
        // pass over their neighbours each.
        if (!open.empty())
            cover.weigh(open[random.below(open.size())]);
    }
    if (cover.uncovered().empty() && cover.kept().size() < best.size())
        best = cover.kept().items();
    std::sort(best.begin(), best.end());
    return best;
}

template std::vector<std::uint32_t> ShrinkCoverByWeightedSwaps<SsqShape>(const RowGraph<SsqShape>&,
                                                                         const std::vector<std::uint32_t>&,
                                                                         const CoverSearchBudget&);
template std::vector<std::uint32_t> ShrinkCoverByWeightedSwaps<DltShape>(const RowGraph<DltShape>&,
                                                                         const std::vector<std::uint32_t>&,
                                                                         const CoverSearchBudget&);

} // namespace cq::detail
