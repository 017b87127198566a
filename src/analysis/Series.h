#pragma once
#include <cstdint>
#include <vector>

namespace cq::analysis {

// Statistics of a chart series v(1..n), held as v[1..n] (v[0] unused); each is
// 0 when n ≤ 0. The average divides by n and rounds half to even.
std::int16_t SeriesMinimum(const std::vector<std::int32_t>& v, int n);
std::int16_t SeriesMaximum(const std::vector<std::int32_t>& v, int n);
std::int16_t SeriesAverage(const std::vector<std::int32_t>& v, int n);

} // namespace cq::analysis
