/*
 * Checks CombineSelected, which turns ticked fronts, bankers and backs into tickets passed to a
 * sink in batches, against a yardstick that lists every choice. It also checks ComboCount and
 * CheckSelectionCounts, the counts the panel shows. Tickets must come in the yardstick's order
 * with serials climbing by one, and the result's written count must equal what reached the sink. A
 * progress callback that returns true stops the run. Selections are bit masks in which bit n
 * stands for number n, so bit 0 is never set.
 */
#include "GenerationSupport.h"
#include "ReferenceGeneration.h"
#include "core/CombineSelected.h"
#include "core/SelectionCount.h"

#include <gtest/gtest.h>

#include <bit>
#include <numeric>
#include <random>

using namespace cq;

namespace {

// Bit n marks number n, so selection({1, 2}, {}, {1}) gives reds 0b110 and blues 0b10.
NumberSelection selection(std::initializer_list<int> reds, std::initializer_list<int> bankers,
                          std::initializer_list<int> blues)
{
    NumberSelection s;
    for (int r : reds)
        s.reds |= std::uint64_t{1} << r;
    for (int b : bankers)
        s.bankers |= std::uint64_t{1} << b;
    for (int b : blues)
        s.blues |= std::uint32_t{1} << b;
    return s;
}

} // namespace

// Both games: random ticks and bankers (now and then one that is not
// ticked), against every choice listed by the yardstick.
TEST(CombineSelected, MatchesTheYardstickOnRandomSelectionsOfEitherGame)
{
    std::mt19937 rng(4242);
    for (const GameShape& shape : {SsqShape, DltShape}) {
        for (int run = 0; run < 150; ++run) {
            const std::string what = "fronts of " + std::to_string(shape.frontMax) + ", run " + std::to_string(run);
            NumberSelection s;
            // The lower bound of frontCount - 2 lets some runs tick too few fronts for one ticket,
            // where both sides must give nothing.
            const int fronts = std::uniform_int_distribution<int>(shape.frontCount - 2, 16)(rng);
            std::vector<int> numbers(static_cast<std::size_t>(shape.frontMax));
            std::iota(numbers.begin(), numbers.end(), 1);
            std::shuffle(numbers.begin(), numbers.end(), rng);
            for (int n = 0; n < fronts; ++n)
                s.reds |= std::uint64_t{1} << numbers[static_cast<std::size_t>(n)];
            const int bankers = std::uniform_int_distribution<int>(0, shape.frontCount + 1)(rng);
            // The index may reach fronts + 1, past the ticked numbers, so a banker can be
            // unticked; repeated draws of one index merge into one bit, and more bankers than a
            // ticket holds can be asked for.
            for (int n = 0; n < bankers; ++n)
                s.bankers |= std::uint64_t{1} << numbers[std::uniform_int_distribution<std::size_t>(
                                 0, static_cast<std::size_t>(fronts) + 1)(rng)];
            // A random mask of backMax bits, shifted so bit n is back n; it may be zero, leaving
            // no ticket at all.
            s.blues = std::uniform_int_distribution<std::uint32_t>(0, (1u << shape.backMax) - 1)(rng) << 1;

            fixture::Collected got;
            const CombineResult r = CombineSelected(s, got.sink(), {}, shape);
            const auto expected = reference::Combine(s, shape);
            ASSERT_EQ(got.tickets.size(), expected.size()) << what;
            EXPECT_TRUE(got.tickets == expected) << what;
            EXPECT_TRUE(got.serialsInOrder) << what;
            EXPECT_EQ(r.written, static_cast<std::int32_t>(expected.size())) << what;
            EXPECT_FALSE(r.stopped);

            // With ticked bankers the run gives exactly what the panel announced.
            if ((s.bankers & ~s.reds) == 0 && std::popcount(s.bankers) <= shape.frontCount) {
                // ComboCount with no blues still counts the red combinations alone (see the 38760
                // case below), but nothing is written without a blue, hence the factor of zero.
                EXPECT_EQ(r.written, ComboCount(std::popcount(s.reds), std::popcount(s.bankers),
                                                std::popcount(s.blues), shape) *
                                         (s.blues ? 1 : 0))
                    << what;
            }
        }
    }
}

TEST(CombineSelected, BankersAreInEveryCombination)
{
    // Reds 01..07 with bankers 03 and 05 and blues 01, 02: C(5,4) × 2 tickets.
    fixture::Collected got;
    // Seven reds less two bankers leave five, of which four more are chosen: C(5,4) = 5, times two
    // blues gives 10.
    const CombineResult r = CombineSelected(selection({1, 2, 3, 4, 5, 6, 7}, {3, 5}, {1, 2}), got.sink());
    EXPECT_EQ(r.written, 10);
    for (const Combination& t : got.tickets) {
        EXPECT_TRUE(ContainsRed(t, 3));
        EXPECT_TRUE(ContainsRed(t, 5));
    }
    // Index 0 stays 0; the order is that of the tickets sorted as number lists, so the smallest
    // reds with blue 1 come first and 02..07 with blue 2 last.
    EXPECT_EQ(got.tickets.front(), (Combination{0, 1, 2, 3, 4, 5, 6, 1}));
    EXPECT_EQ(got.tickets.back(), (Combination{0, 2, 3, 4, 5, 6, 7, 2}));
}

TEST(CombineSelected, AStopEndsTheRunAtOnce)
{
    // All 33 reds and 16 blues: far more tickets than one poll interval.
    NumberSelection s;
    for (int n = 1; n <= 33; ++n)
        s.reds |= std::uint64_t{1} << n;
    // Sixteen bits shifted up by one mark blues 1..16.
    s.blues = 0xFFFF << 1;
    fixture::Collected got;
    std::int32_t writtenAtStop = -1;
    // The callback stops the run on its first call, so writtenAtStop is the count at the first
    // progress report, and nothing may reach the sink after it.
    const CombineResult r = CombineSelected(s, got.sink(), [&](const GenerationProgress& p) {
        writtenAtStop = p.written;
        return true;
    });
    EXPECT_TRUE(r.stopped);
    EXPECT_GT(writtenAtStop, 0);
    EXPECT_EQ(r.written, writtenAtStop);
    EXPECT_EQ(static_cast<std::int32_t>(got.tickets.size()), writtenAtStop);
}

TEST(SelectionCount, ComboCountFollowsTheBinomial)
{
    struct Case { int reds, bankers, blues; std::int32_t expected; };
    // 12 reds give C(12,6) = 924 and 33 give C(33,6) = 1107568, times 16 blues is 17721088; six
    // bankers among six reds leave one combination, and seven reds with three bankers leave C(4,3)
    // = 4.
    const Case cases[] = {
        {10, 2, 3, 210},       // C(8,4) × 3
        {12, 0, 16, 14784},    // 924 × 16
        {20, 0, 16, 620160},   // 38760 × 16
        {20, 0, 0, 38760},     // no blue: the red combinations alone
        {33, 0, 16, 17721088}, // the whole space
        {6, 6, 2, 2},          // six bankers: one red combination
        {5, 0, 1, 0},          // too few reds
        {7, 3, 1, 4},          // C(4,3)
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComboCount(c.reds, c.bankers, c.blues), c.expected)
            << c.reds << " reds, " << c.bankers << " bankers, " << c.blues << " blues";
}

TEST(SelectionCount, SixRedsAndOneBlueAreNeeded)
{
    // At least six reds and at least one blue are needed; either count short fails.
    EXPECT_TRUE(CheckSelectionCounts(6, 1));
    EXPECT_FALSE(CheckSelectionCounts(5, 16));
    EXPECT_FALSE(CheckSelectionCounts(33, 0));
}

// 大乐透: five fronts with bankers, each with every pair of ticked backs, in
// the order of the tickets sorted as number lists; the count the panel shows
// is the count written. The yardstick sorts every qualifying subset.
TEST(CombineSelected, FiveFrontsWithEveryPairOfBacks)
{
    const GameShape& shape = DltShape;
    std::mt19937 rng(7);
    for (int run = 0; run < 60; ++run) {
        NumberSelection s;
        std::vector<int> fronts(35), backs(12);
        std::iota(fronts.begin(), fronts.end(), 1);
        std::iota(backs.begin(), backs.end(), 1);
        std::shuffle(fronts.begin(), fronts.end(), rng);
        std::shuffle(backs.begin(), backs.end(), rng);
        // Four fronts are fewer than a ticket needs, so those runs expect nothing written.
        const int frontCount = std::uniform_int_distribution<int>(4, 10)(rng);
        // Up to five backs give up to C(5,2) = 10 back pairs; one back gives none.
        const int backCount = std::uniform_int_distribution<int>(1, 5)(rng);
        const int bankerCount = std::uniform_int_distribution<int>(0, 3)(rng);
        for (int i = 0; i < frontCount; ++i)
            s.reds |= std::uint64_t{1} << fronts[i];
        // On every seventh run the bankers come from fronts[frontCount..], which are not ticked,
        // so no subset holds them and the expected list is empty.
        for (int i = 0; i < bankerCount; ++i) // the last may lie outside the ticked fronts
            s.bankers |= std::uint64_t{1} << fronts[run % 7 == 0 ? frontCount + i : i];
        for (int i = 0; i < backCount; ++i)
            s.blues |= std::uint32_t{1} << backs[i];

        std::vector<Combination> expected;
        // Every subset of the ticked fronts, walked as the submasks of their bits.
        for (std::uint64_t set = s.reds;; set = (set - 1) & s.reds) {
            // (set - 1) & s.reds steps down through every submask of the ticked fronts, ending at
            // 0, which is still tested before the break; only those of exactly five fronts that
            // hold every banker qualify.
            if (std::popcount(set) == 5 && (set & s.bankers) == s.bankers) {
                // Only pairs b1 < b2 are taken, so each pair of ticked backs appears once, in
                // ascending order in columns 6 and 7.
                for (int b1 = 1; b1 <= 12; ++b1)
                    for (int b2 = b1 + 1; b2 <= 12; ++b2) {
                        if (!((s.blues >> b1) & 1) || !((s.blues >> b2) & 1))
                            continue;
                        Combination t{};
                        int c = 1;
                        // Fronts are read from the bits in ascending order into columns 1..5.
                        for (int n = 1; n <= 35; ++n)
                            if ((set >> n) & 1)
                                t[c++] = static_cast<std::int16_t>(n);
                        t[6] = static_cast<std::int16_t>(b1);
                        t[7] = static_cast<std::int16_t>(b2);
                        expected.push_back(t);
                    }
            }
            if (set == 0)
                break;
        }
        // Sorting the expected list puts it in the order CombineSelected must write.
        std::sort(expected.begin(), expected.end());

        std::vector<Combination> got;
        std::int32_t lastSerial = 0;
        const CombineResult r = CombineSelected(s, [&](std::span<const GeneratedTicket> batch) {
            for (const GeneratedTicket& t : batch) {
                // Serials start at 1 and climb by one across batch boundaries.
                EXPECT_EQ(t.serial, ++lastSerial);
                got.push_back(t.numbers);
            }
        }, {}, shape);
        ASSERT_EQ(got, expected) << "run " << run;
        EXPECT_EQ(r.written, static_cast<std::int32_t>(expected.size()));
        // ComboCount with the 大乐透 shape is checked only when every banker is ticked; with unticked
        // bankers the count shown and the count written may differ.
        if ((s.bankers & ~s.reds) == 0)
            EXPECT_EQ(ComboCount(frontCount, bankerCount, backCount, shape), r.written) << "run " << run;
    }
    // 大乐透 needs five fronts and at least two backs, one back being too few for a pair.
    EXPECT_FALSE(CheckSelectionCounts(5, 1, shape));
    EXPECT_TRUE(CheckSelectionCounts(5, 2, shape));
}
