#pragma once
// The bookkeeping of a cover for the least-rows greedy and annealing: which
// rows are kept, how often each row is covered, and what keeping or dropping
// a row gains or loses.
#include "LeastCoverGraph.h"
#include "LeastCoverSums.h"

#include <cstdint>
#include <vector>

namespace cq::detail {

// A kept set and what it covers:
//   gain(v): the uncovered rows v would cover (through the sums, while they
//            are kept up: during the greedy);
//   loss(u): the rows only u covers.
// The one keeper of a row covered once is the xor of all its keepers.
template <GameShape S>
class Cover {
public:
    explicit Cover(const RowGraph<S>& graph)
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
    const RowGraph<S>& g_;
    UncoveredNear<S> near_;
    bool tracking_ = true;
    IndexSet kept_;
    IndexSet uncovered_;
    std::vector<std::int32_t> count_;
    std::vector<std::uint32_t> keepers_;
    std::vector<std::int64_t> loss_;
    std::vector<std::int64_t> since_; // the step a row last entered or left the kept set
};

} // namespace cq::detail
