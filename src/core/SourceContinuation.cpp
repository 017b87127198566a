/*
 * Decides which of a source's draws may extend a game's stored history. Each source record,
 * suspects included, is first compared with any stored draw of its label, and one mismatch or one
 * self-contradicting repeat leaves the whole source unused. The remaining draws are screened
 * against the schedule. The source must then hold the history's last draw, and the draws after it
 * are taken in label order while each label follows the one before and its date and count fit the
 * schedule since the last dated draw.
 */
#include "SourceContinuation.h"

#include "DrawText.h"

#include <algorithm>

namespace cq {

namespace {

std::string label(std::int32_t l)
{
    return std::to_string(l);
}

// How many draws a year of the game held, where it is known: from the
// game's table of past years, or from the history itself for a year it holds
// the next year's first draw after.
class YearCounts {
public:
    // A label that is year Y + 1's draw 1 right after a stored draw of year Y gives Y's count:
    // 2025151 followed by 2026001 records (2025, 151).
    YearCounts(const Game& game, const std::vector<HistoryDraw>& history) : game_(game)
    {
        for (std::size_t i = 1; i < history.size(); ++i) {
            const std::int32_t last = history[i - 1].label;
            if (history[i].label == (last / 1000 + 1) * 1000 + 1)
                stored_.emplace_back(last / 1000, last % 1000);
        }
    }

    std::optional<int> of(int year) const
    {
        if (const auto count = DrawsInYear(game_, year))
            return *count;
        for (const auto& [y, count] : stored_) {
            if (y == year)
                return count;
        }
        return std::nullopt;
    }

private:
    const Game& game_;
    std::vector<std::pair<int, int>> stored_; // year, count
};

// The label follows the one before it: the next draw of its year, or the
// first draw of the next year after the year's last draw — the last by the
// year's count where it is known, else by a date after which the year has
// no draw day left.
bool follows(const Game& game, std::int32_t previous, const std::optional<CivilDate>& previousDate, std::int32_t next,
             const YearCounts& counts)
{
    // A year may only end with the next year's draw 1: after 2025151, 2026001 follows when 2025 is
    // known to have 151 draws, or, with no count, when the first draw day after the previous date
    // lies in 2026; with neither a count nor a date it never follows.
    if (next == previous + 1)
        return true;
    const int year = previous / 1000;
    if (next != (year + 1) * 1000 + 1)
        return false;
    if (const auto count = counts.of(year))
        return previous % 1000 == *count;
    return previousDate && NthDrawDayAfter(game, *previousDate, 1).year > year;
}

// The last dated draw: the schedule's bounds on what follows are counted from it.
struct DatedDraw {
    std::int32_t label = 0;
    std::int32_t period = 0;
    CivilDate date;
};

std::optional<CivilDate> dateOf(const SourceDraw& d)
{
    return d.date.empty() ? std::nullopt : ParseIsoDate(d.date);
}

} // namespace

// The label's number is tested before the date, so only that problem is reported when both are
// wrong; a most of 0 means no draw time of that year has come yet. A date that does not parse
// raises no problem here.
std::optional<std::string> ScheduleProblem(const Game& game, const SourceDraw& draw, const BeijingTime& now)
{
    const int year = draw.label / 1000;
    const int most = MaxDrawNumberByNow(game, year, now);
    if (draw.label % 1000 > most)
        return most == 0 ? "期号 " + label(draw.label) + " 所在的年份还没有开奖"
                         : "期号 " + label(draw.label) + " 超出开奖日程（到现在最多到 " +
                               label(year * 1000 + most) + "）";
    if (!draw.date.empty()) {
        const auto date = ParseIsoDate(draw.date);
        if (date && !IsDrawWeekday(game, *date))
            return "期号 " + label(draw.label) + " 的开奖日期 " + draw.date + " 不是开奖日（" + DrawWeekdaysText(game) +
                   "）";
        if (date && !DrawTimeHasCome(game, *date, now))
            return "期号 " + label(draw.label) + " 的开奖日期 " + draw.date + " 还没有到开奖时间";
    }
    return std::nullopt;
}

Continuation PlanContinuation(const std::vector<HistoryDraw>& history, const SourceReading& reading,
                              const BeijingTime& now)
{
    return PlanContinuation(SsqGame(), history, reading, now);
}

Continuation PlanContinuation(const Game& game, const std::vector<HistoryDraw>& history, const SourceReading& reading,
                              const BeijingTime& now)
{
    Continuation c;
    const GameShape& shape = game.shape;
    const std::vector<SourceDraw>& draws = reading.draws;
    // Sorting pointers by label lets stored() find a draw by binary search, whatever order the
    // history is in.
    std::vector<const HistoryDraw*> byLabel;
    for (const HistoryDraw& h : history)
        byLabel.push_back(&h);
    std::sort(byLabel.begin(), byLabel.end(),
              [](const HistoryDraw* a, const HistoryDraw* b) { return a->label < b->label; });
    const auto stored = [&](std::int32_t l) -> const HistoryDraw* {
        const auto it = std::lower_bound(byLabel.begin(), byLabel.end(), l,
                                         [](const HistoryDraw* d, std::int32_t x) { return d->label < x; });
        return it != byLabel.end() && (*it)->label == l ? *it : nullptr;
    };

    // Whatever else is wrong with a record, what it says of a stored draw's
    // numbers is compared first.
    std::size_t storedConflicts = 0;
    const auto compare = [&](const SourceDraw& d) {
        const HistoryDraw* s = stored(d.label);
        if (s && !SameDraw(shape, s->numbers, d.numbers)) {
            c.conflicts.push_back("期号 " + label(d.label) + "：已存 " + DrawNumbersText(shape, s->numbers) +
                                  "，来源 " + DrawNumbersText(shape, d.numbers));
            ++storedConflicts;
        }
    };
    for (const SourceDraw& d : draws)
        compare(d);
    for (const SourceDraw& d : reading.suspects)
        compare(d);
    c.conflicts.insert(c.conflicts.end(), reading.repeatConflicts.begin(), reading.repeatConflicts.end());
    if (!c.conflicts.empty()) {
        // Mismatches with stored draws are named first; self-contradicting repeats appear in the
        // reason only when no stored draw differs.
        c.reason = storedConflicts > 0
                       ? "有 " + std::to_string(storedConflicts) + " 期与已存的开奖号码不一致，此来源的数据一概未用"
                       : "来源中有 " + std::to_string(reading.repeatConflicts.size()) +
                             " 期的记录号码自相矛盾，此来源的数据一概未用";
        return c;
    }

    const YearCounts counts(game, history);
    std::vector<std::size_t> possible; // the draws the schedule allows, in label order
    // A draw is refused by ScheduleProblem or for a number above its year's known count; the rest
    // stay in label order in possible.
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const SourceDraw& d = draws[i];
        const auto count = counts.of(d.label / 1000);
        if (const auto problem = ScheduleProblem(game, d, now))
            c.refused.push_back(*problem);
        else if (count && d.label % 1000 > *count)
            c.refused.push_back("期号 " + label(d.label) + " 超出该年的期数（" + std::to_string(d.label / 1000) +
                                " 年共 " + std::to_string(*count) + " 期）");
        else
            possible.push_back(i);
    }
    for (std::size_t i : possible) {
        if (stored(draws[i].label))
            c.known.push_back(i);
    }

    // The anchor is the history's last entry, and its label must be among the known draws, so a
    // source whose record of it was refused cannot continue.
    const HistoryDraw* anchor = history.empty() ? nullptr : &history.back();
    std::int32_t previous = 0;
    std::optional<CivilDate> previousDate;
    std::int32_t period = 0;
    std::optional<DatedDraw> dated;
    if (anchor) {
        const auto held = std::find_if(c.known.begin(), c.known.end(),
                                       [&](std::size_t i) { return draws[i].label == anchor->label; });
        if (held == c.known.end()) {
            c.reason = "来源里没有本地最后一期 " + label(anchor->label) + "，无法接续";
            return c;
        }
        previous = anchor->label;
        period = anchor->period;
        previousDate = anchor->date ? anchor->date : dateOf(draws[*held]);
        // dated starts at the latest stored draw that has a date, searching back from the end; it
        // stays empty when none has one.
        for (auto h = history.rbegin(); h != history.rend() && !dated; ++h) {
            if (h->date)
                dated = DatedDraw{h->label, h->period, *h->date};
        }
    }

    // Labels up to the anchor are skipped, and the first label that does not follow ends the run
    // with a gap.
    for (std::size_t n = 0; n < possible.size(); ++n) {
        const SourceDraw& d = draws[possible[n]];
        if (d.label <= previous)
            continue;
        if (previous == 0) {
            // An empty history starts at the source's first draw, numbered by
            // the draws of the years before it.
            const auto before = DrawsBeforeYear(game, d.label / 1000);
            if (!before) {
                c.reason = "不知道 " + std::to_string(d.label / 1000) + " 年以前共有多少期，无法从空的历史开始导入";
                return c;
            }
            // With 3000 draws before the year, label 2026005 gives period 3004, so p below is
            // 3005.
            period = *before + d.label % 1000 - 1;
        } else if (!follows(game, previous, previousDate, d.label, counts)) {
            c.gaps.push_back("缺少 " + label(previous) + " 与 " + label(d.label) + " 之间的开奖");
            break;
        }

        const std::int32_t p = period + 1;
        const auto date = dateOf(d);
        // When p exceeds the last dated draw's 总期数 by more than the draw times since its date,
        // this and every later possible draw is refused; e.g. with 3 draw times since a dated 总期数
        // 100 and the run at 103, p = 104 is refused and most is the previous label itself.
        if (dated && p - dated->period > ProbablyMissingDraws(game, dated->date, now)) {
            // No more draws can have been held since the last dated one; nor any later label.
            const std::int32_t most =
                previous +
                static_cast<std::int32_t>(ProbablyMissingDraws(game, dated->date, now) - (period - dated->period));
            const std::string since = label(dated->label) + " 于 " + IsoDateText(dated->date) + " 开奖，到现在";
            for (std::size_t m = n; m < possible.size(); ++m) {
                const std::int32_t l = draws[possible[m]].label;
                c.refused.push_back("期号 " + label(l) + " 超出开奖日程（" + since +
                                    (l / 1000 == previous / 1000 ? "最多到 " + label(most) : "不会再有更多的开奖") +
                                    "）");
            }
            break;
        }
        // The refused draw leaves previous unchanged, so the next record is still tested against
        // the same predecessor.
        if (date && previousDate && *date <= *previousDate) {
            c.refused.push_back("期号 " + label(d.label) + " 的开奖日期 " + d.date + " 不晚于上一期 " +
                                label(previous) + " 的 " + IsoDateText(*previousDate));
            continue;
        }
        if (date && dated) {
            // A draw k places after the dated one can be no earlier than the k-th draw day after
            // its date.
            const CivilDate earliest = NthDrawDayAfter(game, dated->date, p - dated->period);
            if (*date < earliest) {
                c.refused.push_back("期号 " + label(d.label) + " 的开奖日期 " + d.date + " 早于开奖日程所允许的 " +
                                    IsoDateText(earliest) + "（" + label(dated->label) + " 于 " +
                                    IsoDateText(dated->date) + " 开奖）");
                continue;
            }
        }
        c.additions.push_back({p, possible[n]});
        period = p;
        previous = d.label;
        // An undated addition clears previousDate, so the next date is not compared with an older
        // one, while dated keeps the last dated draw.
        previousDate = date;
        if (date)
            dated = DatedDraw{d.label, p, *date};
    }
    // The additions since the last dated draw are subtracted from the draw times since its date,
    // floored at 0.
    if (dated)
        c.stillMissing =
            std::max<std::int64_t>(0, ProbablyMissingDraws(game, dated->date, now) - (period - dated->period));

    // An empty history with nothing added, or a run that broke right after the anchor, is not
    // usable; holding the anchor with nothing after it and no gap is usable.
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
