#pragma once
// The shrink run written plainly: the filters row by row through the
// calculator and a scan of the earlier draws, then the pairwise reduction.
#include "core/FilterSettings.h"
#include "core/HistoryWindow.h"
#include "core/TicketFilters.h"

#include <span>
#include <vector>

namespace cq::reference {

// Whether the ticket fails switched-on filter k, for every k in order.
bool FailsFilter(int filter, const Combination& ticket, const FilterSettings& settings,
                 const HistoryWindow& window, std::span<const Combination> earlierDraws);

// Marks after the filters: −1 for a row failing a switched-on filter, else 0.
std::vector<std::int8_t> FilterMarks(std::span<const Combination> rows, const CompressFilters& switches,
                                     const FilterSettings& settings, const HistoryWindow& window,
                                     std::span<const Combination> earlierDraws);

// The quadratic reduction over the marks; returns the rows it removed.
std::int32_t Reduce(std::span<const Combination> rows, std::vector<std::int8_t>& marks, int level);

} // namespace cq::reference
