#include "SelectionCount.h"

#include "CaiPiao.h"

namespace cq {

std::int32_t ComboCount(int reds, int bankers, int blues)
{
    const int n = reds - bankers;
    const int k = 6 - bankers;
    double product = 1.0;
    double factorial = 1.0;
    for (int t = 0; t < k; ++t) {
        product *= n - t;
        factorial *= t + 1;
    }
    double count = product / factorial;
    if (blues >= 1)
        count *= blues;
    return static_cast<std::int32_t>(RoundHalfEven(count));
}

bool CheckSelectionCounts(int reds, int blues)
{
    return reds >= 6 && blues >= 1;
}

} // namespace cq
