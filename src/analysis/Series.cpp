/*
 * Reduces a 1-based series v[1..n] to its minimum, maximum and rounded mean as 16-bit values; v
 * needs at least n + 1 elements.
 */
#include "Series.h"

#include "core/CaiPiao.h"

#include <algorithm>

namespace cq::analysis {

std::int16_t SeriesMinimum(const std::vector<std::int32_t>& v, int n)
{
    return n <= 0 ? 0 : static_cast<std::int16_t>(*std::min_element(v.begin() + 1, v.begin() + n + 1));
}

std::int16_t SeriesMaximum(const std::vector<std::int32_t>& v, int n)
{
    return n <= 0 ? 0 : static_cast<std::int16_t>(*std::max_element(v.begin() + 1, v.begin() + n + 1));
}

std::int16_t SeriesAverage(const std::vector<std::int32_t>& v, int n)
{
    if (n <= 0)
        return 0;
    double sum = 0;
    for (int i = 1; i <= n; ++i)
        sum += v[i];
    // Half-to-even rounding: a mean of 2.5 gives 2, and 3.5 gives 4.
    return static_cast<std::int16_t>(RoundHalfEven(sum / n));
}

} // namespace cq::analysis
