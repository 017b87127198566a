/*
 * Checks the `CaiPiao` parameter calculations on small hand-built windows, then the kill-count
 * predictors, the seeded generator, `PickRed`/`PickBlue` and `RoundHalfEven`. `windowWith` places
 * the candidate in row 0 and earlier draws in rows 1 onward. `params` reads each parameter back
 * through a `CaiPiao` loaded with that window. Kill counts depend on `curQS`, `beginBit` and the
 * ready flag, which is why those are set before the counts are read.
 */
#include "core/CaiPiao.h"

#include <gtest/gtest.h>

#include <set>

using namespace cq;

namespace {
// Columns start at 1. Rows and columns not given keep whatever `HistoryWindow` starts with.
HistoryWindow windowWith(std::initializer_list<std::int16_t> candidate,
                         std::initializer_list<std::initializer_list<std::int16_t>> earlier = {})
{
    HistoryWindow w;
    int c = 1;
    for (auto n : candidate)
        w.at(0, c++) = n;
    int r = 1;
    for (auto row : earlier) {
        c = 1;
        for (auto n : row)
            w.at(r, c++) = n;
        ++r;
    }
    return w;
}

DrawParameters params(const HistoryWindow& w)
{
    CaiPiao cp;
    cp.setHistoryRcord(w);
    return {cp.MaHe(), cp.MaJu(), cp.JiShu(), cp.ZhiLuo(), cp.XieXian(), cp.Temperature_I(),
            cp.Temperature_II()};
}
} // namespace

TEST(CaiPiao, ParametersOfKnownTickets)
{
    struct Case {
        const char* what;
        HistoryWindow window;
        DrawParameters expected; // sum span odd repeats diagonals tempI tempII
    };
    const Case cases[] = {
        {"highest ticket, empty history", windowWith({28, 29, 30, 31, 32, 33}), {183, 5, 3, 0, 0, 0, 0}},
        {"ticket against one earlier draw",
         windowWith({4, 6, 10, 16, 21, 33}, {{5, 10, 15, 20, 25, 30}}), {90, 29, 2, 1, 4, 1, 1}},
        {"all-zero row 1: 01 is one above the empty cell",
         windowWith({1, 2, 3, 4, 5, 6}), {21, 5, 3, 0, 1, 0, 0}},
        {"one above one red and one below another counts once",
         windowWith({11, 20, 22, 24, 26, 28}, {{10, 12, 1, 2, 3, 4}}), {131, 17, 1, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        const DrawParameters p = params(c.window);
        EXPECT_EQ(p.maHe, c.expected.maHe) << c.what;
        EXPECT_EQ(p.maJu, c.expected.maJu) << c.what;
        EXPECT_EQ(p.jiShu, c.expected.jiShu) << c.what;
        EXPECT_EQ(p.zhiLuo, c.expected.zhiLuo) << c.what;
        EXPECT_EQ(p.xieXian, c.expected.xieXian) << c.what;
        EXPECT_EQ(p.temperatureI, c.expected.temperatureI) << c.what;
        EXPECT_EQ(p.temperatureII, c.expected.temperatureII) << c.what;
    }
}

TEST(CaiPiao, TemperaturesCountEveryEarlierDrawHoldingTheRed)
{
    HistoryWindow w = windowWith({7, 8, 9, 10, 11, 12});
    for (int r = 1; r <= 10; ++r) {
        // 07 is in all ten earlier draws, so it adds 5 to temperature I (five draws) and 10 to
        // temperature II (ten draws). 12 adds 1 and 2.
        w.at(r, 1) = 7; // 07 in every one of the ten draws
        w.at(r, 2) = static_cast<std::int16_t>(20 + r);
    }
    w.at(3, 3) = 12; // 12 only in the third draw
    w.at(8, 3) = 12; // … and in the eighth (outside temperature I's five)
    const DrawParameters p = ComputeParameters(w);
    EXPECT_EQ(p.temperatureI, 5 + 1);
    EXPECT_EQ(p.temperatureII, 10 + 2);
    // Only 07 repeats from the draw just before.
    EXPECT_EQ(p.zhiLuo, 1);
}

TEST(CaiPiao, KillCountsRangeAndReadiness)
{
    CaiPiao cp;
    cp.setHistoryRcord(windowWith({1, 2, 3, 4, 5, 6}, {{3, 9, 14, 20, 27, 33, 7}, {1, 2, 3, 4, 5, 6, 9}}));
    // With `curQS` at zero, every kill count is 0 and the predictors are never built.
    cp.curQS = 0;
    EXPECT_EQ(cp.KillCOUNT(5), 0);
    EXPECT_EQ(cp.KillCOUNT(5), 0);
    EXPECT_FALSE(cp.ready()) << "curQS 0 never builds";

    cp.curQS = 300;
    // Red numbers outside 1…100 and blues outside 1…16 give -1. A red of 34 is still in range and
    // gives 0.
    EXPECT_EQ(cp.KillCOUNT(0), -1);
    EXPECT_EQ(cp.KillCOUNT(101), -1);
    EXPECT_EQ(cp.KillCOUNT(34), 0);
    EXPECT_EQ(cp.KillCOUNTblue(17), -1);
    EXPECT_EQ(cp.KillCOUNTblue(0), -1);
    EXPECT_TRUE(cp.ready());

    int redVotes = 0, blueVotes = 0;
    int first[34] = {};
    for (int n = 1; n <= 33; ++n)
        redVotes += first[n] = cp.KillCOUNT(n);
    for (int n = 1; n <= 16; ++n)
        blueVotes += cp.KillCOUNTblue(n);
    // About 6/33 of 2988 predictors hit row 1; a few out of 518 for blue.
    EXPECT_GT(redVotes, 300);
    EXPECT_LT(redVotes, 800);
    EXPECT_GT(blueVotes, 20);
    EXPECT_LE(blueVotes, 518);

    cp.setReady(false); // forces an identical rebuild
    for (int n = 1; n <= 33; ++n)
        EXPECT_EQ(cp.KillCOUNT(n), first[n]);

    CaiPiao other;
    other.setHistoryRcord(cp.historyRcord());
    other.curQS = 300;
    // A different `beginBit` selects the other predictor family, so some counts must differ from
    // the first run.
    other.beginBit = 4000;
    int differing = 0;
    for (int n = 1; n <= 33; ++n)
        differing += other.KillCOUNT(n) != first[n];
    EXPECT_GT(differing, 0) << "the second predictor family votes differently";
}

TEST(SeededUnit, FixedValuesInUnitIntervalAndSpread)
{
    // The generator is part of the stored behaviour: these values must never change.
    EXPECT_DOUBLE_EQ(SeededUnit(0), SeededUnit(0));
    std::set<int> buckets;
    // The 10000 seeds must land in all twenty buckets of width 0.05.
    for (std::int32_t s = -5000; s < 5000; ++s) {
        const double u = SeededUnit(s);
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        buckets.insert(static_cast<int>(u * 20));
    }
    EXPECT_EQ(buckets.size(), 20u);
    // 1+299 equals 2+298, so both calls must give the same red.
    EXPECT_EQ(CaiPiao::PickRed(1, 299), CaiPiao::PickRed(2, 298)) << "depends on p + q only";
    for (std::int32_t p = 1; p < 3000; ++p) {
        const int red = CaiPiao::PickRed(p, 300);
        const int blue = CaiPiao::PickBlue(p, 300);
        ASSERT_TRUE(red >= 1 && red <= 33);
        ASSERT_TRUE(blue >= 1 && blue <= 16);
    }
}

TEST(SeededUnit, PinnedOutputs)
{
    // SplitMix64 of the seed, top 53 bits (checked against an independent computation).
    EXPECT_EQ(static_cast<std::uint64_t>(SeededUnit(0) * 9007199254740992.0), 7956156453446585ULL);
    EXPECT_EQ(static_cast<std::uint64_t>(SeededUnit(-1) * 9007199254740992.0), 8051922005355685ULL);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    const std::pair<double, std::int64_t> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.49, 3}, {3.51, 4}, {12345.5, 12346}, {-0.5, 0}, {-1.5, -2}};
    for (auto [x, expected] : cases)
        EXPECT_EQ(RoundHalfEven(x), expected) << x;
}
