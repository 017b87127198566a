/*
 * Converts UTC seconds to a Beijing date and minute, and counts or finds a game's draw days from
 * its weekday mask and draw minute. The two UTC overloads of ProbablyMissingDraws convert the time
 * and pass it to the BeijingTime one, which counts draw days in (last draw day, last day whose
 * draw time has come] as whole weeks times draws per week plus the leftover days checked one by
 * one. MaxDrawNumberByNow counts the same way from the eve of the year, and NthDrawDayAfter skips
 * whole weeks before walking day by day.
 */
#include "DrawSchedule.h"

#include <bit>

namespace cq {

namespace {
constexpr std::int64_t kBeijingOffsetSeconds = 8 * 3600;

// Rounds toward negative infinity, not toward zero: floorDiv(-1, 86400) is 0 - 1 = -1, so a local
// time just before the epoch falls on the day before day 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

int drawDaysPerWeek(const Game& game)
{
    // Counts only the low seven bits, one per weekday; any higher bits of the mask are ignored.
    return std::popcount(game.drawWeekdays & 0x7Fu);
}

bool drawsOnDay(const Game& game, std::int64_t days)
{
    return game.drawsOn(Weekday(CivilFromDays(days)));
}
} // namespace

BeijingTime BeijingTimeFromUtc(std::int64_t utcSeconds)
{
    const std::int64_t local = utcSeconds + kBeijingOffsetSeconds;
    const std::int64_t days = floorDiv(local, 86400);
    // The remainder is always in 0..86399, so the minute is always in 0..1439: UTC -3600 gives
    // local 25200, day 0, minute 420.
    return {CivilFromDays(days), static_cast<int>((local - days * 86400) / 60)};
}

bool IsDrawWeekday(const Game& game, const CivilDate& date)
{
    return game.drawsOn(Weekday(date));
}

std::string DrawWeekdaysText(const Game& game)
{
    static const char* const names[] = {"日", "一", "二", "三", "四", "五", "六"};
    std::string text;
    // Monday first and Sunday last; names is indexed by d, so d 0 is 日. "、" goes only between
    // entries.
    for (const int d : {1, 2, 3, 4, 5, 6, 0}) {
        if (game.drawsOn(d))
            text += (text.empty() ? "" : "、") + std::string(names[d]);
    }
    return text;
}

std::int64_t ProbablyMissingDraws(const Game& game, const CivilDate& lastDrawDate, const BeijingTime& now)
{
    const std::int64_t after = DaysFromCivil(lastDrawDate);
    // The last day whose draw time has come.
    const std::int64_t through = DaysFromCivil(now.date) - (now.minuteOfDay >= game.drawMinute ? 0 : 1);
    // Also returns 0 when the stored last draw day lies in the future.
    if (through <= after)
        return 0;
    const std::int64_t days = through - after;
    std::int64_t count = days / 7 * drawDaysPerWeek(game);
    // Any 7 consecutive days hold exactly drawDaysPerWeek draw days, so only the last days%7 days
    // need checking: days 10 counts one week, then checks after+8..after+10.
    for (std::int64_t d = after + 1 + days / 7 * 7; d <= through; ++d)
        count += drawsOnDay(game, d) ? 1 : 0;
    return count;
}

std::int64_t ProbablyMissingDraws(const Game& game, const CivilDate& lastDrawDate, std::int64_t nowUtcSeconds)
{
    return ProbablyMissingDraws(game, lastDrawDate, BeijingTimeFromUtc(nowUtcSeconds));
}

std::int64_t ProbablyMissingDraws(const CivilDate& lastDrawDate, std::int64_t nowUtcSeconds)
{
    return ProbablyMissingDraws(SsqGame(), lastDrawDate, nowUtcSeconds);
}

int MaxDrawNumberByNow(const Game& game, int year, const BeijingTime& now)
{
    if (year > now.date.year)
        return 0;
    const CivilDate firstDay{year, 1, 1};
    // Draw days from the first day of the year on are the draws after its eve.
    const CivilDate eve = CivilFromDays(DaysFromCivil(firstDay) - 1);
    if (year < now.date.year)
        return static_cast<int>(ProbablyMissingDraws(game, eve, BeijingTime{CivilDate{year, 12, 31}, 24 * 60 - 1}));
    return static_cast<int>(ProbablyMissingDraws(game, eve, now));
}

bool DrawTimeHasCome(const Game& game, const CivilDate& day, const BeijingTime& now)
{
    return day < now.date || (day == now.date && now.minuteOfDay >= game.drawMinute);
}

CivilDate NthDrawDayAfter(const Game& game, const CivilDate& day, std::int64_t n)
{
    // Whole weeks first, then day by day.
    const int perWeek = drawDaysPerWeek(game);
    std::int64_t d = DaysFromCivil(day);
    // With no draw weekdays the walk below would never end, so the day is returned unchanged; n <=
    // 0 also returns it unchanged.
    if (perWeek == 0)
        return day;
    if (n > perWeek) {
        // Using n - 1 leaves n in 1..perWeek, so the walk still ends on a draw day: perWeek 3 and
        // n 7 skip 2 weeks (14 days), leaving n 1.
        const std::int64_t weeks = (n - 1) / perWeek;
        d += weeks * 7;
        n -= weeks * perWeek;
    }
    while (n > 0) {
        ++d;
        n -= drawsOnDay(game, d) ? 1 : 0;
    }
    return CivilFromDays(d);
}

} // namespace cq
