#pragma once
// The least-rows search over the graph of the regular rows: a greedy cover,
// the removal of kept rows nothing needs, annealing, and for small graphs the
// weighted swaps.
#include "LeastCoverGraph.h"
#include "LeastReduction.h"

#include <cstdint>
#include <vector>

namespace cq::detail {

// The smallest cover of the graph found within the options' budget, as
// vertices in order.
template <GameShape S>
std::vector<std::uint32_t> FindLeastCover(const RowGraph<S>& graph, const LeastReductionOptions& options);

extern template std::vector<std::uint32_t> FindLeastCover<SsqShape>(const RowGraph<SsqShape>&,
                                                                    const LeastReductionOptions&);
extern template std::vector<std::uint32_t> FindLeastCover<DltShape>(const RowGraph<DltShape>&,
                                                                    const LeastReductionOptions&);

} // namespace cq::detail
