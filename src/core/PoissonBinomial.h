#pragma once
// The number of kept draws when each draw is kept with its own chance: a sum
// of independent trials with unequal chances (the Poisson-binomial law).
// Exact, by adding one trial at a time to the distribution of the sum.
#include <span>

namespace cq {

// One trial: its chance and the chance against, given apart so that a chance
// next to 1 keeps its complement's digits.
struct TrialChance {
    double kept = 0;
    double rejected = 1;
};

struct SumTails {
    double atMost = 1;  // P(X <= k)
    double atLeast = 1; // P(X >= k)
};

// The two tails of the sum at k. Mass smaller than prune times the largest
// term is dropped as the trials are added (0: nothing is dropped; the tails
// are then exact up to rounding, down to about 1e-300, below which a double
// holds nothing).
SumTails PoissonBinomialTails(std::span<const TrialChance> trials, int k, double prune = 0);

// The interval for r when trial i is kept with chance min(1, r * share_i),
// found by turning round the two one-sided tests at k: low is the r at which
// P(X >= k) is tail, high the r at which P(X <= k) is tail. r runs from 0 to
// the r that makes every trial certain (1 / the smallest share); k = 0 gives
// low 0 and k = n high at that end. Shares lie in (0, 1).
struct RatioBounds {
    double low = 0;
    double high = 0;
};
RatioBounds InvertPoissonBinomial(std::span<const long double> shares, int k, double tail);

} // namespace cq
