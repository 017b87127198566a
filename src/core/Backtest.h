#pragma once
#include "FilterSettings.h"
#include "HistoryWindow.h"
#include "Prizes.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace cq {

// The tests a search applies to a ticket, one bit each in a rejection mask:
// the seven parameters (in the order of ParamKind), the back range (every back
// of the ticket in range), the number marks and the zones.
enum BacktestTest : int {
    TestSum, TestSpan, TestOdd, TestDiagonals, TestRepeats, TestTemperatureI, TestTemperatureII,
    TestBlue, TestMarks, TestZones
};
inline constexpr int BacktestTestCount = 10;

// Short names for scripts ("sum", "span" …) and the names the user sees (码和 …).
const char* BacktestTestKey(int test);
const char* BacktestTestTitle(int test);
// The title in the game: the back test takes the name of its backs (蓝球, 后区).
std::string_view BacktestTestTitle(int test, const Game& game);

// Every test the ticket fails when a search for the period of the window
// meets it (rows 1..10 as the search gets them; row 0 is not read), one bit
// per BacktestTest; 0 when the search keeps it. Each test is judged on its
// own, not only up to the first failure.
std::uint16_t RejectingTests(const FilterSettings& settings, const HistoryWindow& window, const Combination& ticket,
                             const GameShape& shape = SsqShape);

// One replayed draw.
struct BacktestDraw {
    std::int32_t period = 0; // 总期数
    std::int32_t label = 0;  // 期数
    Combination draw{};
    std::uint16_t rejectedBy = 0; // the tests that rejected the real draw; 0: it was kept
    std::int64_t tickets = 0;     // the search's tickets over the whole space
    PrizeSummary prizes;          // buying all of them, against the real draw
    // The tickets of the whole space each test keeps on its own, by BacktestTest.
    std::array<std::int64_t, BacktestTestCount> keptByTest{};
    bool fullWindow = true; // the ten draws before it were all there
};

struct BacktestSummary {
    std::int32_t draws = 0;
    std::array<std::int32_t, BacktestTestCount> kept{}; // draws each test kept
    std::int32_t keptByAll = 0;
    std::int64_t tickets = 0;
    std::int64_t cost = 0;
    std::int64_t winnings = 0; // known amounts only
    PrizeCounts winners{};
    std::int32_t drawsWithFloatingLeftOut = 0;
    std::vector<std::int64_t> runningBalance; // after each draw, in the order given
    std::int64_t balance() const { return SubtractYuan(winnings, cost); }
};

BacktestSummary SummariseBacktest(std::span<const BacktestDraw> draws);

// The draws whether the settings beat chance is judged on: the last holdout
// of those replayed (all of them when holdout is 0), for a player who chose
// the settings by looking at the earlier ones. seen counts those among them
// that had come out when the settings were last changed (periods up to
// settingsChangedAfter): the settings may have been chosen by them, and a
// verdict on them proves nothing.
struct JudgedDraws {
    std::span<const BacktestDraw> draws;
    int seen = 0;
};
JudgedDraws DrawsToJudge(std::span<const BacktestDraw> replayed, int holdout, int settingsChangedAfter);

// The running balance as a self-contained SVG picture (UTF-8): one point per
// draw in the order given, the zero line, the extremes and the first and last
// period labelled.
std::string BalanceChartSvg(std::span<const BacktestDraw> draws, const BacktestSummary& summary);

// The replayed draws of the game as CSV (UTF-8 with a byte-order mark, CRLF
// lines, as spreadsheets read it): a heading row, then one row per draw in
// the order given with the running balance last. The draw is written as its
// fronts, "+" and its backs; the winners by the levels of the game's version
// with the most of them.
std::string BacktestCsv(std::span<const BacktestDraw> draws, const BacktestSummary& summary,
                        const Game& game = SsqGame());

} // namespace cq
