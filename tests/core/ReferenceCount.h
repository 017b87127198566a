#pragma once
// The counting pass written the first way, as the yardstick the fast count is
// compared with.
#include "core/SearchTickets.h"

namespace cq::reference {

SearchCount CountSearch(const FilterSettings& settings, const HistoryWindow& window, const Combination& draw,
                        const std::function<bool()>& stop = {});

} // namespace cq::reference
