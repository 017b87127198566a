// 大乐透's kernels against yardsticks written apart from them: the mark, zone
// and back tests, the shrink's filters, both reductions, the guarantee check,
// the draw score, the efficiency counts, the unlikely numbers, the export and
// the zone order. Each fixture is built so that reading a sixth front, or only
// the first back, gives another answer.
#include "HistoryFixture.h"
#include "RandomSettings.h"
#include "ReferenceCount.h"
#include "ReferenceLeast.h"
#include "ReferenceShrink.h"
#include "core/Backtest.h"
#include "core/CaiPiao.h"
#include "core/DrawScore.h"
#include "core/ExportText.h"
#include "core/FilterEfficiency.h"
#include "core/LeastReduction.h"
#include "core/SearchTickets.h"
#include "core/ShrinkTickets.h"
#include "core/TicketFilters.h"
#include "core/TicketGuarantee.h"
#include "core/TicketReduction.h"
#include "core/UnlikelyNumbers.h"
#include "core/ZoneOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

using namespace cq;

namespace {

constexpr GameShape Dlt = DltShape;

// Five fronts then two backs.
Combination dlt(std::initializer_list<std::int16_t> numbers)
{
    // Index 0 stays zero; columns 1..5 take the fronts and 6 and 7 the backs, in the order given.
    Combination t{};
    int i = 1;
    for (const auto n : numbers)
        t[i++] = n;
    return t;
}

// Fronts and backs ascending, now and then one number typed by hand (out of
// range, or repeating another).
Combination randomDlt(std::mt19937& rng, int frontPool = 35, int backPool = 12)
{
    // The pools bound the numbers to 1..frontPool and 1..backPool; small pools, such as 12 fronts
    // and 4 backs, make the rows overlap closely. frontPool must be at least 5 and backPool at
    // least 2.
    std::vector<std::int16_t> fronts(static_cast<std::size_t>(frontPool)), backs(static_cast<std::size_t>(backPool));
    std::iota(fronts.begin(), fronts.end(), std::int16_t{1});
    std::iota(backs.begin(), backs.end(), std::int16_t{1});
    std::shuffle(fronts.begin(), fronts.end(), rng);
    std::shuffle(backs.begin(), backs.end(), rng);
    std::sort(fronts.begin(), fronts.begin() + 5);
    std::sort(backs.begin(), backs.begin() + 2);
    Combination t{};
    for (int c = 0; c < 5; ++c)
        t[c + 1] = fronts[c];
    t[6] = backs[0];
    t[7] = backs[1];
    // About one ticket in 26 gets one column overwritten: half the time with a value from -1 to
    // 40, which may be zero or out of range, half with a copy of a neighbour in its own zone
    // (column 1 copies 2, column 6 copies 7, any other copies the one before), so repeats stay
    // among fronts or among backs.
    if (std::uniform_int_distribution<int>(0, 25)(rng) == 0) {
        const int c = std::uniform_int_distribution<int>(1, 7)(rng);
        t[c] = std::uniform_int_distribution<int>(0, 1)(rng) == 0
                   ? static_cast<std::int16_t>(std::uniform_int_distribution<int>(-1, 40)(rng))
                   : t[c == 1   ? 2
                       : c == 6 ? 7
                                : c - 1];
    }
    return t;
}

FilterSettings passEverything()
{
    return fixture::PassEverything();
}

} // namespace

// The mark and zone tests on one ticket, 01 02 03 04 05 + 06 07: its sixth and
// seventh numbers are backs, never fronts.
TEST(DltMarks, FrontsAndBothBacksAreJudged)
{
    const Combination t = dlt({1, 2, 3, 4, 5, 6, 7});
    const auto front = [](int n) { return n; };
    // Backs have their own marks positions past the fronts, so back(7) is the second back's
    // position and not front 7's.
    const auto back = [](int b) { return Dlt.backPosition(b); };
    struct Case {
        const char* what;
        int position;
        char32_t option;
        bool passes;
    };
    // Position front(6) means front number 6; the ticket's 6 sits in a back column, so √ on it
    // fails and × on front 7 passes.
    const Case cases[] = {
        {"√ on the fifth front", front(5), MarkMust, true},
        {"× on the fifth front", front(5), MarkExclude, false},
        {"√ on front 6: the ticket's 6 is a back", front(6), MarkMust, false},
        {"× on front 7: the ticket's 7 is a back", front(7), MarkExclude, true},
        {"√ on the second back", back(7), MarkMust, true},
        {"× on the second back", back(7), MarkExclude, false},
        {"× on the first back", back(6), MarkExclude, false},
        {"√ on a back not drawn", back(8), MarkMust, false},
        {"× on the last back number", back(12), MarkExclude, true},
        {"√ on the last back number", back(12), MarkMust, false},
    };
    for (const Case& c : cases) {
        NumberMarks marks;
        // Each case starts from fresh marks so only one mark is set.
        marks.number[c.position].option = c.option;
        EXPECT_EQ(PassMarks(marks, t, Dlt), c.passes) << c.what;
    }
    // ContainsRed looks at the five front columns only, so the back 6 is not found.
    EXPECT_FALSE(ContainsRed(t, 6, Dlt));
    EXPECT_TRUE(ContainsRed(t, 5, Dlt));

    // Zone A holds front 1 and back 7, zone B front 5 and back 6; each must
    // count exactly two.
    NumberMarks marks;
    ZoneSettings zones;
    // Each zone mixes a front and a back position, so the count must look at both zones of the
    // ticket.
    for (const int p : {1, back(7)})
        marks.number[p].zone = U'A';
    for (const int p : {5, back(6)})
        marks.number[p].zone = U'B';
    RecomputeZoneEnabled(marks, zones);
    // Zones 1 and 2 are A and B; slot 1 of each is set to {true, 2, 2}, which the check below
    // needs both members to meet.
    for (const int z : {1, 2})
        zones.zone[z].slot[1] = {true, 2, 2};
    EXPECT_TRUE(PassZones(marks, zones, t, Dlt));
    // With back 8 instead of 7, zone A holds front 1 alone, one short of two.
    EXPECT_FALSE(PassZones(marks, zones, dlt({1, 2, 3, 4, 5, 6, 8}), Dlt)) << "zone A short of its second back";
    // With front 9 instead of 5, zone B holds only back 6.
    EXPECT_FALSE(PassZones(marks, zones, dlt({1, 2, 3, 4, 9, 6, 7}), Dlt)) << "zone B short of its fifth front";
    EXPECT_TRUE(PassMarksAndZones(marks, zones, t, Dlt));

    ParamRangeTable bands;
    // The back band 1..10 is applied to each back on its own, so either one at 11 rejects the
    // ticket even when the other is in range.
    bands.kind[KindBlue].slot[1] = {true, 1, 10};
    EXPECT_TRUE(BacksInRange(bands, dlt({1, 2, 3, 4, 5, 9, 10}), Dlt));
    EXPECT_FALSE(BacksInRange(bands, dlt({1, 2, 3, 4, 5, 9, 11}), Dlt)) << "the second back out of range";
    EXPECT_FALSE(BacksInRange(bands, dlt({1, 2, 3, 4, 5, 11, 3}), Dlt)) << "the first back out of range";
}

// Every filter and every rejecting test agree with the tests by hand on
// random tickets (typed by hand now and then), random settings and windows.
TEST(DltFilters, EachTestAgreesWithTheTestsByHand)
{
    const auto draws = fixture::ReadHistory(CQ_DLT_HISTORY_FILE);
    std::mt19937 rng(4711);
    // Filter k and the bit of the same test in the rejections.
    const std::pair<int, int> filterBits[] = {{FilterSum, 0},           {FilterSpan, 1},   {FilterOdd, 2},
                                              {FilterDiagonal, 3},      {FilterRepeat, 4}, {FilterTemperatureI, 5},
                                              {FilterTemperatureII, 6}, {FilterBlue, 7},   {FilterZones, 9}};
    // Every third run takes a random window, so the window and the earlier draws need not agree;
    // the others take the window just before period.
    for (int run = 0; run < 20; ++run) {
        const int period = std::uniform_int_distribution<int>(2, static_cast<int>(draws.size()))(rng);
        const HistoryWindow w = run % 3 == 0 ? fixture::RandomWindow(rng, Dlt) : fixture::WindowBefore(draws, period);
        fixture::SettingsShape random;
        random.slotChance = 0.8;
        random.crossChance = 0.1;
        random.mustChance = 0.05;
        const FilterSettings s = fixture::RandomSettings(rng, random, DltGame());
        const auto earlier = fixture::DrawsBefore(draws, period);
        const TicketFilters filters(s, w, earlier, Dlt);
        for (int n = 0; n < 200; ++n) {
            // Every tenth ticket is an earlier draw, so the history filter has something to
            // reject.
            const Combination t = n % 10 == 0
                                      ? earlier[std::uniform_int_distribution<std::size_t>(0, earlier.size() - 1)(rng)]
                                      : randomDlt(rng);
            // RejectingTests returns one bit per failing test; each filter in filterBits must pass
            // exactly when its bit is clear.
            const std::uint16_t byHand = reference::Rejections(s, w, t, Dlt);
            ASSERT_EQ(RejectingTests(s, w, t, Dlt), byHand) << "run " << run << " ticket " << n;
            for (const auto& [filter, bit] : filterBits)
                ASSERT_EQ(filters.Pass(filter, t), (byHand >> bit & 1) == 0) << "filter " << filter << " run " << run;
            const bool drawnBefore = std::find(earlier.begin(), earlier.end(), t) != earlier.end();
            // The history filter has no bit in the rejections and is checked against a plain
            // search of the earlier draws.
            ASSERT_EQ(filters.Pass(FilterHistory, t), !drawnBefore) << "run " << run << " ticket " << n;
        }
    }
}

TEST(DltFilters, AnEarlierDrawIsFoundByBothBacks)
{
    // The second earlier draw has a first back of 0, an empty field.
    const std::vector<Combination> earlier = {dlt({3, 9, 17, 22, 35, 4, 11}), dlt({1, 2, 3, 4, 5, 0, 7})};
    const TicketFilters filters(passEverything(), HistoryWindow{}, earlier, Dlt);
    EXPECT_FALSE(filters.Pass(FilterHistory, earlier[0]));
    // A draw matches only when all seven numbers, both backs included, are equal.
    EXPECT_TRUE(filters.Pass(FilterHistory, dlt({3, 9, 17, 22, 35, 4, 12}))) << "the second back differs";
    // A ticket equal to the draw with the empty field still passes: a zero field matches nothing,
    // so such a draw never rejects.
    EXPECT_TRUE(filters.Pass(FilterHistory, dlt({1, 2, 3, 4, 5, 0, 7}))) << "an empty field equals nothing";
}

// The shrink of a log of clustered tickets: the filters row by row by hand,
// then the ordered reduction by hand, at every level.
TEST(DltShrink, MatchesTheRunByHand)
{
    const auto draws = fixture::ReadHistory(CQ_DLT_HISTORY_FILE);
    std::mt19937 rng(9090);
    for (int run = 0; run < 8; ++run) {
        // The period starts at 20, so each run has at least some earlier draws.
        const int period = std::uniform_int_distribution<int>(20, static_cast<int>(draws.size()))(rng);
        const HistoryWindow w = fixture::WindowBefore(draws, period);
        const auto earlier = fixture::DrawsBefore(draws, period);
        fixture::SettingsShape random;
        random.slotChance = 0.9;
        const FilterSettings s = fixture::RandomSettings(rng, random, DltGame());
        CompressFilters switches{};
        // Each filter switch is on with chance two in three.
        for (bool& on : switches)
            on = std::uniform_int_distribution<int>(0, 2)(rng) != 0;
        std::vector<Combination> rows;
        // Every 40th row is an earlier draw; the rest use 12 fronts and 4 backs so rows overlap
        // and the reduction removes rows at each level.
        for (int n = 0; n < 400; ++n)
            rows.push_back(n % 40 == 0 ? earlier[std::uniform_int_distribution<std::size_t>(0, earlier.size() - 1)(rng)]
                                       : randomDlt(rng, 12, 4));
        // Levels cycle 0, 4, 5, 6 across runs.
        const int level = std::array{0, 4, 5, 6}[run % 4];

        const ShrinkOutcome got = ShrinkTickets(rows, TicketFilters(s, w, earlier, Dlt), switches, level);
        // The by-hand marks after filtering are kept apart in filtered, since the guarantee is
        // measured from them and not from the reduced marks.
        std::vector<std::int8_t> expected = reference::FilterMarks(rows, switches, s, w, earlier, Dlt);
        const std::vector<std::int8_t> filtered = expected;
        reference::Reduce(rows, expected, level, Dlt);
        // Every mark other than MarkRemoved becomes MarkKept, so only kept or removed is compared
        // with the shrink's marks.
        for (auto& m : expected)
            m = m == MarkRemoved ? MarkRemoved : MarkKept;
        EXPECT_EQ(got.marks, expected) << "run " << run;
        EXPECT_EQ(got.removed, std::count(expected.begin(), expected.end(), MarkRemoved)) << "run " << run;
        if (level > 0) {
            // The guarantee is compared only when a reduction ran; rows already removed by the
            // filters are left out of it through filtered.
            EXPECT_EQ(got.guarantee.level, reference::PlainGuarantee(rows, filtered, got.marks, Dlt)) << "run " << run;
        }
    }
}

// Points of one row against one keeper, 01 02 03 04 05 + 01 02: the backs
// count each, in either order; a back never counts as a front.
TEST(DltReduction, PointsOfSmallCases)
{
    struct Case {
        const char* what;
        Combination row;
        int level;
        bool removed;
    };
    // Points are shared fronts plus shared backs, a back counting when it equals either keeper
    // back: 01 02 03 04 05 + 03 02 shares five fronts and back 2, six points.
    const Combination keeper = dlt({1, 2, 3, 4, 5, 1, 2});
    // Cases trace as follows: three fronts and both backs give 5, short of 6; backs 2 1 still give
    // 5, enough at level 5; backs 4 and 5 match no keeper back, leaving 3 of 4; backs 2 2 score
    // twice, 3 + 2 = 5.
    const Case cases[] = {
        {"five fronts and the second back", dlt({1, 2, 3, 4, 5, 3, 2}), 6, true},
        {"five fronts and the first back", dlt({1, 2, 3, 4, 5, 1, 3}), 6, true},
        {"five fronts, no back", dlt({1, 2, 3, 4, 5, 3, 4}), 6, false},
        {"four fronts and both backs", dlt({1, 2, 3, 4, 9, 1, 2}), 6, true},
        {"three fronts and both backs", dlt({1, 2, 3, 8, 9, 1, 2}), 6, false},
        {"both backs the other way round", dlt({1, 2, 3, 8, 9, 2, 1}), 5, true},
        {"backs equal to the keeper's fronts score nothing", dlt({1, 2, 3, 9, 10, 4, 5}), 4, false},
        {"a repeated back typed by hand scores each time", dlt({1, 2, 3, 8, 9, 2, 2}), 5, true},
    };
    for (const Case& c : cases) {
        const std::vector<Combination> rows = {keeper, c.row};
        for (const bool least : {false, true}) {
            // Both rows start undecided, so the reductions alone decide them.
            std::vector<std::int8_t> marks(2, MarkUndecided);
            LeastReductionOptions greedyOnly;
            // With moves at zero the least-rows reduction does its greedy pass only.
            greedyOnly.moves = 0;
            if (least)
                ReduceTicketsLeast(rows, marks, c.level, greedyOnly, Dlt);
            else
                ReduceTickets(rows, marks, c.level, {}, {}, Dlt);
            // The least-rows reduction may keep the other row of a pair instead.
            const bool oneKept = std::count(marks.begin(), marks.end(), MarkKept) == 1;
            // A row removed means exactly one of the two is kept; either row may be the one, as
            // the least-rows run can keep the other.
            EXPECT_EQ(oneKept, c.removed) << c.what << (least ? " (least rows)" : "");
        }
        // With nothing removed before and the keeper kept and the row removed after, the level
        // found is the points of that one pair.
        const std::vector<std::int8_t> before(2, MarkUndecided), after = {MarkKept, MarkRemoved};
        EXPECT_EQ(CheckGuarantee(rows, before, after, 1, Dlt).level, reference::SharedPoints(keeper, c.row, Dlt))
            << c.what;
    }
}

// Both reductions and the guarantee check on clustered logs with hand-typed
// and filtered rows, against the reductions by hand and every row compared
// with every kept one.
TEST(DltReduction, AgreesWithTheReductionsByHand)
{
    std::mt19937 rng(5151);
    for (int run = 0; run < 8; ++run) {
        const int count = std::uniform_int_distribution<int>(50, 300)(rng);
        // Pools of 8 to 14 fronts and 3 to 6 backs keep the rows clustered.
        const int fronts = std::uniform_int_distribution<int>(8, 14)(rng),
                  backs = std::uniform_int_distribution<int>(3, 6)(rng);
        std::vector<Combination> rows;
        std::vector<std::int8_t> before;
        for (int n = 0; n < count; ++n) {
            rows.push_back(randomDlt(rng, fronts, backs));
            // About one row in nine starts removed, as a filter would leave it.
            before.push_back(std::uniform_int_distribution<int>(0, 8)(rng) == 0 ? MarkRemoved : MarkUndecided);
        }
        // Even runs add a copy of the first row, so a duplicate must be handled.
        if (run % 2 == 0) { // a row written twice
            rows.push_back(rows.front());
            before.push_back(MarkUndecided);
        }
        for (const int level : {4, 5, 6, 7}) {
            const std::string what = "run " + std::to_string(run) + " level " + std::to_string(level);
            std::vector<std::int8_t> ordered = before, byHand = before;
            // Both the return values and the marks must match the run by hand.
            EXPECT_EQ(ReduceTickets(rows, ordered, level, {}, {}, Dlt), reference::Reduce(rows, byHand, level, Dlt)) << what;
            EXPECT_EQ(ordered, byHand) << what;
            // At level 7, every point of a ticket, the least-rows reduction is skipped.
            if (level == 7) // every point: the least-rows reduction reduces in order
                continue;

            std::vector<std::int8_t> greedy = before, greedyByHand = before;
            LeastReductionOptions none;
            none.moves = 0;
            EXPECT_EQ(ReduceTicketsLeast(rows, greedy, level, none, Dlt),
                      reference::ReduceLeast(rows, greedyByHand, level, Dlt))
                << what;
            EXPECT_EQ(greedy, greedyByHand) << what;

            // With a seed and 400 moves the least-rows result has no yardstick; it is checked only
            // to reach at least the level asked.
            std::vector<std::int8_t> least = before;
            LeastReductionOptions budget;
            budget.seed = static_cast<std::uint64_t>(run);
            budget.moves = 400;
            ReduceTicketsLeast(rows, least, level, budget, Dlt);
            const int reached = reference::PlainGuarantee(rows, before, least, Dlt);
            EXPECT_GE(reached, level) << what;
            for (const auto& marks : {ordered, least}) {
                // When a worst pair is reported, the rows at check.row and check.match must share
                // exactly check.level points.
                const GuaranteeCheck check = CheckGuarantee(rows, before, marks, 0, Dlt);
                EXPECT_EQ(check.level, reference::PlainGuarantee(rows, before, marks, Dlt)) << what;
                if (check.row >= 0 && check.match >= 0) {
                    EXPECT_EQ(reference::SharedPoints(rows[static_cast<std::size_t>(check.match)],
                                                      rows[static_cast<std::size_t>(check.row)], Dlt),
                              check.level)
                        << what;
                }
            }
        }
    }
}

TEST(DltScore, FrontsAndBacksAreFoundInTheirOwnZone)
{
    struct Case {
        Combination ticket, draw;
        int fronts, backs;
    };
    // Backs are matched within the backs alone and in either order: 6 7 against 7 6 gives two, 6
    // 12 against 3 12 one; fronts equal to draw backs count nothing, and a draw with zero backs
    // gives no back hit.
    const Case cases[] = {
        {dlt({1, 2, 3, 4, 5, 6, 7}), dlt({1, 2, 3, 4, 9, 7, 6}), 4, 2},
        {dlt({1, 2, 3, 4, 5, 6, 7}), dlt({6, 7, 10, 11, 12, 1, 2}), 0, 0},
        {dlt({1, 2, 3, 4, 5, 6, 12}), dlt({5, 8, 10, 11, 12, 3, 12}), 1, 1},
        {dlt({1, 2, 3, 4, 5, 6, 7}), dlt({1, 2, 3, 4, 5, 0, 0}), 5, 0},
    };
    for (const Case& c : cases) {
        const DrawScore s = ScoreTicket(c.ticket, c.draw, Dlt);
        EXPECT_EQ(s.redHits, c.fronts);
        EXPECT_EQ(s.blueHit, c.backs);
    }
}

// What each test keeps on its own is what the count keeps when every other
// test lets everything through, over 大乐透's 21,425,712 tickets.
TEST(DltEfficiency, EachTestAloneKeepsWhatTheCountKeeps)
{
    const auto draws = fixture::ReadHistory(CQ_DLT_HISTORY_FILE);
    std::mt19937 rng(2525);
    for (int run = 0; run < 3; ++run) {
        fixture::SettingsShape random;
        random.slotChance = run == 0 ? 0.5 : 0.85;
        random.mustChance = run == 1 ? 0.08 : 0.02;
        random.crossChance = 0.1;
        FilterSettings s = fixture::RandomSettings(rng, random, DltGame());
        // On the third run every position, backs included, gets one of the zone letters, and the
        // zone switches are recomputed from them.
        if (run == 2) { // numbers spread over all ten zones, backs too
            for (int i = 1; i <= Dlt.positions(); ++i)
                s.marks.number[i].zone = ZoneLetter(std::uniform_int_distribution<int>(1, ZoneCount)(rng));
            RecomputeZoneEnabled(s.marks, s.zones);
        }
        const int period = std::uniform_int_distribution<int>(12, static_cast<int>(draws.size()))(rng);
        const HistoryWindow w = fixture::WindowBefore(draws, period);
        // Periods count from 1, so the period's draw sits at index period - 1.
        const Combination& draw = draws[static_cast<std::size_t>(period - 1)];
        const auto kept = TicketsKeptByEachTest(s, w, Dlt);
        for (int test = 0; test < BacktestTestCount; ++test) {
            FilterSettings only = fixture::PassEverything();
            // Tests up to TestTemperatureII map to consecutive kinds from KindSum; the blue test
            // copies the back band, the marks test the options, and the rest the zone letters with
            // the zone settings.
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
            EXPECT_EQ(kept[test], CountSearchTickets(only, w, draw, {}, Dlt).tickets)
                << "run " << run << ", test " << BacktestTestKey(test);
        }
    }
    // With every test letting everything through, each count is the whole space: C(35,5) × C(12,2)
    // = 324632 × 66 = 21425712.
    for (const std::int64_t kept : TicketsKeptByEachTest(fixture::PassEverything(), HistoryWindow{}, Dlt))
        EXPECT_EQ(kept, TicketSpace(Dlt));

    // A draw of whose tickets all but one were kept takes part; one of all
    // of them does not.
    const std::vector<EfficiencyDraw> nearlyAll = {{TicketSpace(Dlt) - 1, true}, {TicketSpace(Dlt), true}};
    // The draw whose count is the whole space is left out; the other gives draws 1 and a ticket
    // share of (space - 1) / space.
    const FilterEfficiency e = MeasureEfficiency(nearlyAll, Dlt);
    EXPECT_EQ(e.draws, 1);
    EXPECT_EQ(e.leftOut, 1);
    EXPECT_DOUBLE_EQ(e.ticketShare, static_cast<double>(TicketSpace(Dlt) - 1) / static_cast<double>(TicketSpace(Dlt)));
}

// The kill counts over fronts 1..35 and backs 1..12, the votes counted by
// hand: a predictor votes when its pick for the period before came true.
TEST(DltUnlikely, KillCountsCoverEveryFrontAndBothBacks)
{
    const auto draws = fixture::ReadHistory(CQ_DLT_HISTORY_FILE);
    // Three periods short of the end leaves rows 1 and 2 of the window to check votes against.
    const int period = static_cast<int>(draws.size()) - 3;
    const HistoryWindow w = fixture::WindowBefore(draws, period);
    for (const std::int32_t family : {0, 4000}) {
        const KillCounts k = KillCountsFor(w, period, family, Dlt);
        KillCounts byHand;
        const auto rowHolds = [&](int r, int from, int to, int n) {
            for (int c = from; c <= to; ++c)
                if (w.at(r, c) == n)
                    return true;
            return false;
        };
        // Predictors family + 1 to family + 2988 vote on fronts and only the first 518 of them on
        // backs; a front vote needs the pick for period - 1 among row 1's fronts, a back vote row
        // 1's backs for period - 1 or row 2's for period - 2, and each vote goes to the pick for
        // period.
        for (int i = family + 1; i <= family + 2988; ++i) {
            if (rowHolds(1, 1, 5, CaiPiao::PickRed(i, period - 1, 35)))
                ++byHand.red[static_cast<std::size_t>(CaiPiao::PickRed(i, period, 35))];
            if (i <= family + 518 && (rowHolds(1, 6, 7, CaiPiao::PickBlue(i, period - 1, 12)) ||
                                      rowHolds(2, 6, 7, CaiPiao::PickBlue(i, period - 2, 12))))
                ++byHand.blue[static_cast<std::size_t>(CaiPiao::PickBlue(i, period, 12))];
        }
        EXPECT_EQ(k.red, byHand.red) << "family " << family;
        EXPECT_EQ(k.blue, byHand.blue) << "family " << family;
        // Fronts 34 and 35 lie past 33, so this shows the counts reach the whole front range.
        EXPECT_GT(k.red[34] + k.red[35], 0) << "fronts 34 and 35 get votes";
    }

    // The marks stay within the game's numbers; the first pass raises the
    // backs two either side of each back of row 1.
    const auto passes = MarkUnlikely(w, 10, period, std::nullopt, Dlt);
    for (const UnlikelyMarks& m : passes) {
        // Only bits 1..35 for fronts and 1..12 for backs may be set; bit 0 and every higher bit
        // must stay clear.
        EXPECT_EQ(m.reds & ~(((std::uint64_t{1} << 35) - 1) << 1), 0u);
        EXPECT_EQ(m.blues & ~(((std::uint32_t{1} << 12) - 1) << 1), 0u);
    }
    // One vote for front 35 and back 11 only: the raised backs come first.
    KillCounts votes;
    votes.red[35] = 1;
    votes.blue[11] = 1;
    const std::int16_t row1Backs[] = {1, 10};
    // With backs 1 and 10 in row 1, two below gives -1, out of range, and 8, two above gives 3 and
    // 12; only 3 and 8 are expected to be marked.
    const UnlikelyMarks first = MarkPass(votes, UnlikelyPasses[0], std::nullopt, row1Backs, {}, Dlt);
    EXPECT_EQ(first.blues, (1u << 3) | (1u << 8)) << "3 of the first back, 8 of the second";
    EXPECT_EQ(first.reds & (std::uint64_t{1} << 35), std::uint64_t{1} << 35) << "front 35 is marked";
    const std::int16_t highBacks[] = {10, 11};
    // With backs 10 and 11, the expected marks are 8 and 9, two below each, and not 11 despite its
    // vote.
    const UnlikelyMarks high = MarkPass(votes, UnlikelyPasses[0], std::nullopt, highBacks, {}, Dlt);
    EXPECT_EQ(high.blues, (1u << 8) | (1u << 9)) << "9 of the second back before the vote for 11";
}

TEST(DltText, ExportLinesZoneOrderAndTheBacktestTable)
{
    const ExportRow row{3, 120, dlt({1, 2, 3, 4, 5, 6, 7})};
    ExportOptions plus;
    // The plus form joins the fronts and backs with '+' and no serial.
    EXPECT_EQ(ExportLine(plus, row, Dlt), "01 02 03 04 05+06 07");
    ExportOptions plain;
    plain.plus = false;
    plain.serial = true;
    // The serial comes first, padded before the numbers, and the backs follow the fronts after a
    // single space.
    EXPECT_EQ(ExportLine(plain, row, Dlt), "3       01 02 03 04 05 06 07");
    // Each line ends with CRLF, and one row's text ends with a further empty line.
    EXPECT_EQ(ExportText(plus, std::span(&row, 1), Dlt), "01 02 03 04 05+06 07\r\n\r\n");

    // Back 1 (position 36) shares zone A with front 1; positions past 47 are not the game's.
    NumberMarks marks;
    // Zone members come first in position order, then every other position from 2 on.
    marks.number[1].zone = U'A';
    marks.number[Dlt.backPosition(1)].zone = U'A';
    marks.number[48].zone = U'A';
    const ColumnOrder order = ZoneColumnOrder(marks, Dlt);
    EXPECT_EQ(order[1], 1);
    EXPECT_EQ(order[2], 36);
    EXPECT_EQ(order[3], 2);
    EXPECT_EQ(order[47], 47);
    // Position 48 is past the game's 47 positions and gets 0.
    EXPECT_EQ(order[48], 0);
    // Positions 1..47 must each appear once, so the order is a permutation.
    std::vector<int> seen(order.begin() + 1, order.begin() + 48);
    std::sort(seen.begin(), seen.end());
    for (int i = 0; i < 47; ++i)
        EXPECT_EQ(seen[static_cast<std::size_t>(i)], i + 1);

    BacktestDraw d;
    d.period = 2;
    d.label = 7001;
    d.draw = dlt({3, 9, 17, 22, 35, 4, 11});
    // Rejections by the blue and sum tests must appear in the row as "码和 后区".
    d.rejectedBy = 1u << TestBlue | 1u << TestSum;
    d.prizes.winners[9] = 3;
    const BacktestDraw one[] = {d};
    const std::string csv = BacktestCsv(one, SummariseBacktest(one), DltGame());
    // The draw is written with '+' before its backs, followed by 否 and then the names of the
    // rejecting tests.
    EXPECT_NE(csv.find(",03 09 17 22 35+04 11,否,码和 后区,"), std::string::npos) << csv;
    // The levels of the version with the most of them, up to 九等奖; no 临时奖.
    EXPECT_NE(csv.find(",八等奖,九等奖,浮动未计,"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("临时奖"), std::string::npos) << csv;
    // winners[9] = 3 shows as the ninth prize count, after eight zeros.
    EXPECT_NE(csv.find(",0,0,0,0,0,0,0,0,3,否,"), std::string::npos) << csv;
}
