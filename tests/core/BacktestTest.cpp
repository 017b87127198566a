/*
 * Checks the ticket-counting pass, the per-test rejection mask and the backtest summary and its
 * outputs. `CountSearchTickets` is compared against `reference::Search` on random settings,
 * against a by-hand count for both games, and against closed-form binomial counts when everything
 * passes. `RejectingTests` is checked by deselecting only the band that holds the draw's own
 * measured value. `SummariseBacktest`, `BalanceChartSvg` and `BacktestCsv` are checked on three
 * hand-built draws whose totals are traced in the assertions.
 */
#include "core/Backtest.h"
#include "HistoryFixture.h"
#include "RandomSettings.h"
#include "ReferenceCount.h"
#include "ReferenceGeneration.h"
#include "core/CaiPiao.h"
#include "core/DrawScore.h"
#include "core/SearchTickets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

using namespace cq;

namespace {

std::int64_t choose(int n, int k)
{
    // Each step stays an exact integer because r times (n-k+i) is i times C(n-k+i, i). For
    // choose(33, 6) the values run 28, 406, 4060, 31465, 201376, 1107568.
    std::int64_t r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

Combination randomTicket(std::mt19937& rng)
{
    // Picks six distinct reds from 1…33 by shuffling the whole range and taking the first six.
    std::vector<int> reds(33);
    std::iota(reds.begin(), reds.end(), 1);
    std::shuffle(reds.begin(), reds.end(), rng);
    // Only the six picked reds are sorted, so the ticket's reds are in ascending order in columns
    // 1…6.
    std::sort(reds.begin(), reds.begin() + 6);
    Combination t{};
    for (int c = 1; c <= 6; ++c)
        t[c] = static_cast<std::int16_t>(reds[c - 1]);
    // Column 0 is left at zero and the blue goes in column 7, within 1…16.
    t[7] = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, 16)(rng));
    return t;
}

// The slot of a kind whose band holds the value.
int slotHolding(int kind, int value)
{
    // The first slot whose fixed band holds the value wins. Zero means no band holds it, which
    // callers assert against.
    for (int s = 1; s <= KindSlotCount(kind); ++s) {
        const Slot b = FixedBand(kind, s);
        if (b.low <= value && value <= b.high)
            return s;
    }
    return 0;
}

// Every fixed band of every kind selected; every number in zone A, whose
// slots hold the counts 7 … 0, all selected.
FilterSettings everyBandSelected()
{
    FilterSettings s;
    ApplyFixedBands(s.params);
    for (int k = 1; k <= ParamKindCount; ++k)
        for (int slot = 1; slot <= KindSlotCount(k); ++slot)
            s.params.kind[k].slot[slot].selected = true;
    for (int i = 1; i <= NumberCount; ++i)
        s.marks.number[i].zone = U'A';
    // The zone flags are recomputed before zone 1's slots are written, so those explicit slots are
    // set last.
    RecomputeZoneEnabled(s.marks, s.zones);
    for (int slot = 1; slot <= 8; ++slot)
        s.zones.zone[1].slot[slot] = {true, static_cast<std::int16_t>(8 - slot), static_cast<std::int16_t>(8 - slot)};
    return s;
}

} // namespace

// The counting pass keeps what the search keeps, over the whole space: the
// same number of tickets, scoring the same against the draw; past the limit
// it goes on counting.
TEST(CountSearchTickets, AgreesWithTheSearchOnRandomSettingsAndRealWindows)
{
    const auto draws = fixture::ReadHistory(CQ_HISTORY_FILE);
    // The fixed seed makes the 30 runs reproducible.
    std::mt19937 rng(1212);
    fixture::SettingsShape shape;
    shape.slotChance = 0.75;
    shape.crossChance = 0.03;
    int completed = 0, limited = 0;
    for (int run = 0; run < 30; ++run) {
        // A period of at least 2 keeps draw index period-1 ≥ 1, so the window before that draw
        // holds at least one earlier draw.
        const int period = std::uniform_int_distribution<int>(2, static_cast<int>(draws.size()))(rng);
        const FilterSettings s = fixture::RandomSettings(rng, shape);
        const HistoryWindow w = fixture::WindowBefore(draws, period);
        const Combination& draw = draws[static_cast<std::size_t>(period - 1)];
        const std::string what = "run " + std::to_string(run) + ", period " + std::to_string(period);
        const reference::SearchRun search = reference::Search(s, w);
        // No stop callback is passed, so the count must always run to the end.
        const SearchCount count = CountSearchTickets(s, w, draw);
        EXPECT_FALSE(count.stopped);
        // When the reference search stopped at its limit, its ticket list is cut short. The count
        // only has to show it went past `SearchTicketLimit`.
        if (search.outcome == SearchOutcome::LimitReached) {
            ++limited;
            EXPECT_GT(count.tickets, SearchTicketLimit) << what;
            continue;
        }
        ++completed;
        // Each reference ticket is tallied by its red hits (0…6) and whether it hit the blue, the
        // same layout as `count.hits`.
        HitCounts expected{};
        for (const Combination& t : search.tickets) {
            const DrawScore score = ScoreTicket(t, draw);
            ++expected[score.redHits][score.blueHit];
        }
        EXPECT_EQ(count.tickets, static_cast<std::int64_t>(search.tickets.size())) << what;
        EXPECT_EQ(count.hits, expected) << what;

        // The verdict of a ticket is the search's: kept tickets pass every
        // test, others fail at least one.
        const std::set<Combination> kept(search.tickets.begin(), search.tickets.end());
        // One probe in three is taken from the kept tickets (when there are any) and the rest are
        // random, so both verdicts get exercised.
        for (int i = 0; i < 300; ++i) {
            const Combination t = i % 3 == 0 && !search.tickets.empty()
                ? search.tickets[std::uniform_int_distribution<std::size_t>(0, search.tickets.size() - 1)(rng)]
                : randomTicket(rng);
            // `RejectingTests` returns a bitmask of failed tests, so zero must match the ticket
            // being in the kept set.
            EXPECT_EQ(RejectingTests(s, w, t) == 0, kept.count(t) == 1) << what;
        }
    }
    // These guards make sure the random settings produced both outcomes, so neither branch above
    // went untested.
    EXPECT_GT(completed, 5) << "too few runs ended below the limit";
    EXPECT_GT(limited, 0) << "no run passed the limit";
}

// The fast count agrees with every ticket of a small space judged by hand,
// for both games: real and random windows, "√" and "×" fronts and backs, up
// to ten zones with counts left out, wide and narrow bands, draws with and
// without their backs. Half the fronts are marked "×" to keep the space small.
TEST(CountSearchTickets, AgreesWithEveryTicketJudgedByHand)
{
    struct GameCase {
        const Game& game;
        const char* history;
        int excluded; // fronts marked "×" on top of the random settings
    };
    // Extra fronts are marked "×" on top of the random settings (15 for one game, 18 for the
    // other) to keep the by-hand count small.
    const GameCase games[] = {{SsqGame(), CQ_HISTORY_FILE, 15}, {DltGame(), CQ_DLT_HISTORY_FILE, 18}};
    for (const GameCase& g : games) {
        const GameShape& shape = g.game.shape;
        const auto draws = fixture::ReadHistory(g.history);
        std::mt19937 rng(2207);
        int counted = 0;
        for (int run = 0; run < 24; ++run) {
            fixture::SettingsShape random;
            // The run index varies the settings: every third run has dense slots, even runs have
            // wide spans, every fourth run has no cross chance, and runs one past a multiple of
            // five get more must marks.
            random.slotChance = run % 3 == 0 ? 0.95 : 0.7;
            random.maxSpanSlots = run % 2 == 0 ? 14 : 4;
            random.crossChance = run % 4 == 0 ? 0.0 : 0.04;
            random.mustChance = run % 5 == 1 ? 0.06 : 0.01;
            FilterSettings s = fixture::RandomSettings(rng, random, g.game);
            fixture::ExcludeFronts(rng, s, g.excluded, shape);
            // Spreading the numbers over random zones needs the zone flags recomputed afterwards.
            if (run % 3 == 2) { // numbers spread over all ten zones
                for (int i = 1; i <= shape.positions(); ++i)
                    s.marks.number[i].zone = ZoneLetter(std::uniform_int_distribution<int>(1, ZoneCount)(rng));
                RecomputeZoneEnabled(s.marks, s.zones);
            }
            const int period = std::uniform_int_distribution<int>(2, static_cast<int>(draws.size()))(rng);
            // Every fourth run (run % 4 == 3) uses a random window instead of the real history.
            const HistoryWindow w =
                run % 4 == 3 ? fixture::RandomWindow(rng, shape) : fixture::WindowBefore(draws, period);
            Combination draw = draws[static_cast<std::size_t>(period - 1)];
            // Runs with run % 6 == 5 clear the back columns, so the draw has no backs to hit.
            if (run % 6 == 5)
                for (int c = shape.firstBack(); c <= shape.columns(); ++c)
                    draw[c] = 0;
            const std::string what = std::string(g.game.key) + " run " + std::to_string(run);
            // `{}` passes no stop callback, and the game's shape is passed explicitly.
            const SearchCount fast = CountSearchTickets(s, w, draw, {}, shape);
            const SearchCount byHand = reference::CountSearch(s, w, draw, shape);
            EXPECT_EQ(fast.tickets, byHand.tickets) << what;
            EXPECT_EQ(fast.hits, byHand.hits) << what;
            EXPECT_FALSE(fast.stopped);
            // More than 8 of the 24 runs must keep a ticket, so the agreement is not mostly zero
            // against zero.
            counted += byHand.tickets > 0 ? 1 : 0;
        }
        EXPECT_GT(counted, 8) << g.game.key << ": too few runs kept a ticket";
    }
}

TEST(CountSearchTickets, CountsTheWholeSpaceWhenEverythingPasses)
{
    // Column 0 is unused, the six reds come next, and the blue is 9.
    const Combination draw{0, 3, 8, 15, 22, 27, 33, 9};
    const SearchCount count = CountSearchTickets(fixture::PassEverything(), HistoryWindow{}, draw);
    // Every ticket passes, so the count is C(33,6)·16 = 1107568·16.
    EXPECT_EQ(count.tickets, choose(33, 6) * 16);
    for (int r = 0; r <= 6; ++r) {
        // A ticket with r red hits takes r of the 6 drawn reds and 6-r of the other 27. For r = 6
        // that is 1 ticket, with 1 blue hit and 15 blue misses.
        const std::int64_t reds = choose(6, r) * choose(27, 6 - r);
        EXPECT_EQ(count.hits[r][1], reds) << r << " red hits with the blue";
        EXPECT_EQ(count.hits[r][0], reds * 15) << r << " red hits without the blue";
    }

    int asked = 0;
    // The callback asks to stop on its second call, so the count must end early, flagged as
    // stopped.
    const SearchCount stopped = CountSearchTickets(fixture::PassEverything(), HistoryWindow{}, draw, [&] {
        return ++asked == 2;
    });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_LT(stopped.tickets, count.tickets);
}

// Each test on its own rejects the real draw when only its setting leaves it out.
TEST(RejectingTests, NamesEveryTestThatLeavesTheDrawOut)
{
    const auto draws = fixture::ReadHistory(CQ_HISTORY_FILE);
    // Period 2500 assumes the history file holds at least that many draws. The draw is at index
    // 2499.
    const int period = 2500;
    const HistoryWindow w = fixture::WindowBefore(draws, period);
    const Combination draw = draws[period - 1];
    // Putting the draw's reds in row 0 of its own window gives the parameters measured for the
    // draw itself.
    HistoryWindow measured = w;
    for (int c = 1; c <= 6; ++c)
        measured.at(0, c) = draw[c];
    const DrawParameters p = ComputeParameters(measured);
    // `values[test]` indexes this array, so its order must follow the test constants from
    // `TestSum` through `TestTemperatureII`.
    const int values[] = {p.maHe, p.maJu, p.jiShu, p.xieXian, p.zhiLuo, p.temperatureI, p.temperatureII};

    // With every band, number and zone count selected, the draw must pass every test. Otherwise
    // the single-test cases below would be meaningless.
    ASSERT_EQ(RejectingTests(everyBandSelected(), w, draw), 0);
    struct Case { const char* what; std::vector<int> tests; };
    const Case cases[] = {
        {"sum", {TestSum}}, {"span", {TestSpan}}, {"odd", {TestOdd}}, {"diagonals", {TestDiagonals}},
        {"repeats", {TestRepeats}}, {"temperature I", {TestTemperatureI}}, {"temperature II", {TestTemperatureII}},
        {"blue", {TestBlue}}, {"marks", {TestMarks}}, {"zones", {TestZones}},
        {"sum, blue and zones together", {TestSum, TestBlue, TestZones}},
    };
    for (const Case& c : cases) {
        FilterSettings s = everyBandSelected();
        std::uint16_t expected = 0;
        for (const int test : c.tests) {
            expected |= 1u << test;
            if (test <= TestTemperatureII) {
                // Parameter tests map to kinds by offset from `KindSum`, so only the slot holding
                // the draw's value for that kind is deselected.
                const int kind = KindSum + test;
                const int slot = slotHolding(kind, values[test]);
                ASSERT_NE(slot, 0) << c.what;
                s.params.kind[kind].slot[slot].selected = false;
            } else if (test == TestBlue) {
                // The blue is in column 7, so deselecting its slot leaves out only this draw's
                // blue.
                s.params.kind[KindBlue].slot[slotHolding(KindBlue, draw[7])].selected = false;
            } else if (test == TestMarks) {
                // Marking draw[4], one of its reds, as excluded rejects the draw by the marks test
                // alone.
                s.marks.number[draw[4]].option = MarkExclude;
            } else {
                // Every number is in zone A: the draw puts 7 there.
                for (Slot& slot : s.zones.zone[1].slot)
                    if (slot.low == 7)
                        slot.selected = false;
            }
        }
        // The combined case expects exactly three bits, which shows the tests are reported
        // independently.
        EXPECT_EQ(RejectingTests(s, w, draw), expected) << c.what;
    }
}

TEST(Backtest, SummaryAndRunningBalance)
{
    std::vector<BacktestDraw> draws(3);
    // The fourth value is the draw's rejection mask. Draw 101 has mask 0, so it is the only draw
    // kept by all tests.
    draws[0] = {101, 2010001, {}, 0, 10, {}};
    draws[0].prizes.cost = 20;
    draws[0].prizes.winnings = 5;
    draws[0].prizes.winners[6] = 1;
    // Draw 102 is rejected by sum and zones, and draw 103 only by zones. So sum keeps 2, zones
    // keeps 1 and blue keeps all 3.
    draws[1] = {102, 2010002, {}, 1u << TestSum | 1u << TestZones, 100, {}};
    draws[1].prizes.cost = 200;
    draws[1].prizes.winnings = 3010;
    draws[1].prizes.winners[3] = 1;
    draws[1].prizes.winners[5] = 1;
    draws[1].prizes.winners[1] = 1;
    draws[1].prizes.floatingLeftOut = true;
    draws[2] = {103, 2010003, {}, 1u << TestZones, 0, {}};

    const BacktestSummary s = SummariseBacktest(draws);
    EXPECT_EQ(s.draws, 3);
    EXPECT_EQ(s.kept[TestSum], 2);
    EXPECT_EQ(s.kept[TestZones], 1);
    EXPECT_EQ(s.kept[TestBlue], 3);
    EXPECT_EQ(s.keptByAll, 1);
    EXPECT_EQ(s.tickets, 110);
    EXPECT_EQ(s.cost, 220);
    EXPECT_EQ(s.winnings, 3015);
    // Cost is 20+200 = 220 and winnings are 5+3010 = 3015, so the balance is 3015-220 = 2795.
    EXPECT_EQ(s.balance(), 2795);
    EXPECT_EQ(s.drawsWithFloatingLeftOut, 1);
    EXPECT_EQ(s.winners[1], 1);
    EXPECT_EQ(s.winners[6], 1);
    // The running balance is 5-20 = -15 after 101, then -15+3010-200 = 2795, and 102 is unchanged
    // after 103, which costs nothing.
    EXPECT_EQ(s.runningBalance, (std::vector<std::int64_t>{-15, 2795, 2795}));

    const std::string svg = BalanceChartSvg(draws, s);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("第 101 期（2010001）"), std::string::npos);
    EXPECT_NE(svg.find("第 103 期（2010003）"), std::string::npos);
    EXPECT_NE(svg.find("1 期的浮动奖金未计"), std::string::npos);
    const auto points = svg.find("points=\"");
    ASSERT_NE(points, std::string::npos);
    // Skips the 8 characters of `points="` and takes everything up to the closing quote.
    const std::string list = svg.substr(points + 8, svg.find('"', points + 8) - points - 8);
    // Three x,y pairs give three commas, one per draw.
    EXPECT_EQ(std::count(list.begin(), list.end(), ','), 3) << "one point per draw";
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");

    // Draw 102 gets real numbers so its CSV row shows them as two-digit reds with "+" before the
    // blue.
    draws[1].draw = {0, 3, 7, 12, 19, 25, 33, 16};
    const std::string csv = BacktestCsv(draws, s);
    // The heading starts with the UTF-8 byte-order mark and, like every row, ends in CRLF.
    const std::string heading = "\xEF\xBB\xBF总期数,期数,开奖号码,通过,淘汰于,注数,投入,中奖,一等奖,二等奖,三等奖,四等奖,"
                                "五等奖,六等奖,临时奖,浮动未计,累计盈亏\r\n";
    EXPECT_EQ(csv.substr(0, heading.size()), heading);
    // The "rejected by" column names sum and zones. The six tier columns read winners[1…6] as
    // 1,0,1,0,1,0, followed by 0 for the temporary prize.
    EXPECT_NE(csv.find("\r\n102,2010002,03 07 12 19 25 33+16,否,码和 区间,100,200,3010,1,0,1,0,1,0,0,是,2795\r\n"),
              std::string::npos);
    // Four newlines mean the heading plus exactly one row for each of the three draws.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4) << "the heading and one row per draw";
}
