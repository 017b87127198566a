#pragma once
// Many tests run at once: each at 0.05, some will come out "significant" by
// chance alone. Holm's step-down correction keeps the chance of even one such
// line over the whole family at 0.05.
#include <span>
#include <vector>

namespace cq {

// Holm's adjusted p-values, in the order given: the i-th smallest p times
// the number of tests not yet passed (m - i + 1), never below an adjusted p
// of a smaller one, at most 1.
std::vector<double> HolmAdjusted(std::span<const double> p);

// How many of the tests, each at the level and none truly better, are
// expected to come out below it without a correction.
double ExpectedFalseFindings(int tests, double level);

} // namespace cq
