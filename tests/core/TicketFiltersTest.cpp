/*
 * Checks TicketFilters and ShrinkTickets against the reference implementations in ReferenceShrink.
 * Each test reads the history fixture, takes a HistoryWindow and the list of earlier draws for a
 * period, and builds TicketFilters from settings, window and earlier draws. It then compares one
 * of two results with the reference. The first is each filter's Pass answer against
 * reference::FailsFilter. The second is the marks, removed count and fraction from ShrinkTickets
 * against reference::FilterMarks followed by reference::Reduce. A last test pins exact outcomes
 * for three tiny rows and for an empty input.
 */
#include "HistoryFixture.h"
#include "RandomSettings.h"
#include "ReferenceShrink.h"
#include "core/ShrinkTickets.h"
#include "core/TicketFilters.h"

#include <gtest/gtest.h>

#include <random>

using namespace cq;

namespace {

// Shuffles 1..33 and sorts the first six into red slots 1..6, with a blue of 1..16 in slot 7; slot
// 0 stays zero from value-initialisation. About one ticket in 26 (a draw of 0 from 0..25) gets one
// slot set to -2..70 and slots 2 and 5 swapped. Such tickets can have unsorted, repeated or
// out-of-range reds.
Combination randomTicket(std::mt19937& rng)
{
    std::vector<std::int16_t> numbers(33);
    for (int n = 0; n < 33; ++n)
        numbers[n] = static_cast<std::int16_t>(n + 1);
    std::shuffle(numbers.begin(), numbers.end(), rng);
    std::sort(numbers.begin(), numbers.begin() + 6);
    Combination t{};
    for (int c = 1; c <= 6; ++c)
        t[c] = numbers[c - 1];
    t[7] = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, 16)(rng));
    if (std::uniform_int_distribution<int>(0, 25)(rng) == 0) { // typed by hand
        t[std::uniform_int_distribution<int>(1, 7)(rng)] =
            static_cast<std::int16_t>(std::uniform_int_distribution<int>(-2, 70)(rng));
        std::swap(t[2], t[5]);
    }
    return t;
}

} // namespace

TEST(TicketFilters, EachFilterMatchesTheCalculatorOnRandomTickets)
{
    const auto draws = fixture::ReadHistory(CQ_HISTORY_FILE);
    std::mt19937 rng(31337);
    for (int run = 0; run < 30; ++run) {
        // The upper bound is draws.size() + 1, so some periods lie one past the last stored draw.
        const int period = std::uniform_int_distribution<int>(1, static_cast<int>(draws.size()) + 1)(rng);
        // Every third run takes a random window unrelated to the period, so the filters are also
        // compared when the window and the earlier draws do not line up.
        const HistoryWindow w = run % 3 == 0 ? fixture::RandomWindow(rng) : fixture::WindowBefore(draws, period);
        const auto earlier = fixture::DrawsBefore(draws, period);
        const FilterSettings s = fixture::RandomSettings(rng);
        const TicketFilters filters(s, w, earlier);
        for (int n = 0; n < 300; ++n) {
            // Every so often a real draw, so the history filter has something to find.
            const Combination t = (n % 10 == 0 && !draws.empty())
                ? draws[std::uniform_int_distribution<std::size_t>(0, draws.size() - 1)(rng)]
                : randomTicket(rng);
            // Each filter index is compared on its own, so a mismatch names the filter, run and
            // ticket; ASSERT stops the test at the first one.
            for (int k = 0; k < TicketFilterCount; ++k)
                ASSERT_EQ(filters.Pass(k, t), !reference::FailsFilter(k, t, s, w, earlier))
                    << "filter " << k << " run " << run << " ticket " << n;
        }
    }
}

TEST(TicketFilters, OnlyEarlierCompleteDrawsCountAsRepeats)
{
    const auto draws = fixture::ReadHistory(CQ_HISTORY_FILE);
    const int period = 1200;
    std::vector<Combination> earlier = fixture::DrawsBefore(draws, period);
    earlier.push_back({0, 1, 2, 3, 4, 5, 0, 7}); // a draw still being typed
    const TicketFilters filters(fixture::PassEverything(), fixture::WindowBefore(draws, period), earlier);
    // Draws are indexed from 0, so with period 1200 the entry draws[1199] is the period's own draw
    // and draws[1194] lies five draws before it, inside the earlier list.
    EXPECT_FALSE(filters.Pass(FilterHistory, draws[period - 6])) << "five draws back";
    EXPECT_TRUE(filters.Pass(FilterHistory, draws[period - 1])) << "the period's own draw";
    EXPECT_TRUE(filters.Pass(FilterHistory, draws[period + 3])) << "a later draw";
    Combination otherBlue = draws[period - 6];
    // `% 16 + 1` maps blue b to b + 1 for 1..15 and 16 to 1 (16 % 16 + 1), so the blue always
    // changes and stays in 1..16; for example 7 becomes 8.
    otherBlue[7] = static_cast<std::int16_t>(otherBlue[7] % 16 + 1);
    EXPECT_TRUE(filters.Pass(FilterHistory, otherBlue)) << "same reds, other blue";
    // The row appended to earlier has 0 in slot 6, and the expectation is that even an identical
    // ticket does not count it as a repeat.
    EXPECT_TRUE(filters.Pass(FilterHistory, {0, 1, 2, 3, 4, 5, 0, 7})) << "an empty field equals nothing";
}

TEST(ShrinkTickets, MatchesThePlainRunOnRandomLogs)
{
    const auto draws = fixture::ReadHistory(CQ_HISTORY_FILE);
    std::mt19937 rng(8080);
    for (int run = 0; run < 20; ++run) {
        // The lower bound of 20 leaves earlier draws for the rows below to copy; an empty list
        // would make the 0..size-1 range invalid.
        const int period = std::uniform_int_distribution<int>(20, static_cast<int>(draws.size()))(rng);
        const HistoryWindow w = fixture::WindowBefore(draws, period);
        const auto earlier = fixture::DrawsBefore(draws, period);
        fixture::SettingsShape shape;
        shape.slotChance = 0.85;
        const FilterSettings s = fixture::RandomSettings(rng, shape);
        CompressFilters switches{};
        for (bool& on : switches)
            on = std::uniform_int_distribution<int>(0, 2)(rng) != 0;
        std::vector<Combination> rows;
        for (int n = 0; n < 800; ++n)
            rows.push_back(n % 40 == 0 ? earlier[std::uniform_int_distribution<std::size_t>(0, earlier.size() - 1)(rng)]
                                       : randomTicket(rng));
        // The levels cycle through 0, 4, 5 and 6; level 0 leaves the reduction with nothing to
        // remove.
        const int level = std::array{0, 4, 5, 6}[run % 4];

        const ShrinkOutcome got = ShrinkTickets(rows, TicketFilters(s, w, earlier), switches, level);
        // The expected marks are built in two steps. The reference filters mark removed rows -1,
        // and reference::Reduce then adds its own removals. Everything not -1 is finally set to 1,
        // because ShrinkTickets reports surviving rows as 1 even where the reference leaves them
        // undecided.
        std::vector<std::int8_t> expected = reference::FilterMarks(rows, switches, s, w, earlier);
        std::int32_t removed = static_cast<std::int32_t>(std::count(expected.begin(), expected.end(), -1));
        removed += reference::Reduce(rows, expected, level);
        for (auto& m : expected)
            m = m == -1 ? -1 : 1;
        EXPECT_EQ(got.marks, expected) << "run " << run;
        EXPECT_EQ(got.removed, removed) << "run " << run;
        // The fraction is the removed count over all 800 rows, including rows the filters removed.
        EXPECT_FLOAT_EQ(got.fraction, static_cast<float>(removed) / 800.0f) << "run " << run;
    }
}

TEST(ShrinkTickets, OutcomesAtTheExtremes)
{
    const std::vector<Combination> rows = {
        {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 7, 7}, {0, 10, 11, 12, 13, 14, 15, 7}};
    const FilterSettings everything = fixture::PassEverything();
    FilterSettings noZones = everything;
    noZones.zones = {};
    CompressFilters allOn{};
    allOn.fill(true);
    struct Case {
        const char* what;
        const FilterSettings* settings;
        CompressFilters switches;
        int level;
        std::vector<std::int8_t> marks;
        float fraction;
    };
    const Case cases[] = {
        {"nothing switched on, no reduction: every row kept", &everything, {}, 0, {1, 1, 1}, 0.0f},
        {"every filter passes, level 6", &everything, allOn, 6, {1, -1, 1}, 1.0f / 3.0f},
        {"no zone enabled: the zone filter removes every row", &noZones, allOn, 6, {-1, -1, -1}, 1.0f},
    };
    for (const Case& c : cases) {
        // Each case runs with an empty HistoryWindow and no earlier draws, so the history filter
        // has nothing to match.
        const ShrinkOutcome out = ShrinkTickets(rows, TicketFilters(*c.settings, HistoryWindow{}, {}), c.switches, c.level);
        EXPECT_EQ(out.marks, c.marks) << c.what;
        EXPECT_EQ(out.fraction, c.fraction) << c.what;
    }
    // With zero rows the marks are empty and the fraction is expected to be exactly 0.
    const ShrinkOutcome none = ShrinkTickets({}, TicketFilters(everything, HistoryWindow{}, {}), allOn, 6);
    EXPECT_TRUE(none.marks.empty());
    EXPECT_EQ(none.fraction, 0.0f);
}
