/*
 * Counts exactly how many tickets each filter test keeps, without walking the tickets, and judges
 * from replayed draws whether a test kept the real draw more often than a blind filter of the same
 * size would. TicketsKeptByEachTest builds a count of front sets for each total with FrontTotals
 * or SpanTotals and adds up the totals a test allows; marks and zones get their own combinatorial
 * counts. MeasureEfficiency turns one test's per-draw figures into shares, ratios and
 * Poisson-binomial tails. BacktestEfficiency runs it for every test and for all tests together,
 * then CorrectForManyTests adjusts the judged ones and rewrites their verdicts.
 */
#include "FilterEfficiency.h"

#include "ManyTests.h"
#include "PoissonBinomial.h"
#include "WindowScores.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

namespace cq {

namespace {

constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

// Out-of-range arguments give 0, so a caller asking for more "√" numbers than places simply counts
// no sets.
std::int64_t Choose(int n, int k)
{
    if (k < 0 || n < 0 || k > n)
        return 0;
    std::int64_t r = 1;
    // Each partial product is a binomial coefficient, so the division is exact: Choose(5, 2) goes
    // 1·4/1 = 4, then 4·5/2 = 10.
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

// How many sets of the game's fronts make each total of value(n) over them.
constexpr int MaxTotal = 255;
using Totals = std::array<std::int64_t, MaxTotal + 1>;

// A 0/1 knapsack over the numbers 1..frontMax: ways[j][s] counts the sets of j distinct numbers
// whose values add to s.
template <typename Value>
Totals FrontTotals(const GameShape& shape, Value value)
{
    std::vector<Totals> ways(static_cast<std::size_t>(shape.frontCount) + 1);
    ways[0][0] = 1;
    int reached = 0; // no total above the values so far added up
    for (int n = 1; n <= shape.frontMax; ++n) {
        // Values are clamped into 0..MaxTotal so every total fits the array; a 双色球 sum reaches at
        // most 28+…+33 = 183.
        const int v = std::clamp(static_cast<int>(value(n)), 0, MaxTotal);
        reached = std::min(MaxTotal, reached + v);
        // j runs downward so ways[j - 1] still lacks the current number, which keeps each number
        // in a set at most once.
        for (int j = shape.frontCount; j >= 1; --j)
            for (int s = reached; s >= v; --s)
                ways[j][s] += ways[j - 1][s - v];
    }
    return ways[static_cast<std::size_t>(shape.frontCount)];
}

// The sets of fronts by span: the smallest front lo and the largest lo +
// span, the others among the span − 1 between.
Totals SpanTotals(const GameShape& shape)
{
    Totals t{};
    // The span runs from frontCount − 1, when the fronts are consecutive, to frontMax − 1. The
    // smallest front can be any of frontMax − span values. For 双色球 with span 5 that gives 28 ·
    // Choose(4, 4) = 28 sets.
    for (int span = shape.frontCount - 1; span < shape.frontMax; ++span)
        t[span] = (shape.frontMax - span) * Choose(span - 1, shape.frontCount - 2);
    return t;
}

// Adds up the front sets whose total lies in a selected band of the kind.
std::int64_t KeptFrontSets(const ParamRangeTable& table, int kind, const Totals& totals)
{
    std::int64_t kept = 0;
    for (int v = 0; v <= MaxTotal; ++v)
        if (totals[v] != 0 && InRange(table, kind, v))
            kept += totals[v];
    return kept;
}

// The sets of k numbers of 1..top that hold every "√" one and no "×" one.
std::int64_t SetsPassingMarks(const NumberMarks& marks, int first, int top, int k)
{
    // The "√" numbers are forced in and the "×" ones taken out, so the rest of the set is chosen
    // from what is left. With 33 reds, 2 "√" and 3 "×" that is Choose(28, 4). More "√" than k
    // makes the second argument negative, and the count is 0.
    int must = 0, excluded = 0;
    for (int n = 1; n <= top; ++n) {
        must += marks.number[first + n - 1].option == MarkMust ? 1 : 0;
        excluded += marks.number[first + n - 1].option == MarkExclude ? 1 : 0;
    }
    return Choose(top - must - excluded, k - must);
}

std::int64_t TicketsPassingMarks(const NumberMarks& marks, const GameShape& shape)
{
    // Fronts and backs are chosen independently, so the two counts multiply.
    return SetsPassingMarks(marks, 1, shape.frontMax, shape.frontCount) *
           SetsPassingMarks(marks, shape.backPosition(1), shape.backMax, shape.backCount);
}

// The numbers fall into classes (no enabled zone, or one of the enabled
// zones); a ticket passes when each enabled zone holds an allowed count of its
// numbers. For each way of spreading the backs over the classes, the ways to
// pick the fronts are the coefficient of x^frontCount in the product over the
// classes of the ways to pick k fronts of the class, k kept only where the
// zone's count with its backs is allowed.
std::int64_t TicketsPassingZones(const NumberMarks& marks, const ZoneSettings& zones, const GameShape& shape)
{
    // Class 0 gathers the numbers whose letter is missing or whose zone is disabled, because
    // indexOfZone stays 0 for those zones. Enabled zones are numbered 1..enabled in letter order.
    std::array<int, ZoneCount + 1> indexOfZone{};
    std::array<std::uint16_t, ZoneCount + 1> countOk{}; // by index, bit c: a count of c is allowed
    int enabled = 0;
    for (int z = 1; z <= ZoneCount; ++z) {
        const Zone& zone = zones.zone[z];
        if (!zone.enabled)
            continue;
        indexOfZone[z] = ++enabled;
        for (int c = 0; c <= shape.columns(); ++c)
            for (int s = 1; s <= 10; ++s) // only the first ten slots count
                if (zone.slot[s].selected && zone.slot[s].low <= c && c <= zone.slot[s].high)
                    countOk[enabled] |= static_cast<std::uint16_t>(1u << c);
    }
    // With no zone enabled the count is 0, the same as PassZonesOf returning false for every
    // ticket.
    if (enabled == 0)
        return 0;
    std::array<int, ZoneCount + 1> fronts{}, backs{};
    for (int n = 1; n <= shape.frontMax; ++n)
        ++fronts[indexOfZone[ZoneOfLetter(marks.number[n].zone)]];
    for (int b = 1; b <= shape.backMax; ++b)
        ++backs[indexOfZone[ZoneOfLetter(marks.number[shape.backPosition(b)].zone)]];

    const std::size_t width = static_cast<std::size_t>(shape.frontCount) + 1;
    // Multiplies the class polynomials, keeping only terms up to x^frontCount (width
    // coefficients). Class 0 allows any count, and a zone's k fronts are kept only if k plus the
    // backs placed in it is an allowed count.
    const auto frontWays = [&](const std::array<int, ZoneCount + 1>& backsIn) {
        std::vector<std::int64_t> ways(width, 0);
        ways[0] = 1;
        for (int c = 0; c <= enabled; ++c) {
            std::vector<std::int64_t> term(width, 0);
            for (int k = 0; k <= std::min(shape.frontCount, fronts[c]); ++k)
                if (c == 0 || (countOk[c] >> (k + backsIn[c]) & 1u))
                    term[k] = Choose(fronts[c], k);
            std::vector<std::int64_t> product(width, 0);
            for (std::size_t i = 0; i < width; ++i)
                for (std::size_t k = 0; i + k < width; ++k)
                    product[i + k] += ways[i] * term[k];
            ways = product;
        }
        return ways[width - 1];
    };
    // Every spread of the backs over the classes, with the ways to choose them.
    std::array<int, ZoneCount + 1> backsIn{};
    std::int64_t tickets = 0;
    // Recursively gives each class k of the remaining backs, weighting by Choose(backs[c], k). A
    // full spread counts only when every back has been placed.
    const auto spread = [&](auto&& self, int c, int left, std::int64_t ways) -> void {
        if (c > enabled) {
            if (left == 0)
                tickets += ways * frontWays(backsIn);
            return;
        }
        for (int k = 0; k <= left; ++k) {
            if (const std::int64_t w = Choose(backs[c], k); w > 0) {
                backsIn[c] = k;
                self(self, c + 1, left - k, ways * w);
            }
        }
        // Resets the slot so a later spread does not see this class's last choice.
        backsIn[c] = 0;
    };
    spread(spread, 0, shape.backCount, 1);
    return tickets;
}

double LogChoose(std::int32_t n, std::int32_t k)
{
    // Works through log-gamma so large n never overflows the way a direct factorial would.
    return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0);
}

// The continued fraction of the incomplete beta function (modified Lentz).
double BetaFraction(double x, double a, double b)
{
    // Tiny replaces near-zero denominators so no division by zero happens. The loop stops once a
    // step changes h by less than 1e-16 relative, or after 100000 rounds.
    constexpr double Tiny = 1e-300, Epsilon = 1e-16;
    const double qab = a + b, qap = a + 1, qam = a - 1;
    const auto guard = [](double v) { return std::fabs(v) < Tiny ? Tiny : v; };
    double c = 1, d = 1 / guard(1 - qab * x / qap), h = d;
    for (int m = 1; m <= 100000; ++m) {
        const double m2 = 2.0 * m;
        double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1 / guard(1 + aa * d);
        c = guard(1 + aa / c);
        h *= d * c;
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1 / guard(1 + aa * d);
        c = guard(1 + aa / c);
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1) < Epsilon)
            break;
    }
    return h;
}

} // namespace

std::array<std::int64_t, BacktestTestCount> TicketsKeptByEachTest(const FilterSettings& settings,
                                                                  const HistoryWindow& window, const GameShape& shape)
{
    // Using n & 1 as the value makes a set's total its count of odd fronts.
    const Totals sums = FrontTotals(shape, [](int n) { return n; });
    const Totals spans = SpanTotals(shape);
    const Totals odds = FrontTotals(shape, [](int n) { return n & 1; });
    const WindowScores scores(window, shape.frontCount);
    const ParamRangeTable& t = settings.params;

    std::array<std::int64_t, BacktestTestCount> kept{};
    kept[TestSum] = KeptFrontSets(t, KindSum, sums);
    kept[TestSpan] = KeptFrontSets(t, KindSpan, spans);
    kept[TestOdd] = KeptFrontSets(t, KindOdd, odds);
    kept[TestDiagonals] =
        KeptFrontSets(t, KindDiagonal, FrontTotals(shape, [&](int n) { return scores.of(n).diagonal; }));
    kept[TestRepeats] = KeptFrontSets(t, KindRepeat, FrontTotals(shape, [&](int n) { return scores.of(n).repeat; }));
    kept[TestTemperatureI] =
        KeptFrontSets(t, KindTemperatureI, FrontTotals(shape, [&](int n) { return scores.of(n).temperatureI; }));
    kept[TestTemperatureII] =
        KeptFrontSets(t, KindTemperatureII, FrontTotals(shape, [&](int n) { return scores.of(n).temperatureII; }));
    // These tests look at the fronts alone, so every choice of backs is kept with each front set.
    for (int test = TestSum; test <= TestTemperatureII; ++test)
        kept[test] *= Choose(shape.backMax, shape.backCount); // any backs
    int backs = 0;
    for (int b = 1; b <= shape.backMax; ++b)
        backs += BlueInRange(t, b) ? 1 : 0;
    // The blue test keeps every front set, and only backs drawn from the numbers in a selected
    // band.
    kept[TestBlue] = Choose(shape.frontMax, shape.frontCount) * Choose(backs, shape.backCount);
    kept[TestMarks] = TicketsPassingMarks(settings.marks, shape);
    kept[TestZones] = TicketsPassingZones(settings.marks, settings.zones, shape);
    return kept;
}

double BinomialTwoSidedP(std::int32_t n, std::int32_t k, double p)
{
    if (k < 0 || k > n)
        return 0;
    if (n == 0)
        return 1;
    // A chance of 0 or 1 makes a single outcome certain, and its logarithm would be infinite.
    if (p <= 0)
        return k == 0 ? 1 : 0;
    if (p >= 1)
        return k == n ? 1 : 0;
    const double logP = std::log(p), logQ = std::log1p(-p);
    const auto logChance = [&](std::int32_t i) { return LogChoose(n, i) + i * logP + (n - i) * logQ; };
    // Outcomes as likely as k within the tolerance count as no more likely.
    const double limit = logChance(k) + std::log1p(1e-7);
    // The largest kept term is factored out before exponentiating, so the sum does not underflow.
    // For n = 2, p = 0.5 and k = 0, the outcomes 0 and 2 (0.25 each) are kept and 1 (0.5) is not,
    // which gives 0.5.
    double largest = -std::numeric_limits<double>::infinity();
    for (std::int32_t i = 0; i <= n; ++i)
        if (const double l = logChance(i); l <= limit)
            largest = std::max(largest, l);
    double sum = 0;
    for (std::int32_t i = 0; i <= n; ++i)
        if (const double l = logChance(i); l <= limit)
            sum += std::exp(l - largest);
    // Clamped because the tolerance can admit terms that push the sum a little over 1.
    return std::min(1.0, std::exp(largest + std::log(sum)));
}

double RegularizedBeta(double x, double a, double b)
{
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    // front is x^a (1 − x)^b / B(a, b), computed in logs.
    const double front =
        std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log1p(-x));
    // The continued fraction converges quickly below (a + 1)/(a + b + 2). Above that point the
    // symmetry I_x(a, b) = 1 − I_{1−x}(b, a) is used instead.
    if (x < (a + 1) / (a + b + 2))
        return front * BetaFraction(x, a, b) / a;
    return 1 - front * BetaFraction(1 - x, b, a) / b;
}

double InverseRegularizedBeta(double y, double a, double b)
{
    if (y <= 0)
        return 0;
    if (y >= 1)
        return 1;
    // I_x(a, b) grows with x: halve the bracket until it is as narrow as a
    // double can tell, also near 0.
    double lo = 0, hi = 1;
    // Bisection stops after 2000 rounds, or once the width is within 4 ulps of hi, or when the
    // midpoint can no longer split the bracket.
    for (int i = 0; i < 2000 && hi - lo > 4 * DBL_EPSILON * hi; ++i) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi)
            break;
        (RegularizedBeta(mid, a, b) < y ? lo : hi) = mid;
    }
    return lo + (hi - lo) / 2;
}

ShareInterval ClopperPearson(std::int32_t n, std::int32_t k, double confidence)
{
    ShareInterval interval;
    // Bad counts return the default interval 0..1.
    if (n <= 0 || k < 0 || k > n)
        return interval;
    // A confidence of 0.95 leaves 0.025 outside each end. An end at k = 0 or k = n is fixed at 0
    // or 1, because the beta parameter there would be 0.
    const double tail = (1 - confidence) / 2;
    interval.low = k == 0 ? 0.0 : InverseRegularizedBeta(tail, k, n - k + 1.0);
    interval.high = k == n ? 1.0 : InverseRegularizedBeta(1 - tail, k + 1.0, n - k);
    return interval;
}

FilterEfficiency MeasureEfficiency(std::span<const EfficiencyDraw> draws, const GameShape& shape)
{
    const std::int64_t space = TicketSpace(shape);
    FilterEfficiency e;
    std::vector<TrialChance> trials;
    std::vector<long double> shares;
    std::int64_t tickets = 0;
    for (const EfficiencyDraw& d : draws) {
        // A draw whose every ticket or none was kept, or measured against a
        // short history, says nothing about the test.
        if (d.tickets <= 0 || d.tickets >= space || !d.fullWindow) {
            ++e.leftOut;
            continue;
        }
        ++e.draws;
        e.keptDraws += d.kept ? 1 : 0;
        tickets += d.tickets;
        const long double all = static_cast<long double>(space);
        // The share is worked out in long double before narrowing. Each trial holds the chance
        // that the draw is kept and the chance that it is not.
        trials.push_back({static_cast<double>(d.tickets / all), static_cast<double>((space - d.tickets) / all)});
        shares.push_back(d.tickets / all);
    }
    if (e.draws == 0) {
        e.ticketShare = e.drawShare = e.ratio = e.low = e.high = e.largestRatio = NotANumber;
        return e;
    }
    // space is the same for every draw, so this is the mean share. For example, 100 draws at half
    // the tickets with 60 kept give t = 0.5, ratio 1.2 and largestRatio 2.
    const long double share =
        static_cast<long double>(tickets) / (static_cast<long double>(e.draws) * static_cast<long double>(space));
    e.ticketShare = static_cast<double>(share);
    e.drawShare = static_cast<double>(e.keptDraws) / e.draws;
    e.ratio = static_cast<double>(static_cast<long double>(e.keptDraws) / e.draws / share);
    e.largestRatio = static_cast<double>(1 / share);
    const SumTails tails = PoissonBinomialTails(trials, e.keptDraws);
    e.pBetter = tails.atLeast;
    // The two-sided p doubles the smaller tail and is capped at 1.
    e.p = std::min(1.0, 2 * std::min(tails.atLeast, tails.atMost));
    e.pCorrected = e.pBetter;
    const RatioBounds bounds = InvertPoissonBinomial(shares, e.keptDraws, EfficiencyIntervalTail);
    e.low = bounds.low;
    e.high = bounds.high;
    // The size check comes first: a test too large to show anything gets NearlyEverything whatever
    // its p.
    e.verdict = e.largestRatio < LeastRatioWorthTesting ? EfficiencyVerdict::NearlyEverything
                : e.pBetter < EfficiencySignificance    ? EfficiencyVerdict::Better
                                                        : EfficiencyVerdict::NoEvidence;
    return e;
}

int CorrectForManyTests(std::span<FilterEfficiency> run)
{
    std::vector<FilterEfficiency*> family;
    std::vector<double> p;
    for (FilterEfficiency& e : run) {
        if (e.verdict == EfficiencyVerdict::NotTested || e.verdict == EfficiencyVerdict::NearlyEverything)
            continue; // whether a test is judged hangs on its shares alone, never on the draws it kept
        family.push_back(&e);
        p.push_back(e.pBetter);
    }
    // Holm's adjustment runs over pBetter in the order collected. Each adjusted value replaces
    // pCorrected and decides the verdict again.
    const std::vector<double> adjusted = HolmAdjusted(p);
    for (std::size_t i = 0; i < family.size(); ++i) {
        family[i]->pCorrected = adjusted[i];
        family[i]->verdict =
            adjusted[i] < EfficiencySignificance ? EfficiencyVerdict::Better : EfficiencyVerdict::NoEvidence;
    }
    return static_cast<int>(family.size());
}

EfficiencyFigures BacktestEfficiency(std::span<const BacktestDraw> draws, const GameShape& shape)
{
    EfficiencyFigures result;
    std::vector<EfficiencyDraw> seen(draws.size());
    // The loop runs one past the last test: index EfficiencyOfAll measures the search's own
    // tickets, kept when no test rejected the draw. Test t uses its own kept count and bit t of
    // rejectedBy.
    for (int t = 0; t <= BacktestTestCount; ++t) {
        for (std::size_t i = 0; i < draws.size(); ++i) {
            const BacktestDraw& d = draws[i];
            seen[i] = t == EfficiencyOfAll ? EfficiencyDraw{d.tickets, d.rejectedBy == 0, d.fullWindow}
                                           : EfficiencyDraw{d.keptByTest[static_cast<std::size_t>(t)],
                                                            (d.rejectedBy >> t & 1) == 0, d.fullWindow};
        }
        result[static_cast<std::size_t>(t)] = MeasureEfficiency(seen, shape);
    }
    // The correction covers every entry, the combined one included, and overwrites the single-test
    // verdicts.
    CorrectForManyTests(result);
    return result;
}

int JudgedTests(const EfficiencyFigures& figures)
{
    // Only tests with a verdict, which are exactly those left in CorrectForManyTests's family.
    return static_cast<int>(std::count_if(figures.begin(), figures.end(), [](const FilterEfficiency& e) {
        return e.verdict == EfficiencyVerdict::Better || e.verdict == EfficiencyVerdict::NoEvidence;
    }));
}

const char* EfficiencyVerdictText(EfficiencyVerdict verdict)
{
    switch (verdict) {
    case EfficiencyVerdict::Better: return "比随机删去同样多的注数更常保留开奖号码：不太可能只是运气（校正后）";
    case EfficiencyVerdict::NoEvidence: return "看不出比随机删去同样多的注数更好";
    case EfficiencyVerdict::NearlyEverything: return "保留几乎全部注数，无法显示更好";
    // NotTested leaves the switch and shares the fallback text with any value outside the enum.
    case EfficiencyVerdict::NotTested: break;
    }
    return "没有可以检验的期";
}

} // namespace cq
