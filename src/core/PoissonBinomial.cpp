#include "PoissonBinomial.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cq {

SumTails PoissonBinomialTails(std::span<const TrialChance> trials, int k, double prune)
{
    const int n = static_cast<int>(trials.size());
    if (k < 0)
        return {0, 1};
    if (k > n)
        return {1, 0};
    // chance[j]: P(the sum so far is j), nonzero only in lo … hi.
    std::vector<double> chance(static_cast<std::size_t>(n) + 2, 0.0);
    double* c = chance.data();
    c[0] = 1;
    int lo = 0, hi = 0;
    for (const TrialChance& t : trials) {
        const double kept = t.kept, rejected = t.rejected;
        double below = 0; // the old c[j - 1], carried up the row
        double largest = 0;
        for (int j = lo; j <= hi + 1; ++j) {
            const double old = c[j];
            c[j] = old * rejected + below * kept;
            largest = std::max(largest, c[j]);
            below = old;
        }
        ++hi;
        if (prune > 0) {
            const double floor = prune * largest;
            while (lo < hi && c[lo] < floor)
                c[lo++] = 0;
            while (hi > lo && c[hi] < floor)
                c[hi--] = 0;
        }
    }
    double atMost = 0, atLeast = 0;
    for (int j = lo; j <= std::min(k, hi); ++j)
        atMost += c[j];
    for (int j = std::max(k, lo); j <= hi; ++j)
        atLeast += c[j];
    return {std::min(1.0, atMost), std::min(1.0, atLeast)};
}

namespace {

// Mass below this share of the largest term is dropped while an interval's
// end is sought: the tails there are near the 5% sought, never near 1e-30.
constexpr double SearchPrune = 1e-30;

// The x at which the rising rise(x) crosses 0, from the guess (x is log r,
// never above top): a bracket stepped out from the guess, widening each
// step, then false position with the Illinois step.
template <typename Rise>
double SolveRising(const Rise& rise, double guess, double step, double top)
{
    double a = std::min(guess, top), fa = rise(a);
    double b = a, fb = fa;
    while (fa >= 0 && a > -745) { // below e^-745 a double is 0
        b = a;
        fb = fa;
        a -= step;
        step *= 2;
        fa = rise(a);
    }
    while (fb < 0 && b < top) {
        a = b;
        fa = fb;
        b = std::min(top, b + step);
        step *= 2;
        fb = rise(b);
    }
    if (fa >= 0)
        return a;
    if (fb < 0)
        return top;
    constexpr double Width = 1e-12; // in log r: r to 12 digits
    int side = 0;
    for (int i = 0; i < 100 && b - a > Width; ++i) {
        double x = b - fb * (b - a) / (fb - fa);
        if (!(x > a && x < b))
            x = a + (b - a) / 2;
        const double fx = rise(x);
        if (fx == 0)
            return x;
        if (fx < 0) {
            a = x;
            fa = fx;
            if (side == -1)
                fb /= 2;
            side = -1;
        } else {
            b = x;
            fb = fx;
            if (side == 1)
                fa /= 2;
            side = 1;
        }
    }
    return a + (b - a) / 2;
}

} // namespace

RatioBounds InvertPoissonBinomial(std::span<const long double> shares, int k, double tail)
{
    const int n = static_cast<int>(shares.size());
    if (n == 0)
        return {};
    long double smallest = 1, total = 0;
    for (const long double s : shares) {
        smallest = std::min(smallest, s);
        total += s;
    }
    const double top = static_cast<double>(-std::log(smallest)); // log of the r that makes every trial certain
    std::vector<TrialChance> trials(shares.size());
    const auto tailsAt = [&](double logR) {
        const long double r = std::exp(static_cast<long double>(logR));
        for (std::size_t i = 0; i < shares.size(); ++i) {
            const long double kept = std::min(1.0L, r * shares[i]);
            trials[i] = {static_cast<double>(kept), static_cast<double>(1 - kept)};
        }
        return PoissonBinomialTails(trials, k, SearchPrune);
    };
    // Start where the normal law puts each end (the ratio less or more 1.645
    // of the sum's spread), with a first step a third of the way back to the ratio.
    const long double ratio = std::max(0.5L, static_cast<long double>(k)) / total;
    long double spread = 0;
    for (const long double s : shares)
        spread += std::min(1.0L, ratio * s) * (1 - std::min(1.0L, ratio * s));
    const double reach = static_cast<double>(1.645L * std::sqrt(std::max(spread, 0.25L)) / (ratio * total));
    const double centre = static_cast<double>(std::log(ratio));
    const double lowGuess = centre + std::log(std::max(0.01, 1 - reach));
    const double highGuess = centre + std::log1p(reach);
    const double step = std::max(1e-6, reach / 3);
    RatioBounds bounds;
    bounds.low =
        k == 0 ? 0.0 : std::exp(SolveRising([&](double x) { return tailsAt(x).atLeast - tail; }, lowGuess, step, top));
    bounds.high =
        std::exp(k == n ? top : SolveRising([&](double x) { return tail - tailsAt(x).atMost; }, highGuess, step, top));
    return bounds;
}

} // namespace cq
