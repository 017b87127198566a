/*
 * Counts the tickets a selection of fronts, bankers and backs yields, as binomials computed in
 * doubles and rounded, and checks that enough numbers are ticked for one ticket.
 */
#include "SelectionCount.h"

#include "CaiPiao.h"

namespace cq {

namespace {
// A factor n − t reaches zero when n is below k, so choose(3, 4) gives 0; with k of 0 or less the
// loop is skipped and the result is 1.
double choose(int n, int k)
{
    double product = 1.0;
    double factorial = 1.0;
    for (int t = 0; t < k; ++t) {
        product *= n - t;
        factorial *= t + 1;
    }
    return product / factorial;
}
} // namespace

std::int32_t ComboCount(int reds, int bankers, int blues, const GameShape& shape)
{
    double count = choose(reds - bankers, shape.frontCount - bankers);
    if (blues >= 1)
        count *= choose(blues, shape.backCount);
    return static_cast<std::int32_t>(RoundHalfEven(count));
}

bool CheckSelectionCounts(int reds, int blues, const GameShape& shape)
{
    return reds >= shape.frontCount && blues >= shape.backCount;
}

} // namespace cq
