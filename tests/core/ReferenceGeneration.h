#pragma once
// The generation runs written apart from the product, for either game: every
// ticket of the space judged on its own by hand (the parameters counted from
// the window's fronts, the backs, marks and zones checked number by number),
// and every choice of the ticked numbers listed by a plain recursion. The
// yardsticks the fast kernels are compared with.
#include "core/CombineSelected.h"
#include "core/FilterSettings.h"
#include "core/SearchTickets.h"

#include <vector>

namespace cq::reference {

struct SearchRun {
    std::vector<Combination> tickets;
    SearchOutcome outcome = SearchOutcome::Completed;
    std::int32_t shownCount = 0;
};

// The tickets every test passes, in ascending order (fronts, then backs); the
// run stops after the first group of tickets with the same leading fronts
// (all but the last two) that takes the count past SearchTicketLimit.
SearchRun Search(const FilterSettings& settings, const HistoryWindow& window, const GameShape& shape = SsqShape);

// Every ascending choice of the game's count of ticked fronts holding every
// banker, each with every ascending choice of ticked backs.
std::vector<Combination> Combine(const NumberSelection& selection, const GameShape& shape = SsqShape);

} // namespace cq::reference
