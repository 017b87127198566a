#include "SourceContinuation.h"

#include "DrawText.h"

#include <algorithm>
#include <cstdio>

namespace cq {

namespace {

// How many draws the year held, where it is known.
std::optional<int> drawsInYear(int year)
{
    const auto before = DrawsBeforeYear(year);
    const auto after = DrawsBeforeYear(year + 1);
    if (!before || !after || year < 2003)
        return std::nullopt;
    return *after - *before;
}

// The label may follow the one before it: the next draw of its year, or the
// first draw of the next year after the last draw of the year before (where
// that year's count of draws is known, the last one by that count).
bool follows(std::int32_t previous, std::int32_t next)
{
    if (next == previous + 1)
        return true;
    if (next % 1000 != 1 || next / 1000 != previous / 1000 + 1)
        return false;
    const auto count = drawsInYear(previous / 1000);
    return !count || previous % 1000 == *count;
}

std::string label(std::int32_t l)
{
    return std::to_string(l);
}

} // namespace

std::string DrawNumbersText(const std::int16_t numbers[7])
{
    std::string text;
    char two[8];
    for (int c = 0; c < 7; ++c) {
        std::snprintf(two, sizeof two, "%02d", numbers[c]);
        text += c == 0 ? "" : c == 6 ? "+" : " ";
        text += two;
    }
    return text;
}

std::optional<std::string> ScheduleProblem(const SourceDraw& draw, const BeijingTime& now)
{
    const int year = draw.label / 1000;
    const int most = MaxDrawNumberByNow(year, now);
    if (draw.label % 1000 > most)
        return most == 0 ? "期号 " + label(draw.label) + " 所在的年份还没有开奖"
                         : "期号 " + label(draw.label) + " 超出开奖日程（到现在最多到 " +
                               label(year * 1000 + most) + "）";
    if (!draw.date.empty()) {
        const auto date = ParseIsoDate(draw.date);
        if (date && !IsDrawWeekday(*date))
            return "期号 " + label(draw.label) + " 的开奖日期 " + draw.date + " 不是开奖日（二、四、日）";
        if (date && !DrawTimeHasCome(*date, now))
            return "期号 " + label(draw.label) + " 的开奖日期 " + draw.date + " 还没有到开奖时间";
    }
    return std::nullopt;
}

Continuation PlanContinuation(const std::vector<HistoryDraw>& history, const std::vector<SourceDraw>& draws,
                              const BeijingTime& now, const std::optional<CivilDate>& anchorDate)
{
    Continuation c;
    std::vector<HistoryDraw> byLabel = history;
    std::sort(byLabel.begin(), byLabel.end(),
              [](const HistoryDraw& a, const HistoryDraw& b) { return a.label < b.label; });
    const auto stored = [&](std::int32_t l) -> const HistoryDraw* {
        const auto it = std::lower_bound(byLabel.begin(), byLabel.end(), l,
                                         [](const HistoryDraw& d, std::int32_t x) { return d.label < x; });
        return it != byLabel.end() && it->label == l ? &*it : nullptr;
    };

    // Later draws of the last stored draw's year: no more than the draw times since its day.
    const std::int32_t anchorLabel = history.empty() ? 0 : history.back().label;
    const std::int32_t mostAfterAnchor =
        anchorDate ? anchorLabel + static_cast<std::int32_t>(ProbablyMissingDraws(*anchorDate, now)) : 0;
    std::vector<std::size_t> possible; // the draws the schedule allows, in label order
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const SourceDraw& d = draws[i];
        if (const auto problem = ScheduleProblem(d, now))
            c.refused.push_back(*problem);
        else if (anchorDate && d.label / 1000 == anchorLabel / 1000 && d.label > mostAfterAnchor)
            c.refused.push_back("期号 " + label(d.label) + " 超出开奖日程（" + label(anchorLabel) + " 于 " +
                                IsoDateText(*anchorDate) + " 开奖，到现在最多到 " + label(mostAfterAnchor) + "）");
        else
            possible.push_back(i);
    }

    for (std::size_t i : possible) {
        const SourceDraw& d = draws[i];
        const HistoryDraw* s = stored(d.label);
        if (!s)
            continue;
        if (SameDraw(s->numbers, d.numbers))
            c.known.push_back(i);
        else
            c.conflicts.push_back("期号 " + label(d.label) + "：已存 " + DrawNumbersText(s->numbers) + "，来源 " +
                                  DrawNumbersText(d.numbers));
    }
    if (!c.conflicts.empty()) {
        c.known.clear();
        c.reason = "有 " + std::to_string(c.conflicts.size()) + " 期与已存的开奖号码不一致，此来源的数据一概未用";
        return c;
    }

    const HistoryDraw* anchor = history.empty() ? nullptr : &history.back();
    std::int32_t previous = 0;
    std::int32_t period = 0;
    if (anchor) {
        const bool held = std::any_of(c.known.begin(), c.known.end(),
                                      [&](std::size_t i) { return draws[i].label == anchor->label; });
        if (!held) {
            c.reason = "来源里没有本地最后一期 " + label(anchor->label) + "，无法接续";
            return c;
        }
        previous = anchor->label;
        period = anchor->period;
    }

    for (std::size_t i : possible) {
        const SourceDraw& d = draws[i];
        if (d.label <= previous)
            continue;
        if (previous == 0) {
            // An empty history starts at the source's first draw, numbered by
            // the draws of the years before it.
            const auto before = DrawsBeforeYear(d.label / 1000);
            if (!before) {
                c.reason = "不知道 " + std::to_string(d.label / 1000) + " 年以前共有多少期，无法从空的历史开始导入";
                return c;
            }
            period = *before + d.label % 1000 - 1;
        } else if (!follows(previous, d.label)) {
            c.gaps.push_back("缺少 " + label(previous) + " 与 " + label(d.label) + " 之间的开奖");
            break;
        }
        c.additions.push_back({++period, i});
        previous = d.label;
    }

    if (!anchor && c.additions.empty()) {
        c.reason = "来源里没有可用的开奖";
        return c;
    }
    if (c.additions.empty() && !c.gaps.empty()) {
        // Holding the anchor and then breaking off adds nothing: not served.
        c.reason = c.gaps.front();
        return c;
    }
    c.usable = true;
    return c;
}

} // namespace cq
