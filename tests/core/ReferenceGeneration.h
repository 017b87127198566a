#pragma once
// The generation runs written plainly, loop for loop, as the yardstick the
// fast kernels are compared with.
#include "core/CombineSelected.h"
#include "core/FilterSettings.h"
#include "core/HistoryWindow.h"
#include "core/SearchTickets.h"

#include <vector>

namespace cq::reference {

struct SearchRun {
    std::vector<Combination> tickets;
    SearchOutcome outcome = SearchOutcome::Completed;
    std::int32_t shownCount = 0;
};

// Every candidate goes through row 0 of the window and PassParameters, then
// each blue through BlueInRange, its "×" mark and PassMarksAndZones.
SearchRun Search(const FilterSettings& settings, const HistoryWindow& window);

// Six nested loops over the ticked reds, keeping combinations with all bankers.
std::vector<Combination> Combine(const NumberSelection& selection);

} // namespace cq::reference
