/*
 * Replays the filter tests against real draws and reports the outcome. RejectingTests judges one
 * ticket against every test at once and returns a bitmask. SummariseBacktest folds the per-draw
 * results into totals and a running balance. BalanceChartSvg and BacktestCsv render the draws
 * alongside that summary, indexed in step, and DrawsToJudge picks the trailing draws that a
 * verdict rests on.
 */
#include "Backtest.h"

#include "CaiPiao.h"

#include <algorithm>
#include <cstdio>

namespace cq {

const char* BacktestTestKey(int test)
{
    static const char* const keys[BacktestTestCount] = {"sum",     "span",         "odd",           "diagonals", "repeats",
                                                        "temperature1", "temperature2", "blue", "marks", "zones"};
    // Test numbers out of range give an empty string instead of indexing past the table; both
    // tables follow BacktestTest order.
    return test >= 0 && test < BacktestTestCount ? keys[test] : "";
}

const char* BacktestTestTitle(int test)
{
    static const char* const titles[BacktestTestCount] = {"码和", "码距", "奇数",   "数字斜线", "直落号码",
                                                          "温参I", "温参II", "蓝球", "号码标记", "区间"};
    return test >= 0 && test < BacktestTestCount ? titles[test] : "";
}

std::string_view BacktestTestTitle(int test, const Game& game)
{
    // Only the back test takes a name from the game; every other title is fixed.
    return test == TestBlue ? game.backName : std::string_view(BacktestTestTitle(test));
}

std::uint16_t RejectingTests(const FilterSettings& settings, const HistoryWindow& window, const Combination& ticket,
                             const GameShape& shape)
{
    // The window is copied so that placing the ticket in row 0 leaves the caller's window
    // unchanged.
    HistoryWindow w = window;
    w.setCandidate(&ticket[1], shape);
    const ParamRangeTable& t = settings.params;
    const int f = shape.frontCount;
    // The values follow the bits TestSum through TestTemperatureII, so values[k] is checked
    // against kind KindSum + k, and a failure sets bit TestSum + k.
    const std::int32_t values[] = {CaiPiao::MaHe(w, f),          CaiPiao::MaJu(w, f),   CaiPiao::JiShu(w, f),
                                   CaiPiao::XieXian(w, f),       CaiPiao::ZhiLuo(w, f), CaiPiao::Temperature_I(w, f),
                                   CaiPiao::Temperature_II(w, f)};
    std::uint16_t rejected = 0;
    for (int k = 0; k < KindTemperatureII; ++k)
        if (!InRange(t, KindSum + k, values[k]))
            rejected |= 1u << (TestSum + k);
    if (!BacksInRange(t, ticket, shape))
        rejected |= 1u << TestBlue;
    if (!PassMarks(settings.marks, ticket, shape))
        rejected |= 1u << TestMarks;
    if (!PassZones(settings.marks, settings.zones, ticket, shape))
        rejected |= 1u << TestZones;
    return rejected;
}

BacktestSummary SummariseBacktest(std::span<const BacktestDraw> draws)
{
    BacktestSummary s;
    std::int64_t balance = 0;
    for (const BacktestDraw& d : draws) {
        ++s.draws;
        // A test counts as keeping a draw whenever its own bit is clear, even if another test
        // rejected that draw.
        for (int t = 0; t < BacktestTestCount; ++t)
            if (!(d.rejectedBy >> t & 1))
                ++s.kept[t];
        if (d.rejectedBy == 0)
            ++s.keptByAll;
        s.tickets = AddYuan(s.tickets, d.tickets);
        s.cost = AddYuan(s.cost, d.prizes.cost);
        s.winnings = AddYuan(s.winnings, d.prizes.winnings);
        for (int level = 1; level <= TemporaryPrizeLevel; ++level)
            s.winners[level] = AddYuan(s.winners[level], d.prizes.winners[level]);
        if (d.prizes.floatingLeftOut)
            ++s.drawsWithFloatingLeftOut;
        // The balance accumulates draw by draw, so runningBalance[i] is the total after
        // draws[0..i], with one entry per draw.
        balance = AddYuan(balance, d.prizes.balance());
        s.runningBalance.push_back(balance);
    }
    return s;
}

namespace {

std::string number(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    return buffer;
}

// 12345678 → "12,345,678", with the sign in front.
std::string grouped(std::int64_t v)
{
    std::string digits = std::to_string(v < 0 ? -v : v);
    // Commas go in from the right every three digits: "1234567" gets one at position 4 and then at
    // 1, giving "1,234,567". The sign is added afterwards, so it never splits a group.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return (v < 0 ? "-" : "") + digits;
}

} // namespace

std::string BalanceChartSvg(std::span<const BacktestDraw> draws, const BacktestSummary& summary)
{
    constexpr double width = 900, height = 420, left = 110, right = 30, top = 50, bottom = 60;
    const double plotW = width - left - right, plotH = height - top - bottom;
    const std::vector<std::int64_t>& values = summary.runningBalance;
    // Starting both extremes at 0 keeps the zero line inside the plot even when every balance is
    // positive, or every one is negative.
    std::int64_t lo = 0, hi = 0;
    for (std::int64_t v : values) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // A flat or empty series would make hi - lo zero, which y divides by, so the range is widened
    // by one.
    if (lo == hi)
        hi = lo + 1;
    const std::size_t n = values.size();
    // A single point sits in the middle of the plot; otherwise the points spread evenly from the
    // left edge to the right edge.
    auto x = [&](std::size_t i) { return left + (n > 1 ? plotW * static_cast<double>(i) / static_cast<double>(n - 1) : plotW / 2); };
    // Maps hi to the top edge and lo to the bottom: with hi 100, lo -50 and a plot height of 310,
    // a balance of 0 lands at 50 + 310·100/150 ≈ 256.7.
    auto y = [&](std::int64_t v) { return top + plotH * static_cast<double>(hi - v) / static_cast<double>(hi - lo); };

    std::string svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(width) + "\" height=\"" + number(height)
        + "\" viewBox=\"0 0 " + number(width) + ' ' + number(height) + "\" font-family=\"sans-serif\" font-size=\"13\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    std::string title = "回测累计盈亏（元）：" + std::to_string(summary.draws) + " 期，投入 " + grouped(summary.cost)
        + "，中奖 " + grouped(summary.winnings) + "，盈亏 " + grouped(summary.balance());
    if (summary.drawsWithFloatingLeftOut > 0)
        title += "（" + std::to_string(summary.drawsWithFloatingLeftOut) + " 期的浮动奖金未计）";
    svg += "<text x=\"" + number(left) + "\" y=\"28\" font-size=\"15\">" + title + "</text>\n";
    svg += "<rect x=\"" + number(left) + "\" y=\"" + number(top) + "\" width=\"" + number(plotW) + "\" height=\""
        + number(plotH) + "\" fill=\"none\" stroke=\"#999999\"/>\n";
    // The zero line and the extremes.
    for (const std::int64_t mark : {hi, std::int64_t{0}, lo}) {
        svg += "<line x1=\"" + number(left) + "\" y1=\"" + number(y(mark)) + "\" x2=\"" + number(left + plotW)
            + "\" y2=\"" + number(y(mark)) + "\" stroke=\"" + (mark == 0 ? "#333333" : "#dddddd") + "\"/>\n";
        svg += "<text x=\"" + number(left - 8) + "\" y=\"" + number(y(mark) + 4) + "\" text-anchor=\"end\">"
            + grouped(mark) + "</text>\n";
    }
    // The labels read draws[i] at the same indices as runningBalance, so draws needs at least as
    // many entries as the summary has balances.
    if (n > 0) {
        svg += "<polyline fill=\"none\" stroke=\"#c0392b\" stroke-width=\"1.5\" points=\"";
        for (std::size_t i = 0; i < n; ++i)
            svg += number(x(i)) + ',' + number(y(values[i])) + (i + 1 < n ? " " : "");
        svg += "\"/>\n";
        const auto label = [&](std::size_t i, const char* anchor) {
            svg += "<text x=\"" + number(x(i)) + "\" y=\"" + number(top + plotH + 20) + "\" text-anchor=\"" + anchor
                + "\">第 " + std::to_string(draws[i].period) + " 期（" + std::to_string(draws[i].label) + "）</text>\n";
        };
        label(0, n > 1 ? "start" : "middle");
        if (n > 1)
            label(n - 1, "end");
    }
    svg += "<text x=\"" + number(left + plotW / 2) + "\" y=\"" + number(height - 12)
        + "\" text-anchor=\"middle\" fill=\"#666666\">每期按当前过滤设置买下搜索的全部号码，每注 2 元</text>\n";
    svg += "</svg>\n";
    return svg;
}

std::string BacktestCsv(std::span<const BacktestDraw> draws, const BacktestSummary& summary, const Game& game)
{
    const GameShape& shape = game.shape;
    // Winner columns follow the rule with the most levels, so each row has as many winner columns
    // as the heading.
    const PrizeRule& levels = RuleWithMostLevels(game);
    std::string csv = "\xEF\xBB\xBF总期数,期数,开奖号码,通过,淘汰于,注数,投入,中奖";
    for (int level = 1; level <= levels.levels; ++level)
        csv += "," + std::string(PrizeLevelName(levels, level));
    csv += ",浮动未计,累计盈亏\r\n";
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const BacktestDraw& d = draws[i];
        std::string numbers;
        for (int c = 1; c <= shape.columns(); ++c) {
            char two[8];
            std::snprintf(two, sizeof two, "%02d", d.draw[static_cast<std::size_t>(c)]);
            // Numbers are written as two digits separated by spaces, with "+" before the first
            // back column: six fronts and one back give "01 02 03 04 05 06+07".
            numbers += (c == 1 ? "" : c == shape.firstBack() ? "+" : " ") + std::string(two);
        }
        std::string rejected;
        for (int t = 0; t < BacktestTestCount; ++t)
            if (d.rejectedBy >> t & 1)
                rejected += (rejected.empty() ? "" : " ") + std::string(BacktestTestTitle(t, game));
        csv += std::to_string(d.period) + ',' + std::to_string(d.label) + ',' + numbers + ','
            + (d.rejectedBy == 0 ? "是" : "否") + ',' + rejected + ',' + std::to_string(d.tickets) + ','
            + std::to_string(d.prizes.cost) + ',' + std::to_string(d.prizes.winnings);
        for (int level = 1; level <= levels.levels; ++level)
            csv += ',' + std::to_string(d.prizes.winners[level]);
        csv += std::string(",") + (d.prizes.floatingLeftOut ? "是" : "否") + ','
            + std::to_string(i < summary.runningBalance.size() ? summary.runningBalance[i] : 0) + "\r\n";
    }
    return csv;
}

JudgedDraws DrawsToJudge(std::span<const BacktestDraw> replayed, int holdout, int settingsChangedAfter)
{
    JudgedDraws judged;
    // A holdout of 0 or less takes every draw; otherwise the last holdout draws are taken, capped
    // at the number replayed: 50 replayed with holdout 20 gives the last 20.
    const std::size_t count =
        holdout > 0 ? std::min(replayed.size(), static_cast<std::size_t>(holdout)) : replayed.size();
    judged.draws = replayed.last(count);
    for (const BacktestDraw& d : judged.draws)
        judged.seen += d.period <= settingsChangedAfter ? 1 : 0;
    return judged;
}

} // namespace cq
