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
    SourceDraw d;
    d.label = label;
    const int n = label % 27;
    for (int c = 0; c < 6; ++c)
        d.numbers[c] = static_cast<std::int16_t>(n + 1 + c);
    d.numbers[6] = static_cast<std::int16_t>(label % 16 + 1);
    d.date = std::move(date);
    return d;
}

std::vector<HistoryDraw> history(std::int32_t firstLabel, std::int32_t lastLabel, std::int32_t firstPeriod)
{
    std::vector<HistoryDraw> h;
    for (std::int32_t l = firstLabel; l <= lastLabel; ++l) {
        const SourceDraw d = draw(l);
        HistoryDraw s{l, firstPeriod++, {}};
        std::copy(std::begin(d.numbers), std::end(d.numbers), std::begin(s.numbers));
        h.push_back(s);
    }
    return h;
}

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
        const char* told; // a word of the reason, a conflict or a gap; "" for none
    };
    auto changed = answer({{2025090, 2025103}});
    changed[5].numbers[6] = static_cast<std::int16_t>(changed[5].numbers[6] % 16 + 1); // 2025095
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
        const Continuation plan = PlanContinuation(c.stored, c.source, Now);
        EXPECT_EQ(plan.usable, c.usable) << plan.reason;
        const std::string told = plan.reason + "\n" + joined(plan.conflicts) + joined(plan.gaps);
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        if (c.firstAdded == 0) {
            EXPECT_TRUE(plan.additions.empty());
            continue;
        }
        ASSERT_FALSE(plan.additions.empty());
        EXPECT_EQ(c.source[plan.additions.front().draw].label, c.firstAdded);
        EXPECT_EQ(c.source[plan.additions.back().draw].label, c.lastAdded);
        EXPECT_EQ(plan.additions.front().period, c.firstPeriod);
        for (std::size_t i = 1; i < plan.additions.size(); ++i)
            EXPECT_EQ(plan.additions[i].period, plan.additions[i - 1].period + 1);
    }
}

TEST(PlanContinuation, RefusesWhatTheScheduleRulesOut)
{
    // 2026 from its first day to 2026-12-13: 149 Tuesdays, Thursdays and Sundays.
    EXPECT_EQ(MaxDrawNumberByNow(2026, Now), 149);
    EXPECT_EQ(MaxDrawNumberByNow(2026, BeijingTime{{2026, 12, 13}, 21 * 60}), 148) << "before the draw time";
    EXPECT_EQ(MaxDrawNumberByNow(2027, Now), 0);
    EXPECT_EQ(MaxDrawNumberByNow(2020, Now), 157);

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
        const auto problem = ScheduleProblem(c.d, Now);
        if (!c.why)
            EXPECT_FALSE(problem.has_value()) << *problem;
        else
            EXPECT_NE(problem.value_or("").find(c.why), std::string::npos) << problem.value_or("(allowed)");
    }

    // Undated labels invented past the last stored draw: its day bounds what can follow.
    const auto stored = history(2026001, 2026096, 3398);
    const auto plan = PlanContinuation(stored, answer({{2026096, 2026146}}), Now, CivilDate{2026, 8, 20});
    ASSERT_TRUE(plan.usable) << plan.reason;
    // The draw days after 2026-08-20 up to 2026-12-13: 49.
    EXPECT_EQ(plan.additions.size(), 49u);
    ASSERT_EQ(plan.refused.size(), 1u);
    EXPECT_NE(plan.refused[0].find("期号 2026146 超出开奖日程（2026096 于 2026-08-20 开奖，到现在最多到 2026145）"),
              std::string::npos)
        << plan.refused[0];
}
