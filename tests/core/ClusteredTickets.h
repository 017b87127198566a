/*
 * Makes a clustered log: one shuffle of reds 1..33 fixes a pool of its first `pool` numbers, and
 * each of the `count` tickets takes six of that pool, sorted, plus a blue of 1 to 4.
 */
#pragma once
#include "core/FilterSettings.h"

#include <algorithm>
#include <random>
#include <vector>

namespace cq::fixture {

// Tickets drawn close together so that reductions at every level bite.
inline std::vector<Combination> ClusteredTickets(std::mt19937& rng, int count, int pool)
{
    std::vector<std::int16_t> numbers(33);
    for (int n = 0; n < 33; ++n)
        numbers[n] = static_cast<std::int16_t>(n + 1);
    std::shuffle(numbers.begin(), numbers.end(), rng);
    std::vector<Combination> rows;
    for (int r = 0; r < count; ++r) {
        std::vector<std::int16_t> pick(numbers.begin(), numbers.begin() + pool);
        std::shuffle(pick.begin(), pick.end(), rng);
        // Only the first six after the reshuffle are sorted and stored, so pool must lie between 6
        // and 33.
        std::sort(pick.begin(), pick.begin() + 6);
        Combination t{};
        for (int c = 1; c <= 6; ++c)
            t[c] = pick[c - 1];
        t[7] = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, 4)(rng));
        rows.push_back(t);
    }
    return rows;
}

} // namespace cq::fixture
