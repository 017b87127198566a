// The continuation rule on each game's own numbers, years and week: the
// same cases, told in each game's calendar.
#include "core/SourceContinuation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace cq;

namespace {

// A draw of the game whose numbers follow from its label, so that equal
// labels agree.
SourceDraw draw(const Game& game, std::int32_t label, std::string date = {})
{
    const GameShape& s = game.shape;
    SourceDraw d;
    d.label = label;
    const int front = label % (s.frontMax - s.frontCount);
    const int back = label % (s.backMax - s.backCount + 1);
    for (int c = 0; c < s.frontCount; ++c)
        d.numbers[c] = static_cast<std::int16_t>(front + 1 + c);
    for (int c = 0; c < s.backCount; ++c)
        d.numbers[s.frontCount + c] = static_cast<std::int16_t>(back + 1 + c);
    d.date = std::move(date);
    return d;
}

std::vector<HistoryDraw> history(const Game& game, std::int32_t firstLabel, std::int32_t lastLabel,
                                 std::int32_t firstPeriod, std::optional<CivilDate> lastDate = std::nullopt)
{
    std::vector<HistoryDraw> h;
    for (std::int32_t l = firstLabel; l <= lastLabel; ++l) {
        const SourceDraw d = draw(game, l);
        HistoryDraw s{l, firstPeriod++, {}, std::nullopt};
        std::copy(std::begin(d.numbers), std::end(d.numbers), std::begin(s.numbers));
        h.push_back(s);
    }
    if (!h.empty())
        h.back().date = lastDate;
    return h;
}

std::vector<HistoryDraw> joined(std::vector<HistoryDraw> a, const std::vector<HistoryDraw>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

SourceReading reading(std::vector<SourceDraw> draws)
{
    SourceReading r;
    r.ok = true;
    r.draws = std::move(draws);
    return r;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

// The period of a game's draw in a year whose predecessors' counts are known.
std::int32_t periodOf(const Game& game, std::int32_t label)
{
    return *DrawsBeforeYear(game, label / 1000) + label % 1000;
}

} // namespace

// A year ends where the game's count of it says so (from its table, or from
// the history once it holds the next year's first draw), or where no draw
// day of the game is left in it; an empty history starts at the periods of
// the game's years before.
TEST(PlanContinuation, EachGameEndsItsYearsByItsOwnCountsAndWeek)
{
    const Game& ssq = SsqGame();
    const Game& dlt = DltGame();
    // 双色球 draws on Tuesday 2026-12-29 and Thursday the 31st; 大乐透 on Monday
    // the 28th and Wednesday the 30th, then Saturday 2027-01-02.
    const BeijingTime ssqNow{{2027, 1, 5}, 22 * 60};
    const BeijingTime dltNow{{2027, 1, 6}, 22 * 60};
    const CivilDate ssqTue{2026, 12, 29};
    const CivilDate dltMon{2026, 12, 28};
    const std::int32_t dlt2026 = periodOf(dlt, 2026001);
    struct Case {
        const char* what;
        const Game& game;
        BeijingTime now;
        std::vector<HistoryDraw> stored;
        std::vector<SourceDraw> source;
        std::vector<std::int32_t> added;
        std::int32_t firstPeriod; // of the first addition
        const char* told;         // a word of the reason, a gap or a refusal; "" for none
    };
    const Case cases[] = {
        {"a draw day of the year left",
         ssq,
         ssqNow,
         history(ssq, 2026001, 2026150, 3398, ssqTue),
         {draw(ssq, 2026150), draw(ssq, 2027001, "2027-01-03")},
         {},
         0,
         "缺少 2026150 与 2027001"},
        {"a draw day of the year left",
         dlt,
         dltNow,
         history(dlt, 2026001, 2026150, dlt2026, dltMon),
         {draw(dlt, 2026150), draw(dlt, 2027001, "2027-01-02")},
         {},
         0,
         "缺少 2026150 与 2027001"},
        {"the year's last draw day held",
         ssq,
         ssqNow,
         history(ssq, 2026001, 2026150, 3398, ssqTue),
         {draw(ssq, 2026150), draw(ssq, 2026151, "2026-12-31"), draw(ssq, 2027001, "2027-01-03")},
         {2026151, 2027001},
         3548,
         ""},
        {"the year's last draw day held",
         dlt,
         dltNow,
         history(dlt, 2026001, 2026150, dlt2026, dltMon),
         {draw(dlt, 2026150), draw(dlt, 2026151, "2026-12-30"), draw(dlt, 2027001, "2027-01-02"),
          draw(dlt, 2027002, "2027-01-04")},
         {2026151, 2027001, 2027002},
         dlt2026 + 150,
         ""},
        {"the year's last draw day held but not dated",
         dlt,
         dltNow,
         history(dlt, 2026001, 2026150, dlt2026, dltMon),
         {draw(dlt, 2026150), draw(dlt, 2026151), draw(dlt, 2027001)},
         {2026151},
         dlt2026 + 150,
         "缺少 2026151 与 2027001"},
        // 2025: 151 draws of 双色球, 150 of 大乐透.
        {"a count from the table",
         ssq,
         ssqNow,
         history(ssq, 2025001, 2025151, periodOf(ssq, 2025001)),
         {draw(ssq, 2025151), draw(ssq, 2026001)},
         {2026001},
         periodOf(ssq, 2026001),
         ""},
        {"a count from the table",
         dlt,
         dltNow,
         history(dlt, 2025001, 2025150, periodOf(dlt, 2025001)),
         {draw(dlt, 2025150), draw(dlt, 2025151), draw(dlt, 2026001)},
         {2026001},
         periodOf(dlt, 2026001),
         "2025151 超出该年的期数（2025 年共 150 期）"},
        {"a count from the history",
         dlt,
         dltNow,
         joined(history(dlt, 2026001, 2026150, dlt2026),
                history(dlt, 2027001, 2027001, dlt2026 + 150, CivilDate{2027, 1, 2})),
         {draw(dlt, 2026151), draw(dlt, 2027001), draw(dlt, 2027002)},
         {2027002},
         dlt2026 + 151,
         "2026151 超出该年的期数（2026 年共 150 期）"},
        {"an empty history",
         ssq,
         ssqNow,
         {},
         {draw(ssq, 2008010), draw(ssq, 2008011)},
         {2008010, 2008011},
         periodOf(ssq, 2008010),
         ""},
        {"an empty history",
         dlt,
         dltNow,
         {},
         {draw(dlt, 2008010), draw(dlt, 2008011)},
         {2008010, 2008011},
         93 + 10,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game.key) + ": " + c.what);
        const Continuation p = PlanContinuation(c.game, c.stored, reading(c.source), c.now);
        std::vector<std::int32_t> added;
        for (const auto& a : p.additions)
            added.push_back(c.source[a.draw].label);
        EXPECT_EQ(added, c.added) << p.reason;
        if (!p.additions.empty()) {
            EXPECT_EQ(p.additions.front().period, c.firstPeriod);
        }
        const std::string told = p.reason + "\n" + joined(p.gaps) + joined(p.refused);
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
    }
}

// Each game's schedule: its draw days and its draw minute bound what a
// source may hold by now.
TEST(ScheduleProblem, EachGameIsHeldToItsOwnWeek)
{
    const Game& ssq = SsqGame();
    const Game& dlt = DltGame();
    // Saturday 2026-12-12 and Sunday 2026-12-13, at 21:20 Beijing time.
    const BeijingTime saturday{{2026, 12, 12}, 21 * 60 + 20};
    const BeijingTime sunday{{2026, 12, 13}, 21 * 60 + 20};
    // Mondays, Wednesdays and Saturdays of 2026 up to 2026-12-12: 148; 2025
    // began on a Wednesday and had 157.
    EXPECT_EQ(MaxDrawNumberByNow(dlt, 2026, saturday), 147) << "the Saturday's draw time has not come";
    EXPECT_EQ(MaxDrawNumberByNow(dlt, 2026, BeijingTime{{2026, 12, 12}, 21 * 60 + 25}), 148);
    EXPECT_EQ(MaxDrawNumberByNow(dlt, 2025, saturday), 157);
    EXPECT_EQ(MaxDrawNumberByNow(ssq, 2026, sunday), 149) << "the Sunday's 21:15 has come";
    struct Case {
        const Game& game;
        BeijingTime now;
        SourceDraw d;
        const char* why; // nullptr: allowed
    };
    const Case cases[] = {
        {dlt, saturday, draw(dlt, 2026147, "2026-12-09"), nullptr},
        {dlt, saturday, draw(dlt, 2026148), "超出开奖日程（到现在最多到 2026147）"},
        {dlt, saturday, draw(dlt, 2026147, "2026-12-12"), "还没有到开奖时间"},
        {dlt, saturday, draw(dlt, 2026146, "2026-12-08"), "不是开奖日（一、三、六）"},
        {dlt, saturday, draw(dlt, 2026146, "2026-12-10"), "不是开奖日（一、三、六）"},
        {ssq, sunday, draw(ssq, 2026149, "2026-12-13"), nullptr},
        {ssq, sunday, draw(ssq, 2026148, "2026-12-12"), "不是开奖日（二、四、日）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game.key) + " " + std::to_string(c.d.label) + " " + c.d.date);
        const auto problem = ScheduleProblem(c.game, c.d, c.now);
        if (!c.why)
            EXPECT_FALSE(problem.has_value()) << *problem;
        else
            EXPECT_NE(problem.value_or("").find(c.why), std::string::npos) << problem.value_or("(allowed)");
    }
}

// A stored draw is compared kind by kind: 大乐透's two backs in either order
// are the same draw, a front given as a back is not.
TEST(PlanContinuation, ComparesEachKindOfNumbersApart)
{
    const BeijingTime now{{2026, 8, 24}, 22 * 60};
    struct Case {
        const Game& game;
        std::int16_t stored[7];
        std::int16_t told[7];
        bool same;
        const char* conflict;
    };
    const Case cases[] = {
        {DltGame(), {1, 2, 3, 4, 5, 6, 7}, {5, 4, 3, 2, 1, 7, 6}, true, ""},
        {DltGame(),
         {1, 2, 3, 4, 5, 6, 7},
         {1, 2, 3, 4, 6, 5, 7},
         false,
         "期号 2026090：已存 01 02 03 04 05+06 07，来源 01 02 03 04 06+05 07"},
        {SsqGame(), {1, 2, 3, 4, 5, 6, 7}, {6, 5, 4, 3, 2, 1, 7}, true, ""},
        {SsqGame(),
         {1, 2, 3, 4, 5, 6, 7},
         {1, 2, 3, 4, 5, 7, 6},
         false,
         "期号 2026090：已存 01 02 03 04 05 06+07，来源 01 02 03 04 05 07+06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game.key));
        std::vector<HistoryDraw> stored = history(c.game, 2026001, 2026090, periodOf(c.game, 2026001));
        std::copy(std::begin(c.stored), std::end(c.stored), stored.back().numbers);
        SourceDraw again = draw(c.game, 2026090);
        std::copy(std::begin(c.told), std::end(c.told), again.numbers);
        const Continuation p = PlanContinuation(c.game, stored, reading({again, draw(c.game, 2026091)}), now);
        EXPECT_EQ(p.usable, c.same) << p.reason;
        EXPECT_EQ(p.additions.size(), c.same ? 1u : 0u);
        EXPECT_EQ(joined(p.conflicts), c.conflict[0] ? std::string(c.conflict) + "\n" : "");
    }
}
