/*
 * Checks SearchTickets against the plain reference walk on random settings, windows cut from the
 * real history, span-bound edge cases and the whole space. It also checks how marks shape the
 * tickets and when a stop request takes effect. expectSameRun is the shared check: same tickets in
 * the same order, serials in order, and the same outcome, shown count and written count.
 */
#include "GenerationSupport.h"
#include "HistoryFixture.h"
#include "RandomSettings.h"
#include "ReferenceGeneration.h"
#include "core/SearchTickets.h"

#include <gtest/gtest.h>

#include <random>

using namespace cq;

namespace {

void expectSameRun(const FilterSettings& s, const HistoryWindow& w, const std::string& what)
{
    const reference::SearchRun expected = reference::Search(s, w);
    fixture::Collected got;
    const SearchResult result = SearchTickets(s, w, got.sink());
    // Sizes are asserted first so a mismatch stops before the element-wise comparison.
    ASSERT_EQ(got.tickets.size(), expected.tickets.size()) << what;
    EXPECT_TRUE(got.tickets == expected.tickets) << what;
    EXPECT_TRUE(got.serialsInOrder) << what;
    EXPECT_EQ(result.outcome, expected.outcome) << what;
    EXPECT_EQ(result.shownCount, expected.shownCount) << what;
    EXPECT_EQ(result.written, static_cast<std::int32_t>(expected.tickets.size())) << what;
}

// Fixed bands are applied, then every slot of every kind is selected, so only the constraints a
// case sets itself narrow the walk.
ParamRangeTable allSlots()
{
    ParamRangeTable t;
    ApplyFixedBands(t);
    for (int k = 1; k <= ParamKindCount; ++k)
        for (int s = 1; s <= KindSlotCount(k); ++s)
            t.kind[k].slot[s].selected = true;
    return t;
}

} // namespace

TEST(SearchTickets, MatchesThePlainWalkOnRandomSettings)
{
    // A fixed seed makes each of the 60 runs repeatable.
    std::mt19937 rng(20240601);
    for (int run = 0; run < 60; ++run) {
        const FilterSettings s = fixture::RandomSettings(rng);
        const HistoryWindow w = fixture::RandomWindow(rng);
        expectSameRun(s, w, "random run " + std::to_string(run));
    }
}

TEST(SearchTickets, MatchesThePlainWalkOnRealHistoryWindows)
{
    const auto draws = fixture::ReadHistory(CQ_HISTORY_FILE);
    ASSERT_GT(draws.size(), 1000u);
    std::mt19937 rng(77);
    fixture::SettingsShape shape;
    shape.slotChance = 0.8;
    shape.crossChance = 0.02;
    for (int run = 0; run < 25; ++run) {
        // The period is drawn from 2 up to one past the history's length and passed to
        // WindowBefore to cut the window.
        const int period = std::uniform_int_distribution<int>(2, static_cast<int>(draws.size()) + 1)(rng);
        const FilterSettings s = fixture::RandomSettings(rng, shape);
        expectSameRun(s, fixture::WindowBefore(draws, period), "period " + std::to_string(period));
    }
}

TEST(SearchTickets, MatchesThePlainWalkAtTheEdgesOfTheSpanBounds)
{
    const auto draws = fixture::ReadHistory(CQ_HISTORY_FILE);
    const HistoryWindow w = fixture::WindowBefore(draws, 1500);
    FilterSettings s;
    s.params = allSlots();
    // Every number is put in zone A, and the zone switches are recomputed from the marks before a
    // zone slot is set.
    for (int i = 1; i <= NumberCount; ++i)
        s.marks.number[i].zone = U'A';
    RecomputeZoneEnabled(s.marks, s.zones);
    s.zones.zone[1].slot[1] = {true, 7, 7};
    struct Case { const char* what; std::vector<int> spanSlots; };
    const Case cases[] = {
        {"no span slot: nothing at all", {}},
        {"only the narrowest band 5-6", {14}},
        {"only the widest band 31-32", {1}},
        {"two bands far apart", {2, 13}},
        {"a slot beyond the kind's count admits span 0 and widens the walk", {15, 12}},
    };
    for (const Case& c : cases) {
        // Each case clears the span kind and reapplies the fixed bands, so the previous case's
        // span selections do not carry over.
        s.params.kind[KindSpan] = {};
        ApplyFixedBands(s.params);
        for (int slot : c.spanSlots)
            s.params.kind[KindSpan].slot[slot].selected = true;
        expectSameRun(s, w, c.what);
    }
}

TEST(SearchTickets, KeepsEveryTicketOfTheSpaceUpToTheLimit)
{
    // Everything passes: the walk stops at the first red-4 step past 50000,
    // with the counter showing exactly what was written.
    const FilterSettings s = fixture::PassEverything();
    const HistoryWindow w{};
    expectSameRun(s, w, "everything passes");
    fixture::Collected got;
    const SearchResult r = SearchTickets(s, w, got.sink());
    EXPECT_EQ(r.outcome, SearchOutcome::LimitReached);
    // The count exceeds the limit because the run stops only after finishing a group.
    EXPECT_GT(r.written, SearchTicketLimit);
    EXPECT_EQ(r.shownCount, r.written);
}

TEST(SearchTickets, CrossedNumbersAndMarksShapeTheTickets)
{
    FilterSettings s = fixture::PassEverything();
    s.marks.number[7].option = MarkExclude;       // red 07 never placed
    s.marks.number[33 + 5].option = MarkExclude;  // blue 05 never used
    s.marks.number[33 + 9].option = MarkMust;     // only blue 09 may appear
    s.marks.number[12].option = MarkMust;         // red 12 always there
    fixture::Collected got;
    SearchTickets(s, HistoryWindow{}, got.sink());
    ASSERT_FALSE(got.tickets.empty());
    for (const Combination& t : got.tickets) {
        EXPECT_FALSE(ContainsRed(t, 7));
        EXPECT_TRUE(ContainsRed(t, 12));
        EXPECT_EQ(t[7], 9);
    }
    expectSameRun(s, HistoryWindow{}, "marks");
}

TEST(SearchTickets, AStopIsNoticedAtTheNextBlueStep)
{
    // Wide enough that the walk polls many times before the limit.
    FilterSettings s = fixture::PassEverything();
    s.params.kind[KindBlue].slot[1] = {true, 3, 3};
    const auto draws = fixture::ReadHistory(CQ_HISTORY_FILE);
    const HistoryWindow w = fixture::WindowBefore(draws, 2000);
    // The full reference list; the stopped run must be a prefix of it.
    const reference::SearchRun all = reference::Search(s, w);

    fixture::Collected got;
    std::int32_t writtenAtRequest = -1;
    // The callback refuses until the first poll that follows a written ticket, records that count,
    // then asks to stop on every later poll.
    const SearchResult r = SearchTickets(s, w, got.sink(), [&](const GenerationProgress& p) {
        if (writtenAtRequest < 0 && p.written > 0)
            writtenAtRequest = p.written;
        return writtenAtRequest >= 0;
    });
    ASSERT_GT(writtenAtRequest, 0) << "the walk never polled after keeping a ticket";
    EXPECT_EQ(r.outcome, SearchOutcome::Stopped);
    EXPECT_EQ(r.written, writtenAtRequest) << "no ticket may follow the stop";
    EXPECT_LE(r.shownCount, r.written);
    ASSERT_LE(got.tickets.size(), all.tickets.size());
    EXPECT_TRUE(std::equal(got.tickets.begin(), got.tickets.end(), all.tickets.begin()));
}

TEST(SearchTickets, AStopGoesUnnoticedWhileNoCombinationPassesTheParameters)
{
    // Every combination reaches the seventh test and fails it.
    FilterSettings s = fixture::PassEverything();
    // Deselecting this slot makes every combination fail the seventh test, so no ticket is ever
    // written.
    s.params.kind[KindTemperatureII].slot[1].selected = false;
    int polls = 0;
    fixture::Collected got;
    const SearchResult r = SearchTickets(s, HistoryWindow{}, got.sink(), [&](const GenerationProgress&) {
        ++polls;
        return true;
    });
    // The callback asks to stop from the first poll, yet the walk keeps polling and completes,
    // since no ticket is written.
    EXPECT_GT(polls, 1) << "the walk kept polling after the request";
    EXPECT_LT(polls, 2000) << "polled far too often";
    EXPECT_EQ(r.outcome, SearchOutcome::Completed);
    EXPECT_EQ(r.written, 0);
}
