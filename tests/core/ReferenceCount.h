#pragma once
// The counting pass judged ticket by ticket, written apart from the product:
// every ticket of the space the "×" marks leave (a ticket holding a number
// marked "×" fails the mark test) is measured and tested by hand, for either
// game. Meant for small spaces: it walks every one of their tickets.
#include "core/SearchTickets.h"

namespace cq::reference {

SearchCount CountSearch(const FilterSettings& settings, const HistoryWindow& window, const Combination& draw,
                        const GameShape& shape = SsqShape);

// Each test's verdict on one ticket by hand, as RejectingTests gives it: bit
// k for the seven parameters (k = 0..6), 7 the back range, 8 the marks, 9 the
// zones.
std::uint16_t Rejections(const FilterSettings& settings, const HistoryWindow& window, const Combination& ticket,
                         const GameShape& shape = SsqShape);

} // namespace cq::reference
