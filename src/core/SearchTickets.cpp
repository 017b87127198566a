#include "SearchTickets.h"

#include "TicketBatch.h"
#include "WindowScores.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace cq {

namespace {

// The six front-derived counts of a partial combination, packed one per byte
// so that adding a number is one addition: sum, odd, diagonals, repeats,
// temperature I, temperature II. No lane can overflow (the largest, the sum,
// stays below 184 for 双色球 and 166 for 大乐透).
using Packed = std::uint64_t;
constexpr int SumShift = 0, OddShift = 8, DiagShift = 16, RepShift = 24, TempIShift = 32,
              TempIIShift = 40;

constexpr int lane(Packed p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// Everything the walk needs, reduced from the settings and the window once.
template <GameShape S>
struct SearchTables {
    static constexpr int Fronts = S.frontCount;
    static constexpr int FrontMax = S.frontMax;
    static constexpr int Counts = Fronts + 1; // odd, diagonal and repeat counts 0..Fronts
    static constexpr int TempI = 5 * Fronts + 1, TempII = 10 * Fronts + 1;

    // One allowed set of backs: its numbers and what it adds to each enabled zone.
    struct BackSet {
        std::array<std::int16_t, S.backCount> number{};
        std::array<std::uint8_t, ZoneCount> inZone{};
    };

    std::array<Packed, FrontMax + 1> packed{};
    std::uint64_t excluded = 0; // fronts marked "×", bit n for front n
    std::uint64_t mustReds = 0; // fronts marked "√"
    std::array<bool, 256> sumOk{};
    std::array<int, 257> sumAllowedBelow{}; // allowed sums < x, for interval tests
    std::array<bool, 64> spanOk{};
    std::array<bool, Counts * Counts * Counts> oddDiagRepOk{};
    std::array<bool, TempI * TempII> temperatureOk{};
    // The back sets that pass the back test (each back in range and not "×")
    // and the back part of the mark test (every "√" back among them), ascending.
    std::vector<BackSet> backs;
    std::array<std::uint64_t, ZoneCount> zoneReds{}; // enabled zones only
    std::array<std::uint16_t, ZoneCount> zoneCountOk{};
    int zoneCount = 0;

    SearchTables(const FilterSettings& s, const HistoryWindow& w)
    {
        const ParamRangeTable& t = s.params;
        const WindowScores scores(w, Fronts);
        for (int n = 1; n <= FrontMax; ++n) {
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
        for (int o = 0; o < Counts; ++o)
            for (int d = 0; d < Counts; ++d)
                for (int r = 0; r < Counts; ++r)
                    oddDiagRepOk[(o * Counts + d) * Counts + r] = InRange(t, KindOdd, o)
                        && InRange(t, KindDiagonal, d) && InRange(t, KindRepeat, r);
        for (int a = 0; a < TempI; ++a)
            for (int b = 0; b < TempII; ++b)
                temperatureOk[a * TempII + b] =
                    InRange(t, KindTemperatureI, a) && InRange(t, KindTemperatureII, b);

        std::array<int, ZoneCount + 1> indexOfZone{};
        for (int z = 1; z <= ZoneCount; ++z) {
            const Zone& zone = s.zones.zone[z];
            if (!zone.enabled)
                continue;
            std::uint64_t reds = 0;
            for (int n = 1; n <= FrontMax; ++n)
                if (ZoneOfLetter(s.marks.number[n].zone) == z)
                    reds |= std::uint64_t{1} << n;
            std::uint16_t ok = 0;
            for (int c = 0; c <= Fronts + S.backCount; ++c)
                for (int sl = 1; sl <= 10; ++sl) // only the first ten slots count
                    if (zone.slot[sl].selected && zone.slot[sl].low <= c && c <= zone.slot[sl].high)
                        ok |= std::uint16_t(1u << c);
            zoneReds[zoneCount] = reds;
            zoneCountOk[zoneCount] = ok;
            indexOfZone[z] = ++zoneCount;
        }
        collectBacks(s, indexOfZone);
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
            && oddDiagRepOk[(lane(p, OddShift) * Counts + lane(p, DiagShift)) * Counts + lane(p, RepShift)]
            && temperatureOk[lane(p, TempIShift) * TempII + lane(p, TempIIShift)];
    }

private:
    void collectBacks(const FilterSettings& s, const std::array<int, ZoneCount + 1>& indexOfZone)
    {
        const auto mark = [&](int b) { return s.marks.number[S.backPosition(b)]; };
        std::uint32_t must = 0;
        for (int b = 1; b <= S.backMax; ++b)
            if (mark(b).option == MarkMust)
                must |= std::uint32_t{1} << b;
        const auto usable = [&](int b) { return BlueInRange(s.params, b) && mark(b).option != MarkExclude; };
        BackSet set;
        // Every ascending choice of backCount backs, in ascending order.
        const auto choose = [&](auto&& self, int pos, int from, std::uint32_t bits) -> void {
            if (pos == S.backCount) {
                if ((bits & must) != must)
                    return;
                set.inZone = {};
                for (const std::int16_t b : set.number)
                    if (const int index = indexOfZone[ZoneOfLetter(mark(b).zone)])
                        ++set.inZone[index - 1];
                backs.push_back(set);
                return;
            }
            for (int b = from; b <= S.backMax; ++b) {
                if (!usable(b))
                    continue;
                set.number[pos] = static_cast<std::int16_t>(b);
                self(self, pos + 1, b + 1, bits | std::uint32_t{1} << b);
            }
        };
        choose(choose, 0, 1, 0);
    }
};

// Sum of the r numbers following x, and of the r numbers up to top: the least
// and the most that r more ascending fronts can add.
constexpr int leastAfter(int x, int r) { return r * x + r * (r + 1) / 2; }
constexpr int mostUpTo(int top, int r) { return r * top - r * (r - 1) / 2; }

constexpr std::int64_t PollEvery = 1 << 17; // candidates between two polls

// Walks every combination of fronts the filters let reach the back steps, in
// ascending order: numbers marked "×" are never placed, the span bounds cut
// every loop, the sum bounds cut whole branches that cannot reach an allowed
// sum, and the seven parameter tests run once per set of fronts.
// leaf(ticket, fronts) is called for each combination that passes them
// (ticket[1..Fronts] filled, fronts the bit set); afterStep(firstFront) after
// every step of the last front but two. Either returning false ends the walk.
// work grows by the last-front candidates tried; beforeLast(fronts) is told
// the fronts before the last one ahead of its loop.
template <GameShape S, typename Leaf, typename AfterStep, typename BeforeLast>
class FrontWalk {
public:
    static constexpr int Fronts = S.frontCount;

    FrontWalk(const SearchTables<S>& tables, int spanMax, int spanMin, std::int64_t& work, Leaf& leaf,
              AfterStep& afterStep, BeforeLast& beforeLast)
        : T(tables), f(spanMax), g(spanMin), work_(work), leaf_(leaf), afterStep_(afterStep), beforeLast_(beforeLast)
    {
    }

    void run()
    {
        const int lastFirst = std::min(S.frontMax - g, S.frontMax); // a first front above the last has no step
        for (int i = 1; i <= lastFirst; ++i) {
            if (excluded(i))
                continue;
            first_ = i;
            top_ = std::min(i + f, S.frontMax);
            ticket_[1] = static_cast<std::int16_t>(i);
            if (!place<2>(i, T.packed[i], i, std::uint64_t{1} << i))
                return;
        }
    }

private:
    bool excluded(int n) const { return (T.excluded >> n) & 1; }

    // Places the front at position Pos (2..Fronts) above prev; p, sum and set
    // describe the fronts placed so far.
    template <int Pos>
    bool place(int prev, Packed p, int sum, std::uint64_t set)
    {
        if constexpr (Pos == Fronts) {
            const int firstV = std::max(prev + 1, first_ + g);
            if (firstV > top_ || !T.sumPossible(sum + firstV, sum + top_))
                return true;
            work_ += top_ - firstV + 1;
            beforeLast_(set);
            for (int v = firstV; v <= top_; ++v) {
                if (excluded(v) || !T.passesParameters(p + T.packed[v], v - first_))
                    continue;
                ticket_[Fronts] = static_cast<std::int16_t>(v);
                if (!leaf_(ticket_, set | std::uint64_t{1} << v))
                    return false;
            }
            return true;
        } else {
            constexpr int after = Fronts - Pos; // fronts still to come after this one
            for (int x = prev + 1; x <= top_ - after; ++x) {
                // The last front but one is cut by the last front's own bound.
                const bool open = !excluded(x) &&
                                  (Pos == Fronts - 1 ||
                                   T.sumPossible(sum + x + leastAfter(x, after), sum + x + mostUpTo(top_, after)));
                if (open) {
                    ticket_[Pos] = static_cast<std::int16_t>(x);
                    if (!place<Pos + 1>(x, p + T.packed[x], sum + x, set | std::uint64_t{1} << x))
                        return false;
                }
                if constexpr (Pos == Fronts - 2)
                    if (!afterStep_(first_))
                        return false;
            }
            return true;
        }
    }

    const SearchTables<S>& T;
    int f, g;
    std::int64_t& work_;
    Leaf& leaf_;
    AfterStep& afterStep_;
    BeforeLast& beforeLast_;
    Combination ticket_{};
    int first_ = 0, top_ = 0;
};

template <GameShape S>
SearchResult searchTickets(const FilterSettings& settings, const HistoryWindow& window, const TicketSink& sink,
                           const GenerationPoll& poll)
{
    const SearchTables<S> T(settings, window);
    const int f = RangeMax(settings.params, KindSpan);
    const int g = RangeMin(settings.params, KindSpan);

    TicketBatch batch(sink);
    SearchResult result;
    std::int32_t accepted = 0;
    bool stopRequested = false;
    std::int64_t work = 0;

    // Returns false when the run must end: the limit was passed.
    auto afterStep = [&](int firstFront) {
        result.shownCount = accepted;
        if (accepted > SearchTicketLimit) {
            result.outcome = SearchOutcome::LimitReached;
            return false;
        }
        if (work >= PollEvery) {
            work = 0;
            batch.flush();
            if (poll && poll({accepted, batch.written(), firstFront}))
                stopRequested = true;
        }
        return true;
    };

    // Returns false when a noticed stop ends the run.
    constexpr int everyBackSet = static_cast<int>(Binomial(S.backMax, S.backCount));
    auto backSteps = [&](Combination& ticket, std::uint64_t fronts) {
        if (stopRequested) {
            result.outcome = SearchOutcome::Stopped;
            return false;
        }
        work += everyBackSet;
        if ((fronts & T.mustReds) != T.mustReds)
            return true;
        std::array<int, ZoneCount> frontsInZone{};
        for (int z = 0; z < T.zoneCount; ++z)
            frontsInZone[z] = std::popcount(fronts & T.zoneReds[z]);
        for (const auto& backs : T.backs) {
            bool zonesOk = T.zoneCount > 0;
            for (int z = 0; z < T.zoneCount && zonesOk; ++z)
                zonesOk = (T.zoneCountOk[z] >> (frontsInZone[z] + backs.inZone[z])) & 1;
            if (zonesOk) {
                for (int c = 0; c < S.backCount; ++c)
                    ticket[S.firstBack() + c] = backs.number[c];
                batch.push(ticket);
                ++accepted;
            }
        }
        return true;
    };

    auto nothing = [](std::uint64_t) {};
    FrontWalk<S, decltype(backSteps), decltype(afterStep), decltype(nothing)>(T, f, g, work, backSteps, afterStep,
                                                                              nothing)
        .run();
    batch.flush();
    result.written = batch.written();
    return result;
}

} // namespace

SearchResult SearchTickets(const FilterSettings& settings, const HistoryWindow& window,
                           const TicketSink& sink, const GenerationPoll& poll, const GameShape& shape)
{
    if (shape == DltShape)
        return searchTickets<DltShape>(settings, window, sink, poll);
    return searchTickets<SsqShape>(settings, window, sink, poll);
}

} // namespace cq
