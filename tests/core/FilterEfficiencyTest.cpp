#include "core/FilterEfficiency.h"
#include "HistoryFixture.h"
#include "RandomSettings.h"
#include "core/ManyTests.h"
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

// Backtests made by hand whose figures follow in closed form.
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

    // Keeping every ticket, every draw is kept: nothing to test.
    const FilterEfficiency& everything = e[TestSum];
    EXPECT_EQ(everything.draws, 0);
    EXPECT_EQ(everything.leftOut, n);
    EXPECT_TRUE(std::isnan(everything.ratio) && std::isnan(everything.low) && std::isnan(everything.high));
    EXPECT_EQ(everything.verdict, EfficiencyVerdict::NotTested);

    // Keeping only the real draw every time: P(all kept) = t^n, about 1e-290,
    // and the low end where (r t)^n = 0.05.
    const FilterEfficiency& onlyTheDraw = e[TestSpan];
    EXPECT_EQ(onlyTheDraw.keptDraws, n);
    EXPECT_DOUBLE_EQ(onlyTheDraw.ticketShare, 1.0 / TicketSpaceSize);
    EXPECT_DOUBLE_EQ(onlyTheDraw.ratio, static_cast<double>(TicketSpaceSize));
    EXPECT_DOUBLE_EQ(onlyTheDraw.largestRatio, static_cast<double>(TicketSpaceSize));
    EXPECT_NEAR(std::log(onlyTheDraw.pBetter), n * std::log(onlyTheDraw.ticketShare), 1e-9);
    EXPECT_NEAR(onlyTheDraw.low / TicketSpaceSize, std::pow(0.05, 1.0 / n), 1e-11);
    EXPECT_NEAR(onlyTheDraw.high / TicketSpaceSize, 1.0, 1e-12) << "at most every draw certain";
    EXPECT_EQ(onlyTheDraw.verdict, EfficiencyVerdict::Better);

    // Never kept with half the tickets (zones, and so all tests together):
    // no sign of better (P(X >= 0) = 1), though far from chance the other
    // way (twice 0.5^n); the high end where (1 - r/2)^n = 0.05.
    for (const int at : {static_cast<int>(TestZones), EfficiencyOfAll}) {
        const FilterEfficiency& never = e[at];
        EXPECT_EQ(never.keptDraws, 0) << at;
        EXPECT_DOUBLE_EQ(never.ratio, 0.0) << at;
        EXPECT_DOUBLE_EQ(never.low, 0.0) << at;
        EXPECT_NEAR(never.high, 2 * (1 - std::pow(0.05, 1.0 / n)), 1e-11) << at;
        EXPECT_DOUBLE_EQ(never.pBetter, 1.0) << at;
        EXPECT_NEAR(never.p, 2 * std::pow(0.5, n), 1e-9 * 2 * std::pow(0.5, n)) << at;
        EXPECT_EQ(never.verdict, EfficiencyVerdict::NoEvidence) << at;
    }

    // Every other draw with half the tickets: exactly as chance would;
    // P(X >= 20) = (1 + P(X = 20)) / 2 for X ~ B(40, 1/2).
    const FilterEfficiency& chance = e[TestOdd];
    EXPECT_EQ(chance.keptDraws, n / 2);
    EXPECT_DOUBLE_EQ(chance.ratio, 1.0);
    const double middle = std::exp(std::lgamma(41.0) - 2 * std::lgamma(21.0) - n * std::log(2.0));
    EXPECT_NEAR(chance.pBetter, (1 + middle) / 2, 1e-12);
    EXPECT_DOUBLE_EQ(chance.p, 1.0);
    EXPECT_LT(chance.low, 1.0);
    EXPECT_GT(chance.high, 1.0);
    EXPECT_EQ(chance.verdict, EfficiencyVerdict::NoEvidence);

    // No draws at all: no ratio and no verdict.
    const auto none = BacktestEfficiency({});
    EXPECT_TRUE(std::isnan(none[TestSum].ratio));
    EXPECT_DOUBLE_EQ(none[TestSum].p, 1.0);
    EXPECT_EQ(none[TestSum].verdict, EfficiencyVerdict::NotTested);
    EXPECT_EQ(JudgedTests(none), 0);
    EXPECT_STREQ(EfficiencyVerdictText(EfficiencyVerdict::NearlyEverything), "保留几乎全部注数，无法显示更好");
}

namespace {

// The replays of efficiency_reference.py, built by the same formulas.
std::vector<EfficiencyDraw> VaryingShares() // as a 温参II band gives, 0.18-0.32
{
    std::vector<EfficiencyDraw> d;
    for (int i = 0; i < 60; ++i)
        d.push_back({3200000 + 137777LL * ((i * 7) % 19), i % 3 != 1});
    return d;
}
std::vector<EfficiencyDraw> SmallShares() // as a 温参I band gives, 0.0004-0.045
{
    std::vector<EfficiencyDraw> d;
    for (int i = 0; i < 80; ++i)
        d.push_back({7100 + 9973LL * ((i * 11) % 79), i == 3 || i == 17 || i == 40 || i == 41 || i == 66});
    return d;
}
std::vector<EfficiencyDraw> NearlyAll() // one to five tickets thrown away, one draw rejected
{
    std::vector<EfficiencyDraw> d;
    for (int i = 0; i < 200; ++i)
        d.push_back({TicketSpaceSize - 1 - i % 5, i != 77});
    return d;
}

struct Reference {
    double pBetter, p, low, high;
};

void ExpectFigures(const FilterEfficiency& e, const Reference& r)
{
    EXPECT_NEAR(e.pBetter, r.pBetter, 1e-9 * r.pBetter);
    EXPECT_NEAR(e.p, r.p, 1e-9 * r.p);
    EXPECT_NEAR(e.low, r.low, 1e-9 * r.low);
    EXPECT_NEAR(e.high, r.high, 1e-9 * r.high);
}

} // namespace

// The exact test of draws with shares of their own, against
// tests/core/efficiency_reference.py: the tails as exact fractions (a
// Poisson-binomial by dynamic programming over Python's Fraction), the
// interval's ends by bisection in 60-digit decimal arithmetic. Draws of
// share 0 or 1 or with a short window change nothing and are counted.
TEST(BacktestEfficiency, PoissonBinomialTestAgainstExactFractions)
{
    const struct {
        const char* name;
        std::vector<EfficiencyDraw> draws;
        int kept;
        Reference reference;
        EfficiencyVerdict verdict;
    } cases[] = {
        {"varying",
         VaryingShares(),
         40,
         {9.63663239794525e-12, 1.92732647958905e-11, 2.224131934941189, 3.0532181813791657},
         EfficiencyVerdict::Better},
        {"small",
         SmallShares(),
         5,
         {0.03167733411653993, 0.06335466823307986, 1.13534037505218, 5.6785318990089255},
         EfficiencyVerdict::Better},
        // The binomial test would call this far worse (p 7e-5); it keeps so
        // much that it can show nothing.
        {"nearly all",
         NearlyAll(),
         199,
         {0.9999999994303346, 6.771479322213134e-05, 0.976501694876859, 0.9997437356592281},
         EfficiencyVerdict::NearlyEverything},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<EfficiencyDraw> draws = c.draws;
        const FilterEfficiency plain = MeasureEfficiency(draws);
        EXPECT_EQ(plain.draws, static_cast<int>(c.draws.size()));
        EXPECT_EQ(plain.keptDraws, c.kept);
        EXPECT_EQ(plain.leftOut, 0);
        ExpectFigures(plain, c.reference);
        EXPECT_EQ(plain.verdict, c.verdict);
        // Left out: no ticket, every ticket, a short window (kept or not).
        draws.insert(draws.begin(), {{0, false}, {TicketSpaceSize, true}, {TicketSpaceSize / 3, true, false}});
        draws.push_back({TicketSpaceSize / 2, false, false});
        const FilterEfficiency mixed = MeasureEfficiency(draws);
        EXPECT_EQ(mixed.draws, plain.draws);
        EXPECT_EQ(mixed.keptDraws, plain.keptDraws);
        EXPECT_EQ(mixed.leftOut, 4);
        EXPECT_DOUBLE_EQ(mixed.ticketShare, plain.ticketShare);
        ExpectFigures(mixed, c.reference);
    }
}

// Eleven tests of one run, raw and after Holm's correction, against
// efficiency_reference.py (exact tails, Holm written out there by hand):
// five come out below 0.05 alone, three survive the correction, one of them
// (zones … the fifth) by a hair.
TEST(BacktestEfficiency, HolmOverElevenTests)
{
    constexpr int n = 30;
    std::vector<BacktestDraw> draws(n);
    for (int i = 0; i < n; ++i) {
        for (int t = 0; t < BacktestTestCount; ++t) {
            draws[i].keptByTest[t] = TicketSpaceSize * (30 + 4 * t) * (48 + 4 * ((i * (t + 2)) % 7)) / 6000;
            if ((i * (t + 3)) % 10 >= 3 + t % 6)
                draws[i].rejectedBy |= static_cast<std::uint16_t>(1u << t);
        }
        draws[i].tickets = TicketSpaceSize * (1 + i % 4) / 1000;
    }
    const double raw[] = {0.556242379423217,    0.29301756642718435,   0.11732631874563171,  0.0339976636760464,
                          0.006467554079304152, 9.222315706457298e-06, 0.9975083056718627,   4.6360902124957585e-08,
                          0.9336133071287234,   0.8081472046699729,    5.453314129179571e-05};
    const double holm[] = {1.0,
                           1.0,
                           0.7039579124737902,
                           0.23798364573232478,
                           0.05174043263443322,
                           9.222315706457299e-05,
                           1.0,
                           5.099699233745335e-07,
                           1.0,
                           1.0,
                           0.0004907982716261614};
    const auto e = BacktestEfficiency(draws);
    EXPECT_EQ(JudgedTests(e), 11);
    int rawFindings = 0;
    for (int t = 0; t <= BacktestTestCount; ++t) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(e[t].pBetter, raw[t], 1e-9 * raw[t]);
        EXPECT_NEAR(e[t].pCorrected, holm[t], 1e-9 * holm[t]);
        EXPECT_EQ(e[t].verdict, holm[t] < 0.05 ? EfficiencyVerdict::Better : EfficiencyVerdict::NoEvidence);
        rawFindings += raw[t] < 0.05 ? 1 : 0;
    }
    EXPECT_EQ(rawFindings, 5);
    EXPECT_EQ(e[TestRepeats].verdict, EfficiencyVerdict::NoEvidence) << "raw 0.0065, corrected 0.052";
    EXPECT_DOUBLE_EQ(ExpectedFalseFindings(11, EfficiencySignificance), 0.55);

    // A test that keeps almost everything gives no verdict and leaves the
    // family: the others are corrected over ten.
    for (BacktestDraw& d : draws)
        d.keptByTest[TestSum] = TicketSpaceSize - 1000;
    const auto ten = BacktestEfficiency(draws);
    EXPECT_EQ(ten[TestSum].verdict, EfficiencyVerdict::NearlyEverything);
    EXPECT_EQ(JudgedTests(ten), 10);
    EXPECT_NEAR(ten[TestBlue].pCorrected, 10 * raw[TestBlue], 1e-9 * raw[TestBlue]) << "the smallest p, times ten";
}

// 998 of 1,000 kept at t = 0.9997: the interval turns round the same test as
// the p-values, so it leaves out 1 exactly when a one-sided p is below 0.05.
// Reference: efficiency_reference.py (the binomial sums as fractions, the
// ends by bisection at 60 digits).
TEST(BacktestEfficiency, IntervalAgreesWithTheTest)
{
    std::vector<EfficiencyDraw> draws(1000, {17715772, true});
    draws[10].kept = draws[500].kept = false;
    const FilterEfficiency e = MeasureEfficiency(draws);
    EXPECT_NEAR(e.ticketShare, 0.9997000184187337, 1e-15);
    EXPECT_NEAR(e.largestRatio, 1.0003000715972186, 1e-15);
    ExpectFigures(e, {0.9964096190189683, 0.07381775291672735, 0.9940159019153371, 0.9999444887954498});
    EXPECT_EQ(e.verdict, EfficiencyVerdict::NearlyEverything) << "no verdict, neither better nor worse";

    // With the same share every draw the interval is Clopper–Pearson's at
    // 90% divided by t, and on any replay the ends stand where the tests say.
    std::mt19937 rng(29);
    for (int run = 0; run < 40; ++run) {
        const int n = std::uniform_int_distribution<int>(1, 120)(rng);
        const bool same = run % 4 == 0;
        const std::int64_t base = std::uniform_int_distribution<std::int64_t>(1, TicketSpaceSize - 1)(rng);
        const double bias = std::uniform_real_distribution<double>(0.5, 2.0)(rng);
        std::vector<EfficiencyDraw> replay;
        for (int i = 0; i < n; ++i) {
            const std::int64_t tickets =
                same ? base : std::uniform_int_distribution<std::int64_t>(1, TicketSpaceSize - 1)(rng);
            const double share = static_cast<double>(tickets) / TicketSpaceSize;
            replay.push_back(
                {tickets, std::uniform_real_distribution<double>(0, 1)(rng) < std::min(1.0, bias * share)});
        }
        const FilterEfficiency f = MeasureEfficiency(replay);
        SCOPED_TRACE(::testing::Message() << "run " << run << ": " << f.keptDraws << " of " << n);
        // P(X >= k) + P(X <= k) >= 1: only one tail can be below one half.
        const double atMost = f.pBetter < 0.5 ? 1.0 : f.p / 2;
        EXPECT_EQ(f.low > 1, f.pBetter < EfficiencyIntervalTail);
        EXPECT_EQ(f.high < 1, atMost < EfficiencyIntervalTail);
        if (same) {
            const ShareInterval cp = ClopperPearson(n, f.keptDraws, EfficiencyConfidence);
            EXPECT_NEAR(f.low, cp.low / f.ticketShare, 1e-9 * f.high);
            EXPECT_NEAR(f.high, cp.high / f.ticketShare, 1e-9 * f.high);
        }
    }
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

// Settings chosen by looking at the earlier draws and judged on the ones held
// out: the verdict comes from the held-out draws alone, and the judged draws
// that had come out when the settings were last changed are counted.
TEST(BacktestEfficiency, HeldOutDrawsAloneAreJudged)
{
    // Draws 1001 … 1100, every test keeping a quarter of the tickets: the
    // first 80 all kept (as if tuned on them), the last 20 kept one in four.
    std::vector<BacktestDraw> draws;
    for (int i = 0; i < 100; ++i) {
        BacktestDraw d = Replayed(0, TicketSpaceSize / 4, TicketSpaceSize / 4);
        d.period = 1001 + i;
        if (i >= 80 && i % 4 != 0)
            d.rejectedBy = (1u << BacktestTestCount) - 1;
        draws.push_back(d);
    }
    EXPECT_EQ(BacktestEfficiency(draws)[TestSum].verdict, EfficiencyVerdict::Better) << "judged on the draws chosen by";

    const JudgedDraws held = DrawsToJudge(draws, 20, 1080);
    ASSERT_EQ(held.draws.size(), 20u);
    EXPECT_EQ(held.draws.front().period, 1081);
    EXPECT_EQ(held.seen, 0);
    const auto e = BacktestEfficiency(held.draws);
    for (int t = 0; t <= BacktestTestCount; ++t) {
        EXPECT_EQ(e[t].draws, 20) << t;
        EXPECT_EQ(e[t].keptDraws, 5) << t;
        EXPECT_DOUBLE_EQ(e[t].ratio, 1.0) << t;
        // P(X >= 5) for X ~ B(20, 1/4), as a sum of fractions in Python.
        EXPECT_NEAR(e[t].pBetter, 0.5851584974698198, 1e-12) << t;
        EXPECT_EQ(e[t].verdict, EfficiencyVerdict::NoEvidence) << t;
    }

    EXPECT_EQ(DrawsToJudge(draws, 20, 1090).seen, 10) << "held out, yet half of them seen";
    const JudgedDraws all = DrawsToJudge(draws, 0, 1100);
    EXPECT_EQ(all.draws.size(), 100u);
    EXPECT_EQ(all.seen, 100);
    EXPECT_EQ(DrawsToJudge(draws, 500, 0).draws.size(), 100u);
    EXPECT_EQ(DrawsToJudge({}, 5, 0).draws.size(), 0u);
}
