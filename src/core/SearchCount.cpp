// The counting pass of the backtest: what a search would keep over the whole
// space and how it scores against the draw, without handing out a ticket.
#include "SearchTickets.h"

#include "WindowScores.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cq {

namespace {

// What one red adds to a combination, three counts packed 16 bits apart so
// that adding a red is one addition and each count is a ready table index:
// the sum; odd × 49 + diagonals × 7 + repeats (each of the three stays below
// 7 over six reds); temperature I × 61 + temperature II (below 31 and 61).
using Packed = std::uint64_t;
constexpr int OddDiagRepShift = 16, TemperatureShift = 32;
constexpr std::size_t OddDiagRepSize = 7 * 7 * 7, TemperatureSize = 31 * 61;

constexpr unsigned Lane(Packed p, int shift)
{
    return static_cast<unsigned>((p >> shift) & 0xFFFF);
}

// Number of set bits, without a library call on builds for any x86-64.
constexpr int Bits(std::uint32_t x)
{
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    return static_cast<int>((((x + (x >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

// Everything the count needs, reduced from the settings, the window and the
// draw once.
struct CountTables {
    std::array<Packed, 34> packed{};
    std::array<std::uint8_t, 34> placeable{}; // 0 for reds marked "×"
    std::array<std::uint8_t, 34> drawn{};     // 1 for the draw's reds
    std::array<std::uint8_t, 34> zoneClass{}; // 0: no enabled zone, else 1 + the zone's index below
    std::array<std::uint64_t, 34> zoneStep{}; // one added to the red's zone count (4 bits a zone)
    std::uint64_t mustReds = 0;               // reds marked "√", bit n for red n
    std::array<std::uint8_t, 256> sumOk{};
    std::array<int, 257> sumAllowedBelow{}; // allowed sums < x
    std::array<std::uint8_t, 64> spanOk{};
    std::array<std::uint8_t, OddDiagRepSize> oddDiagRepOk{};
    std::array<std::uint8_t, TemperatureSize> temperatureOk{};
    int zoneCount = 0;
    std::array<std::uint16_t, ZoneCount> zoneCountOk{}; // bit c: a count of c is allowed
    // The usable blues (in range, not "×", the mark test passed) of no enabled
    // zone, and of every set of enabled zones; their numbers and whether the
    // draw's blue is among them.
    std::int32_t noZoneTickets = 0, noZoneHit = 0;
    std::vector<std::int32_t> zonesTickets, zonesHit; // by set of zone indexes
    bool nothingPasses = false;

    CountTables(const FilterSettings& s, const HistoryWindow& w, const Combination& draw)
    {
        const ParamRangeTable& t = s.params;
        // Each kind's verdict over the values a ticket can take, asked once.
        std::array<std::array<std::uint8_t, 256>, ParamKindCount + 1> allowed{};
        for (int kind = KindSum; kind <= ParamKindCount; ++kind)
            for (int v = 0; v < 256; ++v)
                allowed[kind][v] = InRange(t, kind, v) ? 1 : 0;

        const WindowScores scores(w);
        for (int n = 1; n <= 33; ++n) {
            const NumberScore sc = scores.of(n);
            packed[n] = Packed(n) | Packed((n & 1) * 49 + sc.diagonal * 7 + sc.repeat) << OddDiagRepShift |
                        Packed(sc.temperatureI * 61 + sc.temperatureII) << TemperatureShift;
            placeable[n] = s.marks.number[n].option == MarkExclude ? 0 : 1;
            if (s.marks.number[n].option == MarkMust)
                mustReds |= std::uint64_t{1} << n;
        }
        for (int c = 1; c <= 6; ++c)
            if (draw[c] >= 1 && draw[c] <= 33)
                drawn[draw[c]] = 1;
        for (int v = 0; v < 256; ++v) {
            sumOk[v] = allowed[KindSum][v];
            sumAllowedBelow[v + 1] = sumAllowedBelow[v] + sumOk[v];
        }
        for (int v = 0; v < 64; ++v)
            spanOk[v] = allowed[KindSpan][v];
        for (int o = 0; o <= 6; ++o)
            for (int d = 0; d <= 6; ++d)
                for (int r = 0; r <= 6; ++r)
                    oddDiagRepOk[(o * 7 + d) * 7 + r] =
                        allowed[KindOdd][o] & allowed[KindDiagonal][d] & allowed[KindRepeat][r];
        for (int a = 0; a <= 30; ++a)
            for (int b = 0; b <= 60; ++b)
                temperatureOk[a * 61 + b] = allowed[KindTemperatureI][a] & allowed[KindTemperatureII][b];

        // Enabled zones, the reds in each and the counts each allows (only
        // the first ten slots count).
        std::array<int, ZoneCount + 1> indexOfZone{};
        for (int z = 1; z <= ZoneCount; ++z) {
            const Zone& zone = s.zones.zone[z];
            if (!zone.enabled)
                continue;
            std::uint16_t ok = 0;
            for (int c = 0; c <= 7; ++c)
                for (int sl = 1; sl <= 10; ++sl)
                    if (zone.slot[sl].selected && zone.slot[sl].low <= c && c <= zone.slot[sl].high)
                        ok |= std::uint16_t(1u << c);
            zoneCountOk[zoneCount] = ok;
            indexOfZone[z] = ++zoneCount;
        }
        for (int n = 1; n <= 33; ++n) {
            const int z = ZoneOfLetter(s.marks.number[n].zone);
            zoneClass[n] = static_cast<std::uint8_t>(indexOfZone[z]);
            zoneStep[n] = indexOfZone[z] > 0 ? std::uint64_t{1} << (4 * (indexOfZone[z] - 1)) : 0;
        }

        // The blues: in range, not "×", and every blue mark of the mark test
        // met (a "√" on another blue or a "×" on this one fails it).
        std::uint32_t usable = 0;
        for (int b = 1; b <= 16; ++b) {
            bool ok = allowed[KindBlue][b] && s.marks.number[b + 33].option != MarkExclude;
            for (int i = 34; i <= NumberCount; ++i) {
                const char32_t option = s.marks.number[i].option;
                if ((option == MarkMust && i != b + 33) || (option == MarkExclude && i == b + 33))
                    ok = false;
            }
            if (ok)
                usable |= 1u << b;
        }
        std::array<std::uint32_t, ZoneCount> bluesInZone{};
        std::uint32_t bluesInNoZone = usable;
        for (int b = 1; b <= 16; ++b) {
            const int index = indexOfZone[ZoneOfLetter(s.marks.number[b + 33].zone)];
            if ((usable >> b & 1) && index > 0) {
                bluesInZone[index - 1] |= 1u << b;
                bluesInNoZone &= ~(1u << b);
            }
        }
        const int drawBlue = draw[7] >= 1 && draw[7] <= 16 ? draw[7] : 0;
        const auto hit = [&](std::uint32_t blues) {
            return drawBlue > 0 ? static_cast<int>(blues >> drawBlue & 1) : 0;
        };
        noZoneTickets = Bits(bluesInNoZone);
        noZoneHit = hit(bluesInNoZone);
        const std::size_t sets = std::size_t{1} << zoneCount;
        std::vector<std::uint32_t> bluesOfZones(sets, 0);
        zonesTickets.assign(sets, 0);
        zonesHit.assign(sets, 0);
        for (std::size_t set = 1; set < sets; ++set) {
            bluesOfZones[set] = bluesOfZones[set & (set - 1)] | bluesInZone[std::countr_zero(set)];
            zonesTickets[set] = Bits(bluesOfZones[set]);
            zonesHit[set] = hit(bluesOfZones[set]);
        }
        nothingPasses = zoneCount == 0 || usable == 0;
    }

    // Some allowed sum lies in [lo, hi].
    bool sumPossible(int lo, int hi) const
    {
        lo = std::max(lo, 0);
        hi = std::min(hi, 255);
        return lo <= hi && sumAllowedBelow[hi + 1] - sumAllowedBelow[lo] > 0;
    }
};

// For five reds with the given zone counts: by the zone class of the sixth
// red, the tickets its blues make without and with the draw's blue.
struct SixthRedTickets {
    std::array<std::int32_t, ZoneCount + 1> miss{};
    std::array<std::int32_t, ZoneCount + 1> hit{};

    SixthRedTickets(const CountTables& T, std::uint64_t zoneCounts)
    {
        // Per zone (one bit each): the count is not allowed as it is; allowed
        // with one number more; with two more. A sixth red adds one to at
        // most one zone, the blue one more.
        unsigned failing5 = 0, oneMore5 = 0, twoMore5 = 0;
        for (int z = 0; z < T.zoneCount; ++z) {
            const unsigned ok = T.zoneCountOk[z] >> ((zoneCounts >> (4 * z)) & 15);
            failing5 |= (~ok & 1u) << z;
            oneMore5 |= (ok >> 1 & 1u) << z;
            twoMore5 |= (ok >> 2 & 1u) << z;
        }
        for (int c = 0; c <= T.zoneCount; ++c) {
            const unsigned z = c > 0 ? 1u << (c - 1) : 0u;
            const unsigned failing = (failing5 & ~z) | (z & ~oneMore5);
            const unsigned oneMore = (oneMore5 & ~z) | (z & twoMore5);
            std::int32_t tickets = 0, hits = 0;
            if (failing == 0) {
                tickets = T.noZoneTickets + T.zonesTickets[oneMore];
                hits = T.noZoneHit + T.zonesHit[oneMore];
            } else if ((failing & (failing - 1)) == 0) { // only a blue of the failing zone mends it
                tickets = T.zonesTickets[oneMore & failing];
                hits = T.zonesHit[oneMore & failing];
            }
            miss[c] = tickets - hits;
            hit[c] = hits;
        }
    }
};

// The entries of the five-red zone counts met so far (a handful of thousand
// at most: five reds spread over at most eleven classes).
class SixthRedCache {
public:
    explicit SixthRedCache(const CountTables& T) : T_(T), keys_(Size, Empty), slots_(Size, 0) {}

    const SixthRedTickets& of(std::uint64_t zoneCounts)
    {
        std::size_t at = static_cast<std::size_t>((zoneCounts * 0x9E3779B97F4A7C15ull) >> (64 - SizeBits));
        while (keys_[at] != zoneCounts) {
            if (keys_[at] == Empty) {
                keys_[at] = zoneCounts;
                slots_[at] = entries_.size();
                entries_.emplace_back(T_, zoneCounts);
                break;
            }
            at = (at + 1) & (Size - 1);
        }
        return entries_[slots_[at]];
    }

private:
    static constexpr int SizeBits = 13;
    static constexpr std::size_t Size = std::size_t{1} << SizeBits;
    static constexpr std::uint64_t Empty = ~std::uint64_t{0};
    const CountTables& T_;
    std::vector<std::uint64_t> keys_;
    std::vector<std::size_t> slots_;
    std::vector<SixthRedTickets> entries_;
};

constexpr int leastAfter(int x, int r)
{
    return r * x + r * (r + 1) / 2;
}
constexpr int mostUpTo(int top, int r)
{
    return r * top - r * (r - 1) / 2;
}

constexpr std::int64_t StopEvery = 4096; // red-4 steps between two questions

} // namespace

// The walk of the search over five reds (the same cuts: "×" reds, the span
// bounds, the sum bounds), then one tight pass over the sixth red that needs
// no branch: its zone class picks the tickets its blues make, computed once
// per zone counts of the first five, and the hits split in two by whether
// the sixth red is drawn.
SearchCount CountSearchTickets(const FilterSettings& settings, const HistoryWindow& window, const Combination& draw,
                               const std::function<bool()>& stop)
{
    SearchCount count;
    const CountTables T(settings, window, draw);
    if (T.nothingPasses)
        return count;
    SixthRedCache cache(T);
    const int f = RangeMax(settings.params, KindSpan);
    const int g = RangeMin(settings.params, KindSpan);

    std::int64_t red4Steps = 0;
    const int lastFirst = std::min(33 - g, 33);
    for (int i = 1; i <= lastFirst; ++i) {
        const int top = std::min(i + f, 33);
        if (!T.placeable[i])
            continue;
        for (int j = i + 1; j <= top - 4; ++j) {
            if (!T.placeable[j])
                continue;
            const int s2 = i + j;
            if (!T.sumPossible(s2 + leastAfter(j, 4), s2 + mostUpTo(top, 4)))
                continue;
            for (int k = j + 1; k <= top - 3; ++k) {
                if (!T.placeable[k])
                    continue;
                const int s3 = s2 + k;
                if (!T.sumPossible(s3 + leastAfter(k, 3), s3 + mostUpTo(top, 3)))
                    continue;
                const Packed p3 = T.packed[i] + T.packed[j] + T.packed[k];
                const std::uint64_t z3 = T.zoneStep[i] + T.zoneStep[j] + T.zoneStep[k];
                const int h3 = T.drawn[i] + T.drawn[j] + T.drawn[k];
                const std::uint64_t reds3 = std::uint64_t{1} << i | std::uint64_t{1} << j | std::uint64_t{1} << k;
                for (int l = k + 1; l <= top - 2; ++l) {
                    const int s4 = s3 + l;
                    if (T.placeable[l] && T.sumPossible(s4 + leastAfter(l, 2), s4 + mostUpTo(top, 2))) {
                        const Packed p4 = p3 + T.packed[l];
                        const std::uint64_t z4 = z3 + T.zoneStep[l];
                        const int h4 = h3 + T.drawn[l];
                        const std::uint64_t reds4 = reds3 | std::uint64_t{1} << l;
                        std::uint64_t lastZones = ~std::uint64_t{0};
                        const SixthRedTickets* tickets = nullptr;
                        for (int m = l + 1; m <= top - 1; ++m) {
                            if (!T.placeable[m])
                                continue;
                            const int s5 = s4 + m;
                            int firstV = std::max(m + 1, i + g);
                            int lastV = top;
                            if (firstV > top || !T.sumPossible(s5 + firstV, s5 + top))
                                continue;
                            // A red marked "√" not yet placed must be the sixth.
                            const std::uint64_t missing = T.mustReds & ~(reds4 | std::uint64_t{1} << m);
                            if (missing != 0) {
                                if ((missing & (missing - 1)) != 0)
                                    continue;
                                const int only = std::countr_zero(missing);
                                if (only < firstV || only > lastV)
                                    continue;
                                firstV = lastV = only;
                            }
                            const std::uint64_t z5 = z4 + T.zoneStep[m];
                            if (z5 != lastZones) {
                                tickets = &cache.of(z5);
                                lastZones = z5;
                            }
                            const Packed p5 = p4 + T.packed[m];
                            std::int32_t missAll = 0, missDrawn = 0, hitAll = 0, hitDrawn = 0;
                            for (int v = firstV; v <= lastV; ++v) {
                                const Packed p = p5 + T.packed[v];
                                const std::int32_t ok = T.placeable[v] & T.sumOk[p & 0xFF] & T.spanOk[v - i] &
                                                        T.oddDiagRepOk[Lane(p, OddDiagRepShift)] &
                                                        T.temperatureOk[Lane(p, TemperatureShift)];
                                const std::int32_t keep = -ok, drawnMask = -static_cast<std::int32_t>(T.drawn[v]);
                                const int c = T.zoneClass[v];
                                const std::int32_t miss = tickets->miss[c] & keep, hit = tickets->hit[c] & keep;
                                missAll += miss;
                                missDrawn += miss & drawnMask;
                                hitAll += hit;
                                hitDrawn += hit & drawnMask;
                            }
                            const int h5 = h4 + T.drawn[m];
                            count.hits[h5][0] += missAll - missDrawn;
                            count.hits[h5][1] += hitAll - hitDrawn;
                            count.hits[h5 + 1][0] += missDrawn;
                            count.hits[h5 + 1][1] += hitDrawn;
                            count.tickets += missAll + hitAll;
                        }
                    }
                    if (++red4Steps % StopEvery == 0 && stop && stop()) {
                        count.stopped = true;
                        return count;
                    }
                }
            }
        }
    }
    return count;
}

} // namespace cq
