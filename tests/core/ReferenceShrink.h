#pragma once
// The shrink run written apart from the product, for either game: each filter
// judged by hand on one ticket (the parameters counted from the window's
// fronts, the backs, marks and zones number by number, the earlier draws
// compared column by column), then the reduction in row order comparing
// every two rows point by point.
#include "core/FilterSettings.h"
#include "core/TicketFilters.h"

#include <span>
#include <vector>

namespace cq::reference {

// Whether the ticket fails filter k (FilterHistory … FilterZones).
bool FailsFilter(int filter, const Combination& ticket, const FilterSettings& settings, const HistoryWindow& window,
                 std::span<const Combination> earlierDraws, const GameShape& shape = SsqShape);

// Marks after the filters: −1 for a row failing a switched-on filter, else 0.
std::vector<std::int8_t> FilterMarks(std::span<const Combination> rows, const CompressFilters& switches,
                                     const FilterSettings& settings, const HistoryWindow& window,
                                     std::span<const Combination> earlierDraws, const GameShape& shape = SsqShape);

// Each undecided row (mark 0) in turn is kept (1) and removes (−1) every later
// undecided row sharing at least `level` points with it; level 0 or below
// keeps the marks as they are. Returns the rows it removed.
std::int32_t Reduce(std::span<const Combination> rows, std::vector<std::int8_t>& marks, int level,
                    const GameShape& shape = SsqShape);

} // namespace cq::reference
