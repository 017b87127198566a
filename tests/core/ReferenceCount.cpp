// The counting pass as it was first written: the search's own walk with a
// zone test per ticket. Kept as the yardstick for the faster count.
#include "ReferenceCount.h"

#include "core/WindowScores.h"

#include <algorithm>
#include <array>
#include <bit>

namespace cq::reference {

namespace {

// The six red-derived counts of a partial combination, packed one per byte so
// that adding a number is one addition: sum, odd, diagonals, repeats,
// temperature I, temperature II. No lane can overflow (the largest, the sum,
// stays below 184).
using Packed = std::uint64_t;
constexpr int SumShift = 0, OddShift = 8, DiagShift = 16, RepShift = 24, TempIShift = 32, TempIIShift = 40;

constexpr int lane(Packed p, int shift)
{
    return static_cast<int>((p >> shift) & 0xFF);
}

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
    std::array<bool, 17> blueOk{};                   // in range and not marked "×"
    std::array<bool, 17> blueMarkOk{};               // the blue part of the mark test
    std::array<int, 17> blueZone{};                  // zone 1..10 of each blue, 0 for none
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
            packed[n] = Packed(n) << SumShift | Packed(n & 1) << OddShift | Packed(sc.diagonal) << DiagShift |
                        Packed(sc.repeat) << RepShift | Packed(sc.temperatureI) << TempIShift |
                        Packed(sc.temperatureII) << TempIIShift;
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
                    oddDiagRepOk[(o * 7 + d) * 7 + r] =
                        InRange(t, KindOdd, o) && InRange(t, KindDiagonal, d) && InRange(t, KindRepeat, r);
        for (int a = 0; a <= 30; ++a)
            for (int b = 0; b <= 60; ++b)
                temperatureOk[a * 61 + b] = InRange(t, KindTemperatureI, a) && InRange(t, KindTemperatureII, b);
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
        return sumOk[lane(p, SumShift)] && spanOk[span] &&
               oddDiagRepOk[(lane(p, OddShift) * 7 + lane(p, DiagShift)) * 7 + lane(p, RepShift)] &&
               temperatureOk[lane(p, TempIShift) * 61 + lane(p, TempIIShift)];
    }
};

// Sum of the r numbers following x, and of the r numbers up to top: the least
// and the most that r more ascending reds can add.
constexpr int leastAfter(int x, int r)
{
    return r * x + r * (r + 1) / 2;
}
constexpr int mostUpTo(int top, int r)
{
    return r * top - r * (r - 1) / 2;
}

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
                        const std::uint64_t reds4 = std::uint64_t{1} << i | std::uint64_t{1} << j |
                                                    std::uint64_t{1} << k | std::uint64_t{1} << l;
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

SearchCount CountSearch(const FilterSettings& settings, const HistoryWindow& window, const Combination& draw,
                        const std::function<bool()>& stop)
{
    const SearchTables T(settings, window);
    const int f = RangeMax(settings.params, KindSpan);
    const int g = RangeMin(settings.params, KindSpan);

    // The blues that can follow any six reds, those of them that count in
    // each enabled zone, and for every set of zones the blues of those zones;
    // the rest count in no enabled zone.
    std::uint32_t usable = 0;
    for (int b = 1; b <= 16; ++b)
        if (T.blueOk[b] && T.blueMarkOk[b])
            usable |= 1u << b;
    std::array<std::uint32_t, ZoneCount> bluesInZone{};
    std::uint32_t bluesInNoZone = usable;
    for (int z = 0; z < T.zoneCount; ++z) {
        for (int b = 1; b <= 16; ++b)
            if ((usable >> b & 1) && T.blueZone[b] == T.zoneId[z])
                bluesInZone[z] |= 1u << b;
        bluesInNoZone &= ~bluesInZone[z];
    }
    std::array<std::uint32_t, 1u << ZoneCount> bluesOfZones{};
    for (unsigned set = 1; set < (1u << T.zoneCount); ++set)
        bluesOfZones[set] = bluesOfZones[set & (set - 1)] | bluesInZone[std::countr_zero(set)];
    // The enabled zone (as a bit) each red counts in, 0 for none.
    std::array<unsigned, 34> zoneBit{};
    for (int z = 0; z < T.zoneCount; ++z)
        for (int n = 1; n <= 33; ++n)
            if (T.zoneReds[z] >> n & 1)
                zoneBit[n] = 1u << z;
    std::uint64_t drawReds = 0;
    for (int c = 1; c <= 6; ++c)
        drawReds |= std::uint64_t{1} << draw[c];
    const int drawBlue = draw[7];
    const bool nothingPasses = T.zoneCount == 0 || usable == 0;

    // For the first five reds, per zone (one bit each): the zone's count is
    // not allowed as it is, allowed with one number more, with two more. A
    // sixth red adds one to at most one zone, and the blue one more.
    unsigned failing5 = 0, allowsOneMore5 = 0, allowsTwoMore5 = 0;
    auto beforeRed6 = [&](std::uint64_t reds5) {
        failing5 = allowsOneMore5 = allowsTwoMore5 = 0;
        for (int z = 0; z < T.zoneCount; ++z) {
            const unsigned ok = T.zoneCountOk[z] >> std::popcount(reds5 & T.zoneReds[z]);
            failing5 |= (~ok & 1u) << z;
            allowsOneMore5 |= (ok >> 1 & 1u) << z;
            allowsTwoMore5 |= (ok >> 2 & 1u) << z;
        }
    };

    SearchCount count;
    std::int64_t work = 0, red4Steps = 0;
    auto leaf = [&](const Combination&, std::uint64_t reds, int sixth) {
        if ((reds & T.mustReds) != T.mustReds || nothingPasses)
            return true;
        const unsigned z = zoneBit[sixth];
        const unsigned failing = (failing5 & ~z) | (z & ~allowsOneMore5);
        const unsigned allowsOneMore = (allowsOneMore5 & ~z) | (z & allowsTwoMore5);
        std::uint32_t blues = 0;
        if (failing == 0)
            blues = bluesInNoZone | bluesOfZones[allowsOneMore];
        else if (std::has_single_bit(failing))
            blues = bluesOfZones[allowsOneMore & failing]; // only a blue of the failing zone mends it
        if (blues == 0)
            return true;
        const int redHits = std::popcount(reds & drawReds);
        const int blueHit = static_cast<int>(blues >> drawBlue & 1);
        const int tickets = std::popcount(blues);
        count.hits[redHits][1] += blueHit;
        count.hits[redHits][0] += tickets - blueHit;
        count.tickets += tickets;
        return true;
    };
    auto afterRed4 = [&](int) {
        if (++red4Steps % 4096 == 0 && stop && stop()) {
            count.stopped = true;
            return false;
        }
        return true;
    };
    WalkSixReds(T, f, g, work, leaf, afterRed4, beforeRed6);
    return count;
}

} // namespace cq::reference
