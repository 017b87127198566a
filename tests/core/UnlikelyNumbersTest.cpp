/*
 * Tests MarkPass and MarkUnlikely. MarkPass picks the reds and blues with the highest kill counts
 * into bitmasks. MarkUnlikely runs three such passes over a history window. The MarkPass cases pin
 * the tie order, the skipping of numbers an earlier pass marked, and the raising of the previous
 * draw's reds and of blues two away from the last blue. They also cover half-to-even rounding and
 * an empty result when a maximum is zero. The MarkUnlikely tests check quotas, disjointness and
 * ranges on real history, and an empty result with too few draws.
 */
#include "HistoryFixture.h"
#include "core/UnlikelyNumbers.h"

#include <gtest/gtest.h>

#include <bit>

using namespace cq;

namespace {

// Lists the set bit positions in ascending order, so the expected vectors are in number order, not
// selection order.
std::vector<int> numbersOf(std::uint64_t mask)
{
    std::vector<int> out;
    for (int n = 0; n < 64; ++n)
        if ((mask >> n) & 1)
            out.push_back(n);
    return out;
}

// Sets every red and blue count to the same value.
KillCounts flatCounts(std::int32_t value)
{
    KillCounts k;
    k.red.fill(value);
    k.blue.fill(value);
    return k;
}

} // namespace

TEST(MarkPass, HighestCountsFirstAscendingAmongEqual)
{
    KillCounts k = flatCounts(1);
    k.red[30] = 5;
    k.red[4] = 3;
    k.red[9] = 3;
    k.blue[12] = 4;
    // Worked: red 30 (count 5) is taken first; 4 and 9 tie at 3 and the lower, 4, wins. Blue 12
    // (count 4) is taken, then the lowest of the count-1 blues, 1.
    const UnlikelyPass pass{0, false, 2, 2};
    const UnlikelyMarks m = MarkPass(k, pass, std::nullopt, 0, {});
    EXPECT_EQ(numbersOf(m.reds), (std::vector<int>{4, 30}));
    EXPECT_EQ(numbersOf(m.blues), (std::vector<int>{1, 12}));

    UnlikelyMarks earlier;
    earlier.reds = std::uint64_t{1} << 30;
    earlier.blues = std::uint32_t{1} << 12;
    // With 30 and 12 already marked, the two count-3 reds 4 and 9 follow, and the blues fall to
    // the lowest count-1 numbers 1 and 2.
    const UnlikelyMarks later = MarkPass(k, pass, std::nullopt, 0, earlier);
    EXPECT_EQ(numbersOf(later.reds), (std::vector<int>{4, 9})) << "a number marked before is skipped";
    EXPECT_EQ(numbersOf(later.blues), (std::vector<int>{1, 2}));
}

TEST(MarkPass, PreviousDrawRaisesItsRedsUpToTheMaximum)
{
    KillCounts k = flatCounts(0);
    k.red[10] = 9;
    k.red[20] = 2;
    k.red[21] = 7;
    k.blue[1] = 1;
    const std::array<std::int16_t, 6> previous = {20, 21, 25, 26, 27, 28};
    // First pass: 9 / 3 = 3 more, so 20 reaches 5 and 21 is capped at 9,
    // tying with 10 and coming after it.
    const UnlikelyMarks first = MarkPass(k, {0, true, 3, 1}, previous, 0, {});
    EXPECT_EQ(numbersOf(first.reds), (std::vector<int>{10, 20, 21}));
    // Later passes raise by 9 / 4 = 2.25: 25 … 28 reach 2, rounding to the nearest.
    const UnlikelyMarks later = MarkPass(k, {4000, false, 4, 1}, previous, 0, {});
    EXPECT_EQ(numbersOf(later.reds), (std::vector<int>{10, 20, 21, 25}));
}

TEST(MarkPass, AHalfRoundsToTheEvenNeighbour)
{
    // maxR = 2, later pass: 0.5 more. Red 3 (count 0) stays at 0; red 5
    // (count 1) reaches 2 and ties with the maximum.
    KillCounts k = flatCounts(0);
    k.red[10] = 2;
    k.red[5] = 1;
    k.red[20] = 1;
    k.blue[1] = 1;
    const std::array<std::int16_t, 6> previous = {3, 5, 0, 0, 0, 0};
    const UnlikelyMarks m = MarkPass(k, {4000, false, 3, 1}, previous, 0, {});
    EXPECT_EQ(numbersOf(m.reds), (std::vector<int>{5, 10, 20}));
}

TEST(MarkPass, FirstPassRaisesTheBluesTwoAwayFromTheLastBlue)
{
    // Blue 09 holds the maximum; the raised blues tie with it and the third
    // mark falls to the lowest blue with count 0.
    struct Case { std::int16_t lastBlue; std::vector<int> marked; };
    // Worked with blue 9 at the maximum and quota three. Last blue 2 raises only 4, since 0 is out
    // of range, and 1 fills the third mark. Last blue 15 raises 13 (17 is out of range), plus 1.
    // Last blue 8 raises 6 and 10, which fills the quota. Last blue 1 raises 3, plus 1.
    const Case cases[] = {{2, {1, 4, 9}}, {15, {1, 9, 13}}, {8, {6, 9, 10}}, {1, {1, 3, 9}}};
    for (const Case& c : cases) {
        KillCounts k = flatCounts(0);
        k.red[1] = 1;
        k.blue[9] = 6;
        const UnlikelyMarks m = MarkPass(k, {0, true, 1, 3}, std::nullopt, c.lastBlue, {});
        EXPECT_EQ(numbersOf(m.blues), c.marked) << "last blue " << c.lastBlue;
    }
}

TEST(MarkPass, NothingWhenAMaximumIsZero)
{
    KillCounts k = flatCounts(0);
    k.red[7] = 3;
    // Red 7 has a nonzero count, but every blue is zero, and the expectation is that neither mask
    // gets a number.
    const UnlikelyMarks m = MarkPass(k, {0, true, 2, 2}, std::nullopt, 5, {});
    EXPECT_EQ(m.reds, 0u);
    EXPECT_EQ(m.blues, 0u);
}

TEST(MarkUnlikely, ThreePassesOnRealHistory)
{
    const auto draws = fixture::ReadHistory(CQ_HISTORY_FILE);
    // The last period lies one past the stored draws.
    for (int period : {300, 1800, static_cast<int>(draws.size()) + 1}) {
        const HistoryWindow w = fixture::WindowBefore(draws, period);
        std::array<std::int16_t, 6> previous{};
        for (int c = 0; c < 6; ++c)
            previous[c] = draws[period - 2][c + 1];
        const auto passes = MarkUnlikely(w, 10, period, previous);
        // Expected marks per pass: two reds each time, and two, two, then one blue.
        const int redQuota[3] = {2, 2, 2};
        const int blueQuota[3] = {2, 2, 1};
        std::uint64_t reds = 0;
        std::uint32_t blues = 0;
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(std::popcount(passes[p].reds), redQuota[p]) << "period " << period << " pass " << p;
            EXPECT_EQ(std::popcount(passes[p].blues), blueQuota[p]) << "period " << period << " pass " << p;
            EXPECT_EQ(reds & passes[p].reds, 0u) << "passes mark different numbers";
            EXPECT_EQ(blues & passes[p].blues, 0u);
            reds |= passes[p].reds;
            blues |= passes[p].blues;
        }
        // (1 << 34) - 2 keeps bits 1..33, so any bit outside that range fails; (1 << 17) - 2 does
        // the same for blues 1..16.
        EXPECT_EQ(reds & ~((std::uint64_t{1} << 34) - 2), 0u) << "only reds 1..33";
        EXPECT_EQ(blues & ~((std::uint32_t{1} << 17) - 2), 0u) << "only blues 1..16";
    }
}

TEST(MarkUnlikely, NothingWithFewerThanFiveDraws)
{
    const auto draws = fixture::ReadHistory(CQ_HISTORY_FILE);
    // Period 5 leaves four earlier draws in the window.
    const auto passes = MarkUnlikely(fixture::WindowBefore(draws, 5), 4, 5, std::nullopt);
    for (const UnlikelyMarks& m : passes) {
        EXPECT_EQ(m.reds, 0u);
        EXPECT_EQ(m.blues, 0u);
    }
}
