// 大乐透's search against the yardstick written apart: every one of the
// 21,425,712 tickets judged on its own, the parameters counted by hand from
// the window's fronts.
#include "GenerationSupport.h"
#include "ReferenceGeneration.h"
#include "core/FilterSettings.h"
#include "core/SearchTickets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

using namespace cq;

namespace {

// Five fronts per row, each drawn from 1 to FrontMax; randomWindow builds every row from these two
// values.
constexpr int Fronts = 5, FrontMax = 35;

FilterSettings randomSettings(std::mt19937& rng, double slotChance)
{
    // Each call draws a fresh uniform number, so every chance(p) below is an independent coin that
    // comes up true with probability p.
    const auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    FilterSettings s;
    ApplyFixedBands(s.params, DltGame());
    // Kinds and slots are counted from 1; the span kind always uses its own 0.3 chance, and every
    // other kind uses slotChance.
    for (int kind = 1; kind <= ParamKindCount; ++kind)
        for (int slot = 1; slot <= KindSlotCount(kind, DltGame()); ++slot)
            s.params.kind[kind].slot[slot].selected = kind == KindSpan ? chance(0.3) : chance(slotChance);
    for (int p = 1; p <= DltShape.positions(); ++p) {
        // The nested test gives about 8 % excludes, then 1 % of the remaining 92 % (about 0.9 %)
        // as musts, and a blank option otherwise.
        s.marks.number[p].option = chance(0.08) ? MarkExclude : chance(0.01) ? MarkMust : U' ';
        s.marks.number[p].zone = chance(0.7) ? ZoneLetter(std::uniform_int_distribution<int>(1, 3)(rng)) : NoZone;
    }
    // Runs only after every mark has been drawn, because it is handed the finished marks together
    // with the zones.
    RecomputeZoneEnabled(s.marks, s.zones);
    for (int z = 1; z <= ZoneCount; ++z)
        for (int slot = 1; slot <= 10; ++slot) {
            // Slot k covers the single value k − 1, so slots 1–10 cover 0–9; slots 9 and 10 are
            // never selected.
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
        // Shuffling all 35 and sorting the first five gives five distinct fronts in ascending
        // order, with every set of five equally likely.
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
        const reference::SearchRun expected = reference::Search(s, w, DltShape);
        fixture::Collected got;
        const SearchResult result = SearchTickets(s, w, got.sink(), {}, DltShape);
        SCOPED_TRACE("run " + std::to_string(run) + ", " + std::to_string(expected.tickets.size()) + " tickets");
        EXPECT_EQ(result.outcome, expected.outcome);
        EXPECT_EQ(result.shownCount, expected.shownCount);
        // ASSERT ends the whole test on a size mismatch, so the element comparison never runs on
        // lists of different lengths.
        ASSERT_EQ(got.tickets.size(), expected.tickets.size());
        EXPECT_TRUE(got.tickets == expected.tickets);
        EXPECT_TRUE(got.serialsInOrder);
    }
}
