/*
 * Exercises the filter settings: the fixed bands of each parameter kind, the range checks that
 * read only ticked slots, the parameter tests run over a history window, and the must and exclude
 * marks and per-zone counts of lettered numbers. Each table gets its fixed bands from
 * ApplyFixedBands before any slot is ticked. Tickets come from the fixture's ticket helper, six
 * reds and then a blue.
 */
#include "GenerationSupport.h"
#include "core/CaiPiao.h"
#include "core/FilterSettings.h"

#include <gtest/gtest.h>

using namespace cq;

namespace {
// Ticks only the listed slots of one kind, so a table made with tableWith(KindSpan, …) admits no
// sum at all.
ParamRangeTable tableWith(int kind, std::initializer_list<int> slots)
{
    ParamRangeTable t;
    ApplyFixedBands(t);
    for (int s : slots)
        t.kind[kind].slot[s].selected = true;
    return t;
}

// Ticks slots 1 to KindSlotCount(k) of every kind; slots past a kind's count stay unticked, which
// matters because such a slot admits 0.
ParamRangeTable allSelected()
{
    ParamRangeTable t;
    ApplyFixedBands(t);
    for (int k = 1; k <= ParamKindCount; ++k)
        for (int s = 1; s <= KindSlotCount(k); ++s)
            t.kind[k].slot[s].selected = true;
    return t;
}

using fixture::ticket;
} // namespace

TEST(FixedBands, SlotsDescendFromTheHighestBand)
{
    struct Case { int kind, slot, low, high; };
    // Sum bands step down seven at a time from 163–169 at slot 1 to 30–36 at slot 20; the last two
    // cases come back as 0–0.
    const Case cases[] = {
        {1, 1, 163, 169}, {1, 20, 30, 36}, {2, 1, 31, 32}, {2, 14, 5, 6}, {3, 1, 6, 6}, {3, 7, 0, 0},
        {4, 6, 0, 0}, {5, 1, 4, 4}, {6, 15, 1, 1}, {7, 1, 20, 20}, {7, 16, 5, 5}, {8, 1, 16, 16},
        {8, 16, 1, 1}, {2, 15, 0, 0}, {3, 20, 0, 0}};
    for (const Case& c : cases) {
        const Slot band = FixedBand(c.kind, c.slot);
        EXPECT_EQ(band.low, c.low) << c.kind << "/" << c.slot;
        EXPECT_EQ(band.high, c.high) << c.kind << "/" << c.slot;
    }
}

TEST(InRange, SelectedBandsOnly)
{
    // Only slot 20, 30–36, is ticked: both ends are inclusive, and values just outside it or in an
    // unticked band fail.
    const ParamRangeTable last = tableWith(KindSum, {20});
    for (int v : {30, 33, 36})
        EXPECT_TRUE(InRange(last, KindSum, v)) << v;
    for (int v : {29, 37, 163})
        EXPECT_FALSE(InRange(last, KindSum, v)) << v;
    EXPECT_TRUE(InRange(tableWith(KindSum, {1}), KindSum, 169));

    // Even with every counted slot ticked, sums below 30 or above 169 lie in no band and fail.
    const ParamRangeTable all = allSelected();
    for (int v : {21, 29, 170, 183})
        EXPECT_FALSE(InRange(all, KindSum, v)) << "sum " << v;
    EXPECT_FALSE(InRange(all, KindTemperatureI, 0));
    EXPECT_FALSE(InRange(all, KindTemperatureI, 16));
    EXPECT_FALSE(InRange(all, KindTemperatureII, 4));
    EXPECT_FALSE(InRange(all, KindTemperatureII, 21));
    EXPECT_FALSE(InRange(all, KindDiagonal, 6));
    EXPECT_FALSE(InRange(all, KindRepeat, 5));
    EXPECT_TRUE(BlueInRange(all, 16));

    ParamRangeTable beyond = tableWith(KindOdd, {});
    beyond.kind[KindOdd].slot[15].selected = true; // a slot past the kind's count admits 0
    EXPECT_TRUE(InRange(beyond, KindOdd, 0));
}

TEST(RangeMaxMin, FirstAndLastSelectedSlot)
{
    // RangeMax takes the top of slot 3 (28) and RangeMin the bottom of slot 10 (13), yet 20 fails
    // because it lies in an unticked slot between them.
    const ParamRangeTable t = tableWith(KindSpan, {3, 10});
    EXPECT_EQ(RangeMax(t, KindSpan), 28);
    EXPECT_EQ(RangeMin(t, KindSpan), 13);
    EXPECT_FALSE(InRange(t, KindSpan, 20));
    // With nothing ticked, both ends read 0.
    EXPECT_EQ(RangeMax(t, KindSum), 0);
    EXPECT_EQ(RangeMin(t, KindSum), 0);
    EXPECT_FALSE(InRange(t, KindSum, 100));
}

TEST(PassParameters, StopsAtTheFirstFailingTest)
{
    HistoryWindow w;
    const std::int16_t reds[6] = {4, 6, 10, 16, 21, 33}; // 90 29 2 4 1 1 1
    w.setCandidate(reds, SsqShape);
    const std::int16_t previous[6] = {5, 10, 15, 20, 25, 30};
    // Rows 1 and up hold earlier draws, with the reds in columns 1 to 6.
    for (int c = 0; c < 6; ++c)
        w.at(1, c + 1) = previous[c];

    ParamRangeTable t = allSelected();
    EXPECT_FALSE(PassParameters(t, w)) << "temperature I 1 and II 1: II has no band for 1";
    t.kind[KindTemperatureII].slot[20].selected = true; // a slot past the count admits 0 only
    EXPECT_FALSE(PassParameters(t, w));
    w.at(2, 1) = 4; w.at(3, 1) = 4; w.at(4, 1) = 4; w.at(6, 1) = 4; // 04 in four more draws → II = 5
    // Temperature II is now 5, which a ticked band admits, so every test passes until the span
    // slot is unticked.
    EXPECT_TRUE(PassParameters(t, w));
    t.kind[KindSpan].slot[2].selected = false; // span 29 lies in slot 2 (29–30)
    EXPECT_FALSE(PassParameters(t, w));
}

// The candidate row holds the game's fronts and nothing else: no red of an
// earlier 双色球 candidate stays beside 大乐透's five fronts.
TEST(HistoryWindow, TheCandidateIsTheGamesFrontsAlone)
{
    HistoryWindow w;
    const std::int16_t reds[6] = {4, 6, 10, 16, 21, 33};
    w.setCandidate(reds, SsqShape);
    EXPECT_EQ(w.at(0, 6), 33);
    const std::int16_t fronts[5] = {1, 2, 3, 4, 35};
    // Setting a 大乐透 candidate after a 双色球 one must clear the sixth red and the rest of the row,
    // leaving zeros after the five fronts.
    w.setCandidate(fronts, DltShape);
    const std::int16_t row[HistoryWindow::Cols] = {0, 1, 2, 3, 4, 35, 0, 0};
    for (int c = 0; c < HistoryWindow::Cols; ++c)
        EXPECT_EQ(w.at(0, c), row[c]) << "column " << c;
    // maHe is the fronts' sum, 1 + 2 + 3 + 4 + 35 = 45, and maJu their spread, 35 − 1 = 34.
    EXPECT_EQ(ComputeParameters(w, DltShape).maHe, 45);
    EXPECT_EQ(ComputeParameters(w, DltShape).maJu, 34);
}

TEST(PassMarks, MustAndExcludedNumbers)
{
    NumberMarks marks;
    marks.number[7].option = MarkMust;
    // Red 7 is marked must, so a ticket without it fails.
    EXPECT_FALSE(PassMarks(marks, ticket({1, 2, 3, 4, 5, 6, 1})));
    EXPECT_TRUE(PassMarks(marks, ticket({1, 2, 3, 4, 5, 7, 1})));

    NumberMarks blue;
    // Blues sit at index 33 + blue, so 38 is blue 05 and 34 and 35 below are blues 01 and 02.
    blue.number[38].option = MarkExclude; // blue 05
    EXPECT_FALSE(PassMarks(blue, ticket({1, 2, 3, 4, 5, 6, 5})));
    EXPECT_TRUE(PassMarks(blue, ticket({1, 2, 3, 4, 5, 6, 6})));

    NumberMarks twoBlues;
    twoBlues.number[34].option = MarkMust;
    twoBlues.number[35].option = MarkMust;
    // A ticket has one blue, so two blues marked must can never both appear, and all sixteen
    // tickets fail.
    for (std::int16_t b = 1; b <= 16; ++b)
        EXPECT_FALSE(PassMarks(twoBlues, ticket({1, 2, 3, 4, 5, 6, b})));
}

TEST(PassZones, CountsPerEnabledZone)
{
    NumberMarks marks;
    for (int n = 1; n <= 11; ++n)
        marks.number[n].zone = U'A';
    ZoneSettings zones;
    // Zone 1 is turned on for the letter A, while zone 2 stays off because no number carries its
    // letter.
    RecomputeZoneEnabled(marks, zones);
    ASSERT_TRUE(zones.zone[1].enabled);
    ASSERT_FALSE(zones.zone[2].enabled);
    // Zone A must now hold exactly two of the ticket's numbers: {1, 2, 3, …} has three and fails,
    // {1, 2, 13, …} has two and passes.
    zones.zone[1].slot[1] = {true, 2, 2};

    EXPECT_FALSE(PassZones(marks, zones, ticket({1, 2, 3, 20, 25, 30, 1})));
    EXPECT_TRUE(PassZones(marks, zones, ticket({1, 2, 13, 20, 25, 30, 1})));
    EXPECT_TRUE(PassMarksAndZones(marks, zones, ticket({1, 2, 13, 20, 25, 30, 1})));

    // A blue carrying a letter counts in that zone.
    marks.number[33 + 4].zone = U'A';
    // Blue 04 adds a third zone-A number to a ticket that passed before.
    EXPECT_FALSE(PassZones(marks, zones, ticket({1, 2, 13, 20, 25, 30, 4})));

    // Only the first ten slots are consulted.
    zones.zone[1].slot[1].selected = false;
    zones.zone[1].slot[11] = {true, 2, 2};
    // With slot 1 unticked, zone A has no ticked slot among the first ten, so even a count of two
    // fails.
    EXPECT_FALSE(PassZones(marks, zones, ticket({1, 2, 13, 20, 25, 30, 1})));

    // No zone letter anywhere: every ticket fails.
    NumberMarks none;
    ZoneSettings off;
    RecomputeZoneEnabled(none, off);
    EXPECT_FALSE(PassZones(none, off, ticket({1, 2, 3, 4, 5, 6, 1})));

    // Letters are compared exactly: lower case is no zone.
    NumberMarks lower;
    lower.number[1].zone = U'a';
    RecomputeZoneEnabled(lower, off);
    EXPECT_FALSE(off.zone[1].enabled);
}
