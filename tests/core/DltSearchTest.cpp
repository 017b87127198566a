// 大乐透's search against a yardstick written apart: every one of the
// 21,425,712 tickets judged on its own, the parameters counted by hand from
// the window's fronts.
#include "GenerationSupport.h"
#include "core/FilterSettings.h"
#include "core/SearchTickets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

using namespace cq;

namespace {

constexpr int Fronts = 5, FrontMax = 35, BackMax = 12;

bool holds(const HistoryWindow& w, int row, int n)
{
    for (int c = 1; c <= Fronts; ++c)
        if (w.at(row, c) == n)
            return true;
    return false;
}

bool allowed(const FilterSettings& s, int kind, int value)
{
    for (int slot = 1; slot <= SlotCount; ++slot) {
        const Slot& band = s.params.kind[kind].slot[slot];
        if (band.selected && band.low <= value && value <= band.high)
            return true;
    }
    return false;
}

struct Expected {
    std::vector<Combination> tickets;
    SearchOutcome outcome = SearchOutcome::Completed;
    std::int32_t shown = 0;
};

// The tickets in ascending order; the run stops after the first group of
// equal first three fronts that takes the count past the limit.
Expected judgeEveryTicket(const FilterSettings& s, const HistoryWindow& w)
{
    Expected e;
    const auto option = [&](int position) { return s.marks.number[position].option; };
    const auto zone = [&](int position) { return ZoneOfLetter(s.marks.number[position].zone); };
    int f[Fronts];
    for (f[0] = 1; f[0] <= FrontMax; ++f[0])
    for (f[1] = f[0] + 1; f[1] <= FrontMax; ++f[1])
    for (f[2] = f[1] + 1; f[2] <= FrontMax; ++f[2]) {
        for (f[3] = f[2] + 1; f[3] <= FrontMax; ++f[3])
        for (f[4] = f[3] + 1; f[4] <= FrontMax; ++f[4]) {
            int sum = 0, odd = 0, diagonal = 0, repeat = 0, tempI = 0, tempII = 0;
            bool marksOk = true;
            for (const int n : f) {
                sum += n;
                odd += n % 2;
                diagonal += holds(w, 1, n - 1) || holds(w, 1, n + 1);
                repeat += holds(w, 1, n);
                for (int r = 1; r <= 10; ++r) {
                    tempI += r <= 5 && holds(w, r, n);
                    tempII += holds(w, r, n);
                }
                marksOk = marksOk && option(n) != MarkExclude;
            }
            for (int n = 1; n <= FrontMax; ++n)
                if (option(n) == MarkMust && std::find(f, f + Fronts, n) == f + Fronts)
                    marksOk = false;
            if (!marksOk || !allowed(s, KindSum, sum) || !allowed(s, KindSpan, f[4] - f[0]) ||
                !allowed(s, KindOdd, odd) || !allowed(s, KindDiagonal, diagonal) || !allowed(s, KindRepeat, repeat) ||
                !allowed(s, KindTemperatureI, tempI) || !allowed(s, KindTemperatureII, tempII))
                continue;
            for (int b1 = 1; b1 <= BackMax; ++b1)
                for (int b2 = b1 + 1; b2 <= BackMax; ++b2) {
                    bool ok = true;
                    for (int b = 1; b <= BackMax; ++b) {
                        const bool in = b == b1 || b == b2;
                        const char32_t o = option(FrontMax + b);
                        ok = ok && !(in && o == MarkExclude) && !(!in && o == MarkMust) && !(in && !allowed(s, KindBlue, b));
                    }
                    bool anyZone = false;
                    for (int z = 1; z <= ZoneCount && ok; ++z) {
                        if (!s.zones.zone[z].enabled)
                            continue;
                        anyZone = true;
                        int count = (zone(FrontMax + b1) == z) + (zone(FrontMax + b2) == z);
                        for (const int n : f)
                            count += zone(n) == z;
                        bool countOk = false;
                        for (int slot = 1; slot <= 10; ++slot) {
                            const Slot& band = s.zones.zone[z].slot[slot];
                            countOk = countOk || (band.selected && band.low <= count && count <= band.high);
                        }
                        ok = countOk;
                    }
                    if (ok && anyZone)
                        e.tickets.push_back(fixture::ticket({static_cast<std::int16_t>(f[0]), static_cast<std::int16_t>(f[1]),
                                                             static_cast<std::int16_t>(f[2]), static_cast<std::int16_t>(f[3]),
                                                             static_cast<std::int16_t>(f[4]), static_cast<std::int16_t>(b1),
                                                             static_cast<std::int16_t>(b2)}));
                }
        }
        e.shown = static_cast<std::int32_t>(e.tickets.size());
        if (e.shown > SearchTicketLimit) {
            e.outcome = SearchOutcome::LimitReached;
            return e;
        }
    }
    return e;
}

FilterSettings randomSettings(std::mt19937& rng, double slotChance)
{
    const auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    FilterSettings s;
    ApplyFixedBands(s.params, DltGame());
    for (int kind = 1; kind <= ParamKindCount; ++kind)
        for (int slot = 1; slot <= KindSlotCount(kind, DltGame()); ++slot)
            s.params.kind[kind].slot[slot].selected = kind == KindSpan ? chance(0.3) : chance(slotChance);
    for (int p = 1; p <= DltShape.positions(); ++p) {
        s.marks.number[p].option = chance(0.08) ? MarkExclude : chance(0.01) ? MarkMust : U' ';
        s.marks.number[p].zone = chance(0.7) ? ZoneLetter(std::uniform_int_distribution<int>(1, 3)(rng)) : NoZone;
    }
    RecomputeZoneEnabled(s.marks, s.zones);
    for (int z = 1; z <= ZoneCount; ++z)
        for (int slot = 1; slot <= 10; ++slot) {
            s.zones.zone[z].slot[slot].low = s.zones.zone[z].slot[slot].high = static_cast<std::int16_t>(slot - 1);
            s.zones.zone[z].slot[slot].selected = slot <= 8 && chance(0.85);
        }
    return s;
}

HistoryWindow randomWindow(std::mt19937& rng)
{
    HistoryWindow w;
    for (int r = 1; r <= 10; ++r) {
        std::vector<std::int16_t> fronts(FrontMax);
        std::iota(fronts.begin(), fronts.end(), std::int16_t{1});
        std::shuffle(fronts.begin(), fronts.end(), rng);
        std::sort(fronts.begin(), fronts.begin() + Fronts);
        for (int c = 1; c <= Fronts; ++c)
            w.at(r, c) = fronts[c - 1];
        w.at(r, 6) = 1; // backs never count in a parameter
        w.at(r, 7) = 2;
    }
    return w;
}

} // namespace

TEST(DltSearch, KeepsExactlyTheTicketsEveryFilterPasses)
{
    std::mt19937 rng(2007001);
    for (int run = 0; run < 8; ++run) {
        const FilterSettings s = randomSettings(rng, run < 2 ? 0.95 : 0.6);
        const HistoryWindow w = randomWindow(rng);
        const Expected expected = judgeEveryTicket(s, w);
        fixture::Collected got;
        const SearchResult result = SearchTickets(s, w, got.sink(), {}, DltShape);
        SCOPED_TRACE("run " + std::to_string(run) + ", " + std::to_string(expected.tickets.size()) + " tickets");
        EXPECT_EQ(result.outcome, expected.outcome);
        EXPECT_EQ(result.shownCount, expected.shown);
        ASSERT_EQ(got.tickets.size(), expected.tickets.size());
        EXPECT_TRUE(got.tickets == expected.tickets);
        EXPECT_TRUE(got.serialsInOrder);
    }
}
