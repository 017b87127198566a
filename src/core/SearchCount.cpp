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

// What one front adds to a set of fronts, three counts packed 16 bits apart
// so that adding a front is one addition and each count is a ready table
// index: the sum; (odd × C + diagonals) × C + repeats, C = fronts + 1 (each
// of the three stays within 0..fronts); temperature I × T + temperature II,
// T = 10 × fronts + 1 (temperature I stays within 5 × fronts).
using Packed = std::uint64_t;
constexpr int OddDiagRepShift = 16, TemperatureShift = 32;

constexpr unsigned Lane(Packed p, int shift)
{
    return static_cast<unsigned>((p >> shift) & 0xFFFF);
}

// Everything the count needs, reduced from the settings, the window and the
// draw once.
template <GameShape S>
struct CountTables {
    static constexpr int Fronts = S.frontCount, Backs = S.backCount;
    static constexpr int Counts = Fronts + 1, TempI = 5 * Fronts + 1, TempII = 10 * Fronts + 1;
    static constexpr std::size_t OddDiagRepSize = Counts * Counts * Counts, TemperatureSize = TempI * TempII;
    static_assert(S.columns() < 16 && Fronts < 16); // zone counts fit four bits, zone verdicts sixteen

    // Usable back sets alike for the count: which enabled zones they add e
    // numbers to (bit z of zonesWith[e]) and how many backs of the draw they
    // hold; `tickets` sets each.
    struct BackGroup {
        std::array<std::uint16_t, Backs + 1> zonesWith{};
        int hits = 0;
        std::int32_t tickets = 0;
    };

    std::array<Packed, S.frontMax + 1> packed{};
    std::array<std::uint8_t, S.frontMax + 1> placeable{}; // 0 for fronts marked "×"
    std::array<std::uint8_t, S.frontMax + 1> drawn{};     // 1 for the draw's fronts
    std::array<std::uint8_t, S.frontMax + 1> zoneClass{}; // 0: no enabled zone, else 1 + the zone's index below
    std::array<std::uint64_t, S.frontMax + 1> zoneStep{}; // one added to the front's zone count (4 bits a zone)
    std::uint64_t mustFronts = 0;                         // fronts marked "√", bit n for front n
    std::array<std::uint8_t, 256> sumOk{};
    std::array<int, 257> sumAllowedBelow{}; // allowed sums < x
    std::array<std::uint8_t, 64> spanOk{};
    std::array<std::uint8_t, OddDiagRepSize> oddDiagRepOk{};
    std::array<std::uint8_t, TemperatureSize> temperatureOk{};
    int zoneCount = 0;
    std::array<std::uint16_t, ZoneCount> zoneCountOk{}; // bit c: a count of c is allowed
    std::vector<BackGroup> backGroups;
    bool nothingPasses = false;

    CountTables(const FilterSettings& s, const HistoryWindow& w, const Combination& draw)
    {
        const ParamRangeTable& t = s.params;
        // Each kind's verdict over the values a ticket can take, asked once.
        std::array<std::array<std::uint8_t, 256>, ParamKindCount + 1> allowed{};
        for (int kind = KindSum; kind <= ParamKindCount; ++kind)
            for (int v = 0; v < 256; ++v)
                allowed[kind][v] = InRange(t, kind, v) ? 1 : 0;

        const WindowScores scores(w, Fronts);
        for (int n = 1; n <= S.frontMax; ++n) {
            const NumberScore sc = scores.of(n);
            packed[n] = Packed(n) | Packed(((n & 1) * Counts + sc.diagonal) * Counts + sc.repeat) << OddDiagRepShift |
                        Packed(sc.temperatureI * TempII + sc.temperatureII) << TemperatureShift;
            placeable[n] = s.marks.number[n].option == MarkExclude ? 0 : 1;
            if (s.marks.number[n].option == MarkMust)
                mustFronts |= std::uint64_t{1} << n;
        }
        for (int c = 1; c <= Fronts; ++c)
            if (draw[c] >= 1 && draw[c] <= S.frontMax)
                drawn[draw[c]] = 1;
        for (int v = 0; v < 256; ++v) {
            sumOk[v] = allowed[KindSum][v];
            sumAllowedBelow[v + 1] = sumAllowedBelow[v] + sumOk[v];
        }
        for (int v = 0; v < 64; ++v)
            spanOk[v] = allowed[KindSpan][v];
        for (int o = 0; o < Counts; ++o)
            for (int d = 0; d < Counts; ++d)
                for (int r = 0; r < Counts; ++r)
                    oddDiagRepOk[(o * Counts + d) * Counts + r] =
                        allowed[KindOdd][o] & allowed[KindDiagonal][d] & allowed[KindRepeat][r];
        for (int a = 0; a < TempI; ++a)
            for (int b = 0; b < TempII; ++b)
                temperatureOk[a * TempII + b] = allowed[KindTemperatureI][a] & allowed[KindTemperatureII][b];

        // Enabled zones, the fronts in each and the counts each allows (only
        // the first ten slots count).
        std::array<int, ZoneCount + 1> indexOfZone{};
        for (int z = 1; z <= ZoneCount; ++z) {
            const Zone& zone = s.zones.zone[z];
            if (!zone.enabled)
                continue;
            std::uint16_t ok = 0;
            for (int c = 0; c <= S.columns(); ++c)
                for (int sl = 1; sl <= 10; ++sl)
                    if (zone.slot[sl].selected && zone.slot[sl].low <= c && c <= zone.slot[sl].high)
                        ok |= std::uint16_t(1u << c);
            zoneCountOk[zoneCount] = ok;
            indexOfZone[z] = ++zoneCount;
        }
        for (int n = 1; n <= S.frontMax; ++n) {
            const int z = ZoneOfLetter(s.marks.number[n].zone);
            zoneClass[n] = static_cast<std::uint8_t>(indexOfZone[z]);
            zoneStep[n] = indexOfZone[z] > 0 ? std::uint64_t{1} << (4 * (indexOfZone[z] - 1)) : 0;
        }
        collectBacks(s, draw, allowed[KindBlue], indexOfZone);
        nothingPasses = zoneCount == 0 || backGroups.empty();
    }

    // Some allowed sum lies in [lo, hi].
    bool sumPossible(int lo, int hi) const
    {
        lo = std::max(lo, 0);
        hi = std::min(hi, 255);
        return lo <= hi && sumAllowedBelow[hi + 1] - sumAllowedBelow[lo] > 0;
    }

private:
    // The back sets that pass the back test (every back in range and not "×")
    // and the back part of the mark test (every "√" back among them), grouped.
    void collectBacks(const FilterSettings& s, const Combination& draw, const std::array<std::uint8_t, 256>& inRange,
                      const std::array<int, ZoneCount + 1>& indexOfZone)
    {
        const auto mark = [&](int b) { return s.marks.number[S.backPosition(b)]; };
        std::uint32_t must = 0, drawnBacks = 0;
        for (int b = 1; b <= S.backMax; ++b)
            if (mark(b).option == MarkMust)
                must |= std::uint32_t{1} << b;
        for (int c = S.firstBack(); c <= S.columns(); ++c)
            if (draw[c] >= 1 && draw[c] <= S.backMax)
                drawnBacks |= std::uint32_t{1} << draw[c];
        std::array<int, Backs> set{};
        const auto choose = [&](auto&& self, int pos, int from, std::uint32_t bits) -> void {
            if (pos == Backs) {
                if ((bits & must) != must)
                    return;
                std::array<int, ZoneCount> added{};
                for (const int b : set)
                    if (const int index = indexOfZone[ZoneOfLetter(mark(b).zone)])
                        ++added[index - 1];
                BackGroup g;
                for (int z = 0; z < zoneCount; ++z)
                    g.zonesWith[added[z]] |= std::uint16_t(1u << z);
                g.hits = std::popcount(bits & drawnBacks);
                for (BackGroup& other : backGroups)
                    if (other.zonesWith == g.zonesWith && other.hits == g.hits) {
                        ++other.tickets;
                        return;
                    }
                g.tickets = 1;
                backGroups.push_back(g);
                return;
            }
            for (int b = from; b <= S.backMax; ++b) {
                if (!inRange[b] || mark(b).option == MarkExclude)
                    continue;
                set[pos] = b;
                self(self, pos + 1, b + 1, bits | std::uint32_t{1} << b);
            }
        };
        choose(choose, 0, 1, 0);
    }
};

// For the fronts but the last with the given zone counts: by the zone class
// of the last front, the tickets its back sets make, by the draw's backs they hold.
template <GameShape S>
struct LastFrontTickets {
    std::array<std::array<std::int32_t, S.backCount + 1>, ZoneCount + 1> tickets{};

    LastFrontTickets(const CountTables<S>& T, std::uint64_t zoneCounts)
    {
        for (int c = 0; c <= T.zoneCount; ++c) {
            // allowed[e]: the zones that allow e more numbers from the backs.
            std::array<std::uint16_t, S.backCount + 1> allowed{};
            for (int z = 0; z < T.zoneCount; ++z) {
                const int held = static_cast<int>((zoneCounts >> (4 * z)) & 15) + (c == z + 1 ? 1 : 0);
                for (int e = 0; e <= S.backCount; ++e)
                    allowed[e] |= std::uint16_t(((T.zoneCountOk[z] >> (held + e)) & 1u) << z);
            }
            for (const auto& g : T.backGroups) {
                bool ok = true;
                for (int e = 0; e <= S.backCount; ++e)
                    ok = ok && (g.zonesWith[e] & ~allowed[e]) == 0;
                if (ok)
                    tickets[c][g.hits] += g.tickets;
            }
        }
    }
};

// The entries of the zone counts of all fronts but the last met so far (a
// handful of thousand at most: the fronts spread over at most eleven classes).
template <GameShape S>
class LastFrontCache {
public:
    explicit LastFrontCache(const CountTables<S>& T) : T_(T), keys_(Size, Empty), slots_(Size, 0) {}

    const LastFrontTickets<S>& of(std::uint64_t zoneCounts)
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
    const CountTables<S>& T_;
    std::vector<std::uint64_t> keys_;
    std::vector<std::size_t> slots_;
    std::vector<LastFrontTickets<S>> entries_;
};

constexpr int leastAfter(int x, int r)
{
    return r * x + r * (r + 1) / 2;
}
constexpr int mostUpTo(int top, int r)
{
    return r * top - r * (r - 1) / 2;
}

constexpr std::int64_t StopEvery = 4096; // steps of the last front but two between two questions

// The walk of the search over the fronts but the last (the same cuts: "×"
// fronts, the span bounds, the sum bounds), then one tight pass over the last
// front that needs no branch: its zone class picks the tickets its back sets
// make, computed once per zone counts of the others, and the hits split in
// two by whether the last front is drawn.
template <GameShape S>
class Count {
public:
    static constexpr int Fronts = S.frontCount, Backs = S.backCount;

    Count(const CountTables<S>& tables, int spanMax, int spanMin, const std::function<bool()>& stop, SearchCount& out)
        : T(tables), cache_(tables), f_(spanMax), g_(spanMin), stop_(stop), out_(out)
    {
    }

    void run()
    {
        const int lastFirst = std::min(S.frontMax - g_, S.frontMax);
        for (int i = 1; i <= lastFirst; ++i) {
            top_ = std::min(i + f_, S.frontMax);
            if (!T.placeable[i])
                continue;
            first_ = i;
            if (!place<2>(i, i, T.packed[i], T.zoneStep[i], T.drawn[i], std::uint64_t{1} << i))
                return;
        }
    }

private:
    // Places the front at position Pos above prev; sum, p, zones, hits and set
    // describe the fronts placed so far. False: asked to stop.
    template <int Pos>
    bool place(int prev, int sum, Packed p, std::uint64_t zones, int hits, std::uint64_t set)
    {
        if constexpr (Pos == Fronts) {
            lastFront(prev, sum, p, zones, hits, set);
            return true;
        } else {
            constexpr int after = Fronts - Pos;
            for (int x = prev + 1; x <= top_ - after; ++x) {
                const int s = sum + x;
                // The last front but one is cut by the last front's own bounds.
                const bool open = T.placeable[x] && (Pos == Fronts - 1 || T.sumPossible(s + leastAfter(x, after),
                                                                                        s + mostUpTo(top_, after)));
                if (open && !place<Pos + 1>(x, s, p + T.packed[x], zones + T.zoneStep[x], hits + T.drawn[x],
                                            set | std::uint64_t{1} << x))
                    return false;
                if constexpr (Pos == Fronts - 2)
                    if (++steps_ % StopEvery == 0 && stop_ && stop_()) {
                        out_.stopped = true;
                        return false;
                    }
            }
            return true;
        }
    }

    void lastFront(int prev, int sum, Packed p, std::uint64_t zones, int hits, std::uint64_t set)
    {
        int firstV = std::max(prev + 1, first_ + g_);
        int lastV = top_;
        if (firstV > top_ || !T.sumPossible(sum + firstV, sum + top_))
            return;
        // A front marked "√" not yet placed must be the last.
        const std::uint64_t missing = T.mustFronts & ~set;
        if (missing != 0) {
            if ((missing & (missing - 1)) != 0)
                return;
            const int only = std::countr_zero(missing);
            if (only < firstV || only > lastV)
                return;
            firstV = lastV = only;
        }
        if (zones != lastZones_) {
            tickets_ = &cache_.of(zones);
            lastZones_ = zones;
        }
        std::array<std::int32_t, Backs + 1> all{}, drawnToo{};
        for (int v = firstV; v <= lastV; ++v) {
            const Packed q = p + T.packed[v];
            const std::int32_t ok = T.placeable[v] & T.sumOk[q & 0xFF] & T.spanOk[v - first_] &
                                    T.oddDiagRepOk[Lane(q, OddDiagRepShift)] &
                                    T.temperatureOk[Lane(q, TemperatureShift)];
            const std::int32_t keep = -ok, drawnMask = -static_cast<std::int32_t>(T.drawn[v]);
            const auto& byHits = tickets_->tickets[T.zoneClass[v]];
            for (int h = 0; h <= Backs; ++h) {
                const std::int32_t n = byHits[h] & keep;
                all[h] += n;
                drawnToo[h] += n & drawnMask;
            }
        }
        for (int h = 0; h <= Backs; ++h) {
            out_.hits[hits][h] += all[h] - drawnToo[h];
            out_.hits[hits + 1][h] += drawnToo[h];
            out_.tickets += all[h];
        }
    }

    const CountTables<S>& T;
    LastFrontCache<S> cache_;
    int f_, g_;
    const std::function<bool()>& stop_;
    SearchCount& out_;
    int first_ = 0, top_ = 0;
    std::int64_t steps_ = 0;
    std::uint64_t lastZones_ = ~std::uint64_t{0};
    const LastFrontTickets<S>* tickets_ = nullptr;
};

template <GameShape S>
SearchCount countSearchTickets(const FilterSettings& settings, const HistoryWindow& window, const Combination& draw,
                               const std::function<bool()>& stop)
{
    SearchCount count;
    const CountTables<S> T(settings, window, draw);
    if (T.nothingPasses)
        return count;
    Count<S>(T, RangeMax(settings.params, KindSpan), RangeMin(settings.params, KindSpan), stop, count).run();
    return count;
}

} // namespace

SearchCount CountSearchTickets(const FilterSettings& settings, const HistoryWindow& window, const Combination& draw,
                               const std::function<bool()>& stop, const GameShape& shape)
{
    if (shape == DltShape)
        return countSearchTickets<DltShape>(settings, window, draw, stop);
    return countSearchTickets<SsqShape>(settings, window, draw, stop);
}

} // namespace cq
