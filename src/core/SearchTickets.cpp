#include "SearchTickets.h"

#include "TicketBatch.h"
#include "WindowScores.h"

#include <algorithm>
#include <array>
#include <bit>

namespace cq {

namespace {

// The six red-derived counts of a partial combination, packed one per byte so
// that adding a number is one addition: sum, odd, diagonals, repeats,
// temperature I, temperature II. No lane can overflow (the largest, the sum,
// stays below 184).
using Packed = std::uint64_t;
constexpr int SumShift = 0, OddShift = 8, DiagShift = 16, RepShift = 24, TempIShift = 32,
              TempIIShift = 40;

constexpr int lane(Packed p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// Everything the walk needs, reduced from the settings and the window once.
struct SearchTables {
    std::array<Packed, 34> packed{};
    std::uint64_t excluded = 0; // reds marked "×", bit n for red n
    std::uint64_t mustReds = 0; // reds marked "√"
    std::array<bool, 256> sumOk{};
    std::array<int, 257> sumAllowedBelow{}; // allowed sums < x, for interval tests
    std::array<bool, 64> spanOk{};
    std::array<bool, 7 * 7 * 7> oddDiagRepOk{};
    std::array<bool, 31 * 61> temperatureOk{};
    std::array<bool, 17> blueOk{};     // in range and not marked "×"
    std::array<bool, 17> blueMarkOk{}; // the blue part of the mark test
    std::array<int, 17> blueZone{};    // zone 1..10 of each blue, 0 for none
    std::array<std::uint64_t, ZoneCount> zoneReds{}; // enabled zones only
    std::array<std::uint16_t, ZoneCount> zoneCountOk{};
    std::array<int, ZoneCount> zoneId{};
    int zoneCount = 0;

    SearchTables(const FilterSettings& s, const HistoryWindow& w)
    {
        const ParamRangeTable& t = s.params;
        const WindowScores scores(w);
        for (int n = 1; n <= 33; ++n) {
            const NumberScore sc = scores.of(n);
            packed[n] = Packed(n) << SumShift | Packed(n & 1) << OddShift
                | Packed(sc.diagonal) << DiagShift | Packed(sc.repeat) << RepShift
                | Packed(sc.temperatureI) << TempIShift | Packed(sc.temperatureII) << TempIIShift;
            if (s.marks.number[n].option == MarkExclude)
                excluded |= std::uint64_t{1} << n;
            if (s.marks.number[n].option == MarkMust)
                mustReds |= std::uint64_t{1} << n;
        }
        for (int v = 0; v < 256; ++v) {
            sumOk[v] = InRange(t, KindSum, v);
            sumAllowedBelow[v + 1] = sumAllowedBelow[v] + (sumOk[v] ? 1 : 0);
        }
        for (int v = 0; v < 64; ++v)
            spanOk[v] = InRange(t, KindSpan, v);
        for (int o = 0; o <= 6; ++o)
            for (int d = 0; d <= 6; ++d)
                for (int r = 0; r <= 6; ++r)
                    oddDiagRepOk[(o * 7 + d) * 7 + r] = InRange(t, KindOdd, o)
                        && InRange(t, KindDiagonal, d) && InRange(t, KindRepeat, r);
        for (int a = 0; a <= 30; ++a)
            for (int b = 0; b <= 60; ++b)
                temperatureOk[a * 61 + b] =
                    InRange(t, KindTemperatureI, a) && InRange(t, KindTemperatureII, b);
        for (int b = 1; b <= 16; ++b) {
            blueOk[b] = BlueInRange(t, b) && s.marks.number[b + 33].option != MarkExclude;
            bool ok = true;
            for (int i = 34; i <= NumberCount; ++i) {
                const char32_t option = s.marks.number[i].option;
                if ((option == MarkMust && i != b + 33) || (option == MarkExclude && i == b + 33))
                    ok = false;
            }
            blueMarkOk[b] = ok;
            blueZone[b] = ZoneOfLetter(s.marks.number[b + 33].zone);
        }
        for (int z = 1; z <= ZoneCount; ++z) {
            const Zone& zone = s.zones.zone[z];
            if (!zone.enabled)
                continue;
            std::uint64_t reds = 0;
            for (int n = 1; n <= 33; ++n)
                if (ZoneOfLetter(s.marks.number[n].zone) == z)
                    reds |= std::uint64_t{1} << n;
            std::uint16_t ok = 0;
            for (int c = 0; c <= 7; ++c)
                for (int sl = 1; sl <= 10; ++sl) // only the first ten slots count
                    if (zone.slot[sl].selected && zone.slot[sl].low <= c && c <= zone.slot[sl].high)
                        ok |= std::uint16_t(1u << c);
            zoneReds[zoneCount] = reds;
            zoneCountOk[zoneCount] = ok;
            zoneId[zoneCount] = z;
            ++zoneCount;
        }
    }

    // Some allowed sum lies in [lo, hi].
    bool sumPossible(int lo, int hi) const
    {
        lo = std::max(lo, 0);
        hi = std::min(hi, 255);
        return lo <= hi && sumAllowedBelow[hi + 1] - sumAllowedBelow[lo] > 0;
    }

    bool passesParameters(Packed p, int span) const
    {
        return sumOk[lane(p, SumShift)] && spanOk[span]
            && oddDiagRepOk[(lane(p, OddShift) * 7 + lane(p, DiagShift)) * 7 + lane(p, RepShift)]
            && temperatureOk[lane(p, TempIShift) * 61 + lane(p, TempIIShift)];
    }
};

// Sum of the r numbers following x, and of the r numbers up to top: the least
// and the most that r more ascending reds can add.
constexpr int leastAfter(int x, int r) { return r * x + r * (r + 1) / 2; }
constexpr int mostUpTo(int top, int r) { return r * top - r * (r - 1) / 2; }

constexpr std::int64_t PollEvery = 1 << 17; // candidates between two polls


// Walks every six-red combination the filters let reach the blue steps, in
// ascending order: numbers marked "×" are never placed, the span bounds cut
// every loop, the sum bounds cut whole branches that cannot reach an allowed
// sum, and the seven parameter tests run once per six reds. leaf(ticket, reds)
// is called for each combination that passes them (ticket[1..6] filled, reds
// the bit set of the six); afterRed4(firstRed) after every red-4 step. Either
// returning false ends the walk. work grows by the red-6 candidates tried;
// beforeRed6(reds5) is told the first five reds before their red-6 loop.
template <typename Leaf, typename AfterRed4, typename BeforeRed6>
void WalkSixReds(const SearchTables& T, int f, int g, std::int64_t& work, Leaf&& leaf, AfterRed4&& afterRed4,
                 BeforeRed6&& beforeRed6)
{
    auto excluded = [&](int n) { return (T.excluded >> n) & 1; };
    Combination ticket{};
    const int lastFirst = std::min(33 - g, 33); // a first red above 33 has no red-4 step
    for (int i = 1; i <= lastFirst; ++i) {
        const int top = std::min(i + f, 33);
        if (excluded(i))
            continue;
        const Packed p1 = T.packed[i];
        for (int j = i + 1; j <= top - 4; ++j) {
            if (excluded(j))
                continue;
            const Packed p2 = p1 + T.packed[j];
            const int s2 = i + j;
            if (!T.sumPossible(s2 + leastAfter(j, 4), s2 + mostUpTo(top, 4)))
                continue; // no red-4 step below here can keep a ticket
            for (int k = j + 1; k <= top - 3; ++k) {
                if (excluded(k))
                    continue;
                const Packed p3 = p2 + T.packed[k];
                const int s3 = s2 + k;
                if (!T.sumPossible(s3 + leastAfter(k, 3), s3 + mostUpTo(top, 3)))
                    continue;
                for (int l = k + 1; l <= top - 2; ++l) {
                    const int s4 = s3 + l;
                    if (!excluded(l) && T.sumPossible(s4 + leastAfter(l, 2), s4 + mostUpTo(top, 2))) {
                        const Packed p4 = p3 + T.packed[l];
                        const std::uint64_t reds4 = std::uint64_t{1} << i | std::uint64_t{1} << j
                            | std::uint64_t{1} << k | std::uint64_t{1} << l;
                        for (int m = l + 1; m <= top - 1; ++m) {
                            if (excluded(m))
                                continue;
                            const Packed p5 = p4 + T.packed[m];
                            const int s5 = s4 + m;
                            const int firstV = std::max(m + 1, i + g);
                            if (firstV > top || !T.sumPossible(s5 + firstV, s5 + top))
                                continue;
                            const std::uint64_t reds5 = reds4 | std::uint64_t{1} << m;
                            work += top - firstV + 1;
                            beforeRed6(reds5);
                            for (int v = firstV; v <= top; ++v) {
                                if (excluded(v) || !T.passesParameters(p5 + T.packed[v], v - i))
                                    continue;
                                ticket[1] = static_cast<std::int16_t>(i);
                                ticket[2] = static_cast<std::int16_t>(j);
                                ticket[3] = static_cast<std::int16_t>(k);
                                ticket[4] = static_cast<std::int16_t>(l);
                                ticket[5] = static_cast<std::int16_t>(m);
                                ticket[6] = static_cast<std::int16_t>(v);
                                if (!leaf(ticket, reds5 | std::uint64_t{1} << v, v))
                                    return;
                            }
                        }
                    }
                    if (!afterRed4(i))
                        return;
                }
            }
        }
    }
}

} // namespace

SearchResult SearchTickets(const FilterSettings& settings, const HistoryWindow& window,
                           const TicketSink& sink, const GenerationPoll& poll)
{
    const SearchTables T(settings, window);
    const int f = RangeMax(settings.params, KindSpan);
    const int g = RangeMin(settings.params, KindSpan);

    TicketBatch batch(sink);
    SearchResult result;
    std::int32_t accepted = 0;
    bool stopRequested = false;
    std::int64_t work = 0;

    // Returns false when the run must end: the limit was passed.
    auto afterRed4Step = [&](int firstRed) {
        result.shownCount = accepted;
        if (accepted > SearchTicketLimit) {
            result.outcome = SearchOutcome::LimitReached;
            return false;
        }
        if (work >= PollEvery) {
            work = 0;
            batch.flush();
            if (poll && poll({accepted, batch.written(), firstRed}))
                stopRequested = true;
        }
        return true;
    };

    // Returns false when a noticed stop ends the run.
    auto blueSteps = [&](Combination& ticket, std::uint64_t reds, int) {
        if (stopRequested) {
            result.outcome = SearchOutcome::Stopped;
            return false;
        }
        work += 16;
        if ((reds & T.mustReds) != T.mustReds)
            return true;
        std::array<int, ZoneCount> redsInZone{};
        for (int z = 0; z < T.zoneCount; ++z)
            redsInZone[z] = std::popcount(reds & T.zoneReds[z]);
        for (int b = 1; b <= 16; ++b) {
            if (!T.blueOk[b] || !T.blueMarkOk[b])
                continue;
            bool zonesOk = T.zoneCount > 0;
            for (int z = 0; z < T.zoneCount && zonesOk; ++z) {
                const int count = redsInZone[z] + (T.blueZone[b] == T.zoneId[z] ? 1 : 0);
                zonesOk = (T.zoneCountOk[z] >> count) & 1;
            }
            if (zonesOk) {
                ticket[7] = static_cast<std::int16_t>(b);
                batch.push(ticket);
                ++accepted;
            }
        }
        return true;
    };

    WalkSixReds(T, f, g, work, blueSteps, afterRed4Step, [](std::uint64_t) {});
    batch.flush();
    result.written = batch.written();
    return result;
}

} // namespace cq
