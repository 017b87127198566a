#include "core/FilterEfficiency.h"
#include "HistoryFixture.h"
#include "RandomSettings.h"
#include "core/SearchTickets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace cq;

namespace {

// The settings that keep every ticket, but for the part that makes test.
FilterSettings OnlyTheTest(const FilterSettings& s, int test)
{
    FilterSettings only = fixture::PassEverything();
    if (test <= TestTemperatureII)
        only.params.kind[KindSum + test] = s.params.kind[KindSum + test];
    else if (test == TestBlue)
        only.params.kind[KindBlue] = s.params.kind[KindBlue];
    else if (test == TestMarks)
        for (int i = 1; i <= NumberCount; ++i)
            only.marks.number[i].option = s.marks.number[i].option;
    else {
        for (int i = 1; i <= NumberCount; ++i)
            only.marks.number[i].zone = s.marks.number[i].zone;
        only.zones = s.zones;
    }
    return only;
}

// P(X = i) for X ~ Binomial(n, p), i = 0 … n, in long double: the logarithm
// carried from P(X = 0) by the ratio of neighbours (P(X = 0) itself may be
// far below the smallest long double).
std::vector<long double> BinomialChances(int n, long double p)
{
    std::vector<long double> chance(static_cast<std::size_t>(n) + 1);
    long double logChance = n * std::log1p(-p);
    const long double odds = std::log(p / (1 - p));
    for (int i = 0; i <= n; ++i) {
        chance[i] = std::exp(logChance);
        logChance += std::log(static_cast<long double>(n - i) / (i + 1)) + odds;
    }
    return chance;
}

long double SummedTwoSidedP(int n, int k, long double p)
{
    const std::vector<long double> chance = BinomialChances(n, p);
    long double sum = 0;
    for (const long double c : chance)
        if (c <= chance[k] * (1 + 1e-7L))
            sum += c;
    return std::min(sum, 1.0L);
}

BacktestDraw Replayed(std::uint16_t rejectedBy, std::int64_t tickets, std::int64_t keptByEachTest)
{
    BacktestDraw d;
    d.rejectedBy = rejectedBy;
    d.tickets = tickets;
    d.keptByTest.fill(keptByEachTest);
    return d;
}

} // namespace

// What each test keeps on its own is what the search keeps when every other
// test lets everything through: real and random windows, random settings
// with "√" and "×" on reds and blues, zones, narrow and wide bands.
TEST(TicketsKeptByEachTest, AgreesWithTheSearchCountOfThatTestAlone)
{
    const auto draws = fixture::ReadHistory(CQ_HISTORY_FILE);
    std::mt19937 rng(2424);
    for (int run = 0; run < 4; ++run) {
        fixture::SettingsShape shape;
        shape.slotChance = run % 2 == 0 ? 0.5 : 0.85;
        shape.maxSpanSlots = run % 2 == 0 ? 4 : 12;
        shape.mustChance = run == 1 ? 0.08 : 0.02;
        FilterSettings s = fixture::RandomSettings(rng, shape);
        if (run == 2) { // numbers spread over all ten zones
            for (int i = 1; i <= NumberCount; ++i)
                s.marks.number[i].zone = ZoneLetter(std::uniform_int_distribution<int>(1, ZoneCount)(rng));
            RecomputeZoneEnabled(s.marks, s.zones);
        }
        const int period = std::uniform_int_distribution<int>(12, static_cast<int>(draws.size()))(rng);
        const HistoryWindow w = run == 3 ? fixture::RandomWindow(rng) : fixture::WindowBefore(draws, period);
        const Combination& draw = draws[static_cast<std::size_t>(period - 1)];
        const auto kept = TicketsKeptByEachTest(s, w);
        for (int test = 0; test < BacktestTestCount; ++test)
            EXPECT_EQ(kept[test], CountSearchTickets(OnlyTheTest(s, test), w, draw).tickets)
                << "run " << run << ", test " << BacktestTestKey(test);
    }
    for (const std::int64_t kept : TicketsKeptByEachTest(fixture::PassEverything(), HistoryWindow{}))
        EXPECT_EQ(kept, TicketSpaceSize);
}

// Backtests made by hand whose figures are known.
TEST(BacktestEfficiency, HandMadeBacktests)
{
    constexpr int n = 40;
    std::vector<BacktestDraw> draws;
    for (int i = 0; i < n; ++i) {
        // Sum keeps every ticket and span only the real draw's; the others,
        // the search's own tickets included, half of them. Zones reject the
        // real draw every time, odd every other time.
        BacktestDraw d =
            Replayed(1u << TestZones | (i % 2 == 0 ? 0u : 1u << TestOdd), TicketSpaceSize / 2, TicketSpaceSize / 2);
        d.keptByTest[TestSum] = TicketSpaceSize;
        d.keptByTest[TestSpan] = 1;
        draws.push_back(d);
    }
    const auto e = BacktestEfficiency(draws);

    const FilterEfficiency& everything = e[TestSum];
    EXPECT_EQ(everything.draws, n);
    EXPECT_EQ(everything.keptDraws, n);
    EXPECT_DOUBLE_EQ(everything.ticketShare, 1.0);
    EXPECT_DOUBLE_EQ(everything.ratio, 1.0);
    EXPECT_DOUBLE_EQ(everything.p, 1.0);
    EXPECT_EQ(everything.verdict, EfficiencyVerdict::NoDifference);
    EXPECT_DOUBLE_EQ(everything.high, 1.0);
    EXPECT_NEAR(everything.low, std::pow(0.025, 1.0 / n), 1e-12) << "all kept: the lower bound is (α/2)^(1/n)";

    const FilterEfficiency& onlyTheDraw = e[TestSpan];
    EXPECT_EQ(onlyTheDraw.keptDraws, n);
    EXPECT_DOUBLE_EQ(onlyTheDraw.ticketShare, 1.0 / TicketSpaceSize);
    EXPECT_DOUBLE_EQ(onlyTheDraw.ratio, static_cast<double>(TicketSpaceSize)) << "a = 1, t = 1/17721088: the largest";
    EXPECT_DOUBLE_EQ(onlyTheDraw.high, static_cast<double>(TicketSpaceSize));
    EXPECT_NEAR(onlyTheDraw.low / TicketSpaceSize, std::pow(0.025, 1.0 / n), 1e-12);
    EXPECT_EQ(onlyTheDraw.verdict, EfficiencyVerdict::Better);
    // Keeping every draw is the least likely outcome: p = t^n, about 1e-290.
    EXPECT_NEAR(std::log(onlyTheDraw.p), n * std::log(onlyTheDraw.ticketShare), 1e-9);

    // Never kept with half the tickets (zones, and so all tests together):
    // p = 2 · 0.5^n, the ratio 0, worse.
    for (const int at : {static_cast<int>(TestZones), EfficiencyOfAll}) {
        const FilterEfficiency& never = e[at];
        EXPECT_EQ(never.keptDraws, 0) << at;
        EXPECT_DOUBLE_EQ(never.ratio, 0.0) << at;
        EXPECT_DOUBLE_EQ(never.low, 0.0) << at;
        EXPECT_NEAR(never.high, (1 - std::pow(0.025, 1.0 / n)) / 0.5, 1e-12) << at;
        EXPECT_NEAR(never.p, 2 * std::pow(0.5, n), 1e-12 * 2 * std::pow(0.5, n)) << at;
        EXPECT_EQ(never.verdict, EfficiencyVerdict::Worse) << at;
    }

    // Every other draw with half the tickets: exactly as chance would.
    const FilterEfficiency& chance = e[TestOdd];
    EXPECT_EQ(chance.keptDraws, n / 2);
    EXPECT_DOUBLE_EQ(chance.ratio, 1.0);
    EXPECT_NEAR(chance.p, 1.0, 1e-12); // a sum of terms: the last bits follow the C library
    EXPECT_LT(chance.low, 1.0);
    EXPECT_GT(chance.high, 1.0);
    EXPECT_EQ(chance.verdict, EfficiencyVerdict::NoDifference);

    // No draws, or a test that kept no ticket: no ratio to tell.
    const auto none = BacktestEfficiency({});
    EXPECT_TRUE(std::isnan(none[TestSum].ratio));
    EXPECT_DOUBLE_EQ(none[TestSum].p, 1.0);
    const FilterEfficiency empty = MeasureEfficiency(10, 0, 0.0);
    EXPECT_TRUE(std::isnan(empty.ratio) && std::isnan(empty.low) && std::isnan(empty.high));
    EXPECT_DOUBLE_EQ(empty.p, 1.0);
    EXPECT_EQ(empty.verdict, EfficiencyVerdict::NoDifference);
    EXPECT_STREQ(EfficiencyVerdictText(EfficiencyVerdict::Better), "与随机删去同样多的注数相比：显著更好");
}

// The test and the interval against other computations, for figures of real
// replays (`chengqiong-cli --porcelain backtest` on the shipped store: the
// narrowed settings of scripts/bench-backtest.sh over 200 and all 3493
// draws, the shipped ones over 300) and a textbook case. In the test: p by summing every
// outcome's chance in long double, the interval by its two binomial tails
// being α/2. The reference columns: mpmath 1.3.0 at 50 digits, p as the sum
// of the chances no more than (1 + 1e-7) times that of k, the interval's ends
// as the 0.025 and 0.975 points of the regularised incomplete beta function
// found by bisection (betainc).
TEST(BacktestEfficiency, BinomialTestAndIntervalAgreeWithOtherComputations)
{
    struct Case {
        int n, k;
        double t;
        double p, low, high; // mpmath
    };
    const Case cases[] = {
        {200, 147, 7.392449e-01, 0.87231881737734766, 0.66812990779138189, 0.79476090861407759},   // sum
        {200, 161, 8.251593e-01, 0.45628093886341004, 0.74321431247344077, 0.85750812522094107},   // odd
        {200, 111, 5.000000e-01, 0.13736665086863064, 0.48324631119257365, 0.62509890528149014},   // blue
        {200, 200, 9.905917e-01, 0.27226758208187243, 0.98172465964486375, 1.0},                   // temperature2
        {200, 36, 1.825206e-01, 1.0, 0.12936892834839722, 0.24038109688400739},                    // all
        {200, 130, 6.647727e-01, 0.65376360154877674, 0.5795493775220064, 0.71592932967705828},    // marks
        {300, 299, 9.911699e-01, 0.53105073870266778, 0.98156874795193211, 0.9999156108676822},    // temperature2
        {3493, 3476, 9.918521e-01, 0.029749377382637087, 0.9922190590565774, 0.99716238612995035}, // temperature2
        {3493, 625, 1.826223e-01, 0.58412329120439845, 0.1663478873152862, 0.19205044632435488},   // all
        {3493, 1734, 5.000000e-01, 0.68468952833562373, 0.47970624729683858, 0.51314257682240195}, // blue
        {10, 5, 0.5, 1.0, 0.18708602844739853, 0.81291397155260147},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.n << ' ' << c.k << ' ' << c.t);
        const double p = BinomialTwoSidedP(c.n, c.k, c.t);
        EXPECT_NEAR(p, static_cast<double>(SummedTwoSidedP(c.n, c.k, c.t)), 1e-9 * p + 1e-300);
        EXPECT_NEAR(p, c.p, 1e-9 * c.p + 1e-300);
        const ShareInterval ci = ClopperPearson(c.n, c.k);
        EXPECT_NEAR(ci.low, c.low, 1e-10 * c.low);
        EXPECT_NEAR(ci.high, c.high, 1e-10 * c.high);
        if (c.k > 0) { // P(X >= k | low) = 0.025
            const auto chance = BinomialChances(c.n, ci.low);
            long double tail = 0;
            for (int i = c.k; i <= c.n; ++i)
                tail += chance[i];
            EXPECT_NEAR(static_cast<double>(tail), 0.025, 1e-9);
        }
        if (c.k < c.n) { // P(X <= k | high) = 0.025
            const auto chance = BinomialChances(c.n, ci.high);
            long double tail = 0;
            for (int i = 0; i <= c.k; ++i)
                tail += chance[i];
            EXPECT_NEAR(static_cast<double>(tail), 0.025, 1e-9);
        }
    }
}
