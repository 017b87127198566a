/*
 * Corrects a family of p-values by Holm's step-down rule, and gives the uncorrected count of
 * findings expected by chance alone.
 */
#include "ManyTests.h"

#include <algorithm>
#include <numeric>

namespace cq {

std::vector<double> HolmAdjusted(std::span<const double> p)
{
    const std::size_t m = p.size();
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    std::vector<double> adjusted(m);
    double running = 0;
    for (std::size_t i = 0; i < m; ++i) {
        // The running maximum keeps adjusted values from falling: p {0.01, 0.04, 0.03} gives
        // {0.03, 0.06, 0.06}.
        running = std::max(running, std::min(1.0, static_cast<double>(m - i) * p[order[i]]));
        adjusted[order[i]] = running;
    }
    return adjusted;
}

double ExpectedFalseFindings(int tests, double level)
{
    return tests * level;
}

} // namespace cq
