// The rule by which a source's draws join the history, on small hand-made
// histories and answers, at a fixed time.
#include "core/SourceContinuation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace cq;

namespace {

// A draw whose numbers follow from its label, so that equal labels agree.
SourceDraw draw(std::int32_t label, std::string date = {})
{
    // The numbers come from the label alone. For 2025095, 2025095 % 27 = 14 gives fronts 15 to 20,
    // and 2025095 % 16 = 7 gives back 8. The fronts therefore stay within 1 to 32 and the back
    // within 1 to 16.
    SourceDraw d;
    d.label = label;
    const int n = label % 27;
    for (int c = 0; c < 6; ++c)
        d.numbers[c] = static_cast<std::int16_t>(n + 1 + c);
    d.numbers[6] = static_cast<std::int16_t>(label % 16 + 1);
    d.date = std::move(date);
    return d;
}

// Labels and periods both run consecutively, and only the last draw carries a date, or none when
// lastDate is empty.
std::vector<HistoryDraw> history(std::int32_t firstLabel, std::int32_t lastLabel, std::int32_t firstPeriod,
                                 std::optional<CivilDate> lastDate = std::nullopt)
{
    std::vector<HistoryDraw> h;
    for (std::int32_t l = firstLabel; l <= lastLabel; ++l) {
        const SourceDraw d = draw(l);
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

// The reading is marked ok. Suspects and repeat conflicts are empty unless a test passes them.
SourceReading reading(std::vector<SourceDraw> draws, std::vector<SourceDraw> suspects = {},
                      std::vector<std::string> repeatConflicts = {})
{
    SourceReading r;
    r.ok = true;
    r.draws = std::move(draws);
    r.suspects = std::move(suspects);
    r.repeatConflicts = std::move(repeatConflicts);
    return r;
}

// The overload without a Game; every test in this file goes through it.
Continuation plan(const std::vector<HistoryDraw>& stored, const std::vector<SourceDraw>& draws, const BeijingTime& now)
{
    return PlanContinuation(stored, reading(draws), now);
}

// Runs are inclusive. Labels between two runs are left out, which is how the cases make gaps.
std::vector<SourceDraw> answer(std::initializer_list<std::pair<std::int32_t, std::int32_t>> runs)
{
    std::vector<SourceDraw> out;
    for (const auto& [first, last] : runs)
        for (std::int32_t l = first; l <= last; ++l)
            out.push_back(draw(l));
    return out;
}

// 2026-12-13, a Sunday, at 22:00 Beijing time: that day's draw has been held.
const BeijingTime Now{{2026, 12, 13}, 22 * 60};

// Every line ends in a newline, so an empty list joins to "". That is what the exact comparison of
// conflicts relies on.
std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

} // namespace

TEST(PlanContinuation, JoinsOnlyWhatFollowsTheLastStoredDraw)
{
    struct Case {
        const char* what;
        std::vector<HistoryDraw> stored;
        std::vector<SourceDraw> source;
        bool usable;
        std::int32_t firstAdded, lastAdded, firstPeriod; // 0: nothing added
        // find("") always succeeds, so "" places no demand on the messages.
        const char* told; // a word of the reason, a conflict or a gap; "" for none
    };
    auto changed = answer({{2025090, 2025103}});
    // changed[5] is label 2025095. Its back moves to the next value, wrapping 16 to 1, so it no
    // longer matches the stored draw.
    changed[5].numbers[6] = static_cast<std::int16_t>(changed[5].numbers[6] % 16 + 1); // 2025095
    // With 2025001 at period 3190, 2025100 is 3289 and the first new draw gets 3290. With 2025151
    // stored at 3340, 2026001 gets 3341.
    const Case cases[] = {
        {"the anchor and three more", history(2025001, 2025100, 3190), answer({{2025095, 2025103}}), true, 2025101,
         2025103, 3290, ""},
        {"a stored draw told otherwise", history(2025001, 2025100, 3190), changed, false, 0, 0, 0,
         "期号 2025095：已存"},
        {"no anchor in the answer", history(2025001, 2025100, 3190), answer({{2025101, 2025110}}), false, 0, 0, 0,
         "来源里没有本地最后一期 2025100，无法接续"},
        {"a gap after two", history(2025001, 2025100, 3190), answer({{2025100, 2025102}, {2025104, 2025106}}), true,
         2025101, 2025102, 3290, "缺少 2025102 与 2025104 之间的开奖"},
        {"a gap at once adds nothing", history(2025001, 2025100, 3190), answer({{2025100, 2025100}, {2025102, 2025106}}),
         false, 0, 0, 0, "缺少 2025100 与 2025102"},
        {"the year's last draw then the next year's first", history(2025001, 2025151, 3190),
         answer({{2025150, 2025151}, {2026001, 2026003}}), true, 2026001, 2026003, 3341, ""},
        {"a year that ends early hides a gap", history(2025001, 2025100, 3190),
         answer({{2025100, 2025100}, {2026001, 2026003}}), false, 0, 0, 0, "缺少 2025100 与 2026001"},
        {"an empty history takes the first draw held", {}, answer({{2004010, 2004012}}), true, 2004010, 2004012,
         89 + 10, ""},
        {"an empty history and no draw", {}, {}, false, 0, 0, 0, "没有可用的开奖"},
        {"nothing new", history(2025001, 2025100, 3190), answer({{2025099, 2025100}}), true, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Continuation p = plan(c.stored, c.source, Now);
        EXPECT_EQ(p.usable, c.usable) << p.reason;
        const std::string told = p.reason + "\n" + joined(p.conflicts) + joined(p.gaps);
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        if (c.firstAdded == 0) {
            EXPECT_TRUE(p.additions.empty());
            continue;
        }
        ASSERT_FALSE(p.additions.empty());
        EXPECT_EQ(c.source[p.additions.front().draw].label, c.firstAdded);
        EXPECT_EQ(c.source[p.additions.back().draw].label, c.lastAdded);
        EXPECT_EQ(p.additions.front().period, c.firstPeriod);
        // The draws added after the first take the following periods one by one.
        for (std::size_t i = 1; i < p.additions.size(); ++i)
            EXPECT_EQ(p.additions[i].period, p.additions[i - 1].period + 1);
    }
}

TEST(PlanContinuation, RefusesWhatTheScheduleRulesOut)
{
    // 2026 from its first day to 2026-12-13: 149 Tuesdays, Thursdays and Sundays.
    EXPECT_EQ(MaxDrawNumberByNow(SsqGame(), 2026, Now), 149);
    // One draw fewer when the clock is before that Sunday's draw time.
    EXPECT_EQ(MaxDrawNumberByNow(SsqGame(), 2026, BeijingTime{{2026, 12, 13}, 21 * 60}), 148) << "before the draw time";
    // A year that has not begun allows no draw number.
    EXPECT_EQ(MaxDrawNumberByNow(SsqGame(), 2027, Now), 0);
    EXPECT_EQ(MaxDrawNumberByNow(SsqGame(), 2020, Now), 157);

    struct Case {
        const char* what;
        SourceDraw d;
        const char* why; // nullptr: allowed
    };
    const Case cases[] = {
        {"the highest number the year allows", draw(2026149), nullptr},
        {"one above it", draw(2026150), "超出开奖日程（到现在最多到 2026149）"},
        {"a year not begun", draw(2027001), "还没有开奖"},
        {"dated on a Monday", draw(2026140, "2026-12-07"), "不是开奖日"},
        {"dated today, after the draw time", draw(2026149, "2026-12-13"), nullptr},
        {"dated a draw day to come", draw(2026141, "2026-12-15"), "还没有到开奖时间"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto problem = ScheduleProblem(SsqGame(), c.d, Now);
        if (!c.why)
            EXPECT_FALSE(problem.has_value()) << *problem;
        else
            EXPECT_NE(problem.value_or("").find(c.why), std::string::npos) << problem.value_or("(allowed)");
    }

    // Undated labels invented past the last stored draw: its day bounds what can follow.
    const auto stored = history(2026001, 2026096, 3398, CivilDate{2026, 8, 20});
    // The answer holds 50 labels past the anchor. 49 are added and 2026146 is refused, because the
    // day of the last stored draw bounds how many draws can have followed.
    const auto first = plan(stored, answer({{2026096, 2026146}}), Now);
    ASSERT_TRUE(first.usable) << first.reason;
    // The draw days after 2026-08-20 up to 2026-12-13: 49.
    EXPECT_EQ(first.additions.size(), 49u);
    EXPECT_EQ(first.stillMissing, 0) << "the 49 take up every draw time since";
    // With only the anchor, nothing is added and all 49 draw times still lack a draw.
    EXPECT_EQ(plan(stored, answer({{2026096, 2026096}}), Now).stillMissing, 49);
    ASSERT_EQ(first.refused.size(), 1u);
    EXPECT_NE(first.refused[0].find("期号 2026146 超出开奖日程（2026096 于 2026-08-20 开奖，到现在最多到 2026145）"),
              std::string::npos)
        << first.refused[0];

    // A second answer after the first, its draws stored undated, reaches no further.
    const auto second = plan(joined(stored, history(2026097, 2026145, 3494)), answer({{2026145, 2026149}}), Now);
    EXPECT_TRUE(second.additions.empty());
    EXPECT_EQ(second.refused.size(), 4u);
    EXPECT_EQ(second.stillMissing, 0);
}

// The year's last draw is known by the year's count — from the table of past
// years, or from the history once it holds the next year's first draw — or
// by a date after which the year has no draw day left.
TEST(PlanContinuation, AYearEndsOnlyWhereItsCountOrTheCalendarSaysSo)
{
    // Each case plans at this one moment.
    const BeijingTime early2027{{2027, 1, 5}, 22 * 60}; // a Tuesday, after the draw
    const CivilDate tue{2026, 12, 29};
    struct Case {
        const char* what;
        std::vector<HistoryDraw> stored;
        std::vector<SourceDraw> source;
        std::vector<std::int32_t> added;
        const char* told; // a word of a gap or a refusal; "" for none
    };
    // In the last case the stored history holds 151 draws of 2026 and 2027001, which fixes that
    // year's count at 151. 2026152 is refused, 2027001 is already stored, and 2027002 follows it.
    const Case cases[] = {
        {"a draw day of the year is left after the last stored draw (Thursday the 31st)",
         history(2026001, 2026150, 3398, tue),
         {draw(2026150), draw(2027001, "2027-01-03")},
         {},
         "缺少 2026150 与 2027001"},
        {"the year's last draw day held",
         history(2026001, 2026150, 3398, tue),
         {draw(2026150), draw(2026151, "2026-12-31"), draw(2027001, "2027-01-03"), draw(2027002, "2027-01-05")},
         {2026151, 2027001, 2027002},
         ""},
        {"an undated last draw of an uncounted year",
         history(2026001, 2026150, 3398, tue),
         {draw(2026150), draw(2026151), draw(2027001)},
         {2026151},
         "缺少 2026151 与 2027001"},
        {"a count from the table", history(2025001, 2025151, 3190), {draw(2025151), draw(2026001)}, {2026001}, ""},
        {"a count from the history refuses a label past it",
         joined(history(2026001, 2026151, 3398), history(2027001, 2027001, 3549, CivilDate{2027, 1, 3})),
         {draw(2026152), draw(2027001), draw(2027002)},
         {2027002},
         "2026152 超出该年的期数（2026 年共 151 期）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Continuation p = plan(c.stored, c.source, early2027);
        std::vector<std::int32_t> added;
        for (const auto& a : p.additions)
            added.push_back(c.source[a.draw].label);
        EXPECT_EQ(added, c.added) << p.reason;
        const std::string told = p.reason + "\n" + joined(p.gaps) + joined(p.refused);
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
    }
}

// A record is compared with the stored draw of its label whatever else is
// wrong with it, and a label the answer gives twice with other numbers spoils
// the whole answer.
TEST(PlanContinuation, DisagreementsSpoilTheWholeSource)
{
    // The suspect keeps its label but has another back, so it disagrees with the stored draw even
    // though it is not among the usable draws.
    const auto stored = history(2025001, 2025100, 3190);
    SourceDraw friday = draw(2025095, "2025-08-15");
    friday.numbers[6] = static_cast<std::int16_t>(friday.numbers[6] % 16 + 1);
    const auto hidden = PlanContinuation(stored, reading(answer({{2025100, 2025103}}), {friday}), Now);
    EXPECT_FALSE(hidden.usable);
    EXPECT_TRUE(hidden.additions.empty());
    EXPECT_NE(joined(hidden.conflicts).find("期号 2025095：已存"), std::string::npos) << joined(hidden.conflicts);

    // A single repeat conflict is enough to make the whole source unusable.
    const auto repeated = PlanContinuation(
        stored, reading(answer({{2025100, 2025103}}), {}, {"期号 2025102：来源中 2 条记录的号码不一致"}), Now);
    EXPECT_FALSE(repeated.usable);
    EXPECT_TRUE(repeated.additions.empty());
    EXPECT_NE(repeated.reason.find("自相矛盾"), std::string::npos) << repeated.reason;

    // The same numbers under a date that cannot be right stay harmless.
    const auto agreeing =
        PlanContinuation(stored, reading(answer({{2025100, 2025103}}), {draw(2025095, "2025-08-15")}), Now);
    EXPECT_TRUE(agreeing.usable) << agreeing.reason;
    EXPECT_EQ(agreeing.additions.size(), 3u);
}

// A new draw's date is later than the draw's before it and no earlier than
// its position after the last dated draw allows.
TEST(PlanContinuation, DatesFitTheLabels)
{
    // 2026096 is the last stored draw, and the only one dated. In the cases, a draw dated no later
    // than it is not added. A draw dated too soon for its place after 2026096 is refused, while
    // the draws before it are still added.
    const auto stored = history(2026001, 2026096, 3398, CivilDate{2026, 8, 20});
    struct Case {
        const char* what;
        std::vector<SourceDraw> source;
        std::size_t added;
        const char* told;
    };
    const Case cases[] = {
        {"dated the day of the last stored draw",
         {draw(2026096), draw(2026097, "2026-08-20")},
         0,
         "期号 2026097 的开奖日期 2026-08-20 不晚于上一期 2026096 的 2026-08-20"},
        {"dated before it",
         {draw(2026096), draw(2026097, "2026-08-18"), draw(2026098, "2026-08-23")},
         0,
         "缺少 2026096 与 2026098"},
        {"the second draw after it on the first draw day",
         {draw(2026096), draw(2026097), draw(2026098, "2026-08-23")},
         1,
         "期号 2026098 的开奖日期 2026-08-23 早于开奖日程所允许的 2026-08-25"},
        {"every draw on its draw day",
         {draw(2026096), draw(2026097, "2026-08-23"), draw(2026098, "2026-08-25")},
         2,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Continuation p = plan(stored, c.source, Now);
        // Only the count of additions is checked; the told word says which draw was stopped and
        // why.
        EXPECT_EQ(p.additions.size(), c.added) << p.reason;
        const std::string told = p.reason + "\n" + joined(p.gaps) + joined(p.refused);
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
    }
}
