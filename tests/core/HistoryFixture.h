#pragma once
// The real draw history shipped with the program, read for tests and the
// benchmark: draw d (0-based, in file order) has 总期数 d + 1.
#include "core/FilterSettings.h"
#include "core/HistoryWindow.h"

#include <string>
#include <vector>

namespace cq::fixture {

std::vector<Combination> ReadHistory(const std::string& path);

// The window LoadHistoryWindow gives for a period: rows 1..10 the draws with
// 总期数 period − 1 … period − 10 (row 1 the newest); rows beyond the history
// stay 0.
HistoryWindow WindowBefore(const std::vector<Combination>& draws, int period);

// The draws with 总期数 below the period.
std::vector<Combination> DrawsBefore(const std::vector<Combination>& draws, int period);

} // namespace cq::fixture
