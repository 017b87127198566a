#pragma once
#include "LeastCoverGraph.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace cq::detail {

// What a search for a smaller cover may spend: moves and graph entries read,
// and a poll now and then (given the moves done; false ends the search).
struct CoverSearchBudget {
    std::uint64_t seed = 1;
    std::int64_t moves = 0;
    std::int64_t work = 0;
    std::function<bool(std::int64_t movesDone)> poll;
};

// Swaps with weights on the rows left uncovered, from the cover given: drop
// the kept row of least loss, cover a random uncovered row by its neighbour of
// most gain, and make one uncovered row heavier each move, so the search
// leaves the places it keeps failing at. Keeping gains up walks neighbours of
// neighbours, which small graphs afford; there it finds smaller covers than
// annealing does. Returns the smallest cover found, as vertices in order.
template <GameShape S>
std::vector<std::uint32_t> ShrinkCoverByWeightedSwaps(const RowGraph<S>& graph, const std::vector<std::uint32_t>& cover,
                                                      const CoverSearchBudget& budget);

extern template std::vector<std::uint32_t> ShrinkCoverByWeightedSwaps<SsqShape>(const RowGraph<SsqShape>&,
                                                                                const std::vector<std::uint32_t>&,
                                                                                const CoverSearchBudget&);
extern template std::vector<std::uint32_t> ShrinkCoverByWeightedSwaps<DltShape>(const RowGraph<DltShape>&,
                                                                                const std::vector<std::uint32_t>&,
                                                                                const CoverSearchBudget&);

} // namespace cq::detail
