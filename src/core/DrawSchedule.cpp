#include "DrawSchedule.h"

namespace cq {

namespace {
constexpr int kDrawMinute = 21 * 60 + 15;
constexpr std::int64_t kBeijingOffsetSeconds = 8 * 3600;

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

bool isDrawWeekday(int weekday)
{
    return weekday == 0 || weekday == 2 || weekday == 4;
}
} // namespace

BeijingTime BeijingTimeFromUtc(std::int64_t utcSeconds)
{
    const std::int64_t local = utcSeconds + kBeijingOffsetSeconds;
    const std::int64_t days = floorDiv(local, 86400);
    return {CivilFromDays(days), static_cast<int>((local - days * 86400) / 60)};
}

bool IsDrawWeekday(const CivilDate& date)
{
    return isDrawWeekday(Weekday(date));
}

std::int64_t ProbablyMissingDraws(const CivilDate& lastDrawDate, const BeijingTime& now)
{
    const std::int64_t after = DaysFromCivil(lastDrawDate);
    // The last day whose draw time has come.
    const std::int64_t through = DaysFromCivil(now.date) - (now.minuteOfDay >= kDrawMinute ? 0 : 1);
    if (through <= after)
        return 0;
    const std::int64_t days = through - after;
    std::int64_t count = days / 7 * 3;
    for (std::int64_t d = after + 1 + days / 7 * 7; d <= through; ++d)
        count += isDrawWeekday(Weekday(CivilFromDays(d))) ? 1 : 0;
    return count;
}

int MaxDrawNumberByNow(int year, const BeijingTime& now)
{
    if (year > now.date.year)
        return 0;
    const CivilDate firstDay{year, 1, 1};
    // Draw days from the first day of the year on are the draws after its eve.
    const CivilDate eve = CivilFromDays(DaysFromCivil(firstDay) - 1);
    if (year < now.date.year)
        return static_cast<int>(ProbablyMissingDraws(eve, BeijingTime{CivilDate{year, 12, 31}, 24 * 60 - 1}));
    return static_cast<int>(ProbablyMissingDraws(eve, now));
}

bool DrawTimeHasCome(const CivilDate& day, const BeijingTime& now)
{
    return day < now.date || (day == now.date && now.minuteOfDay >= kDrawMinute);
}

CivilDate NthDrawDayAfter(const CivilDate& day, std::int64_t n)
{
    // Three draw days a week: whole weeks first, then day by day.
    std::int64_t d = DaysFromCivil(day);
    if (n > 3) {
        const std::int64_t weeks = (n - 1) / 3;
        d += weeks * 7;
        n -= weeks * 3;
    }
    while (n > 0) {
        ++d;
        n -= isDrawWeekday(Weekday(CivilFromDays(d))) ? 1 : 0;
    }
    return CivilFromDays(d);
}

std::int64_t ProbablyMissingDraws(const CivilDate& lastDrawDate, std::int64_t nowUtcSeconds)
{
    return ProbablyMissingDraws(lastDrawDate, BeijingTimeFromUtc(nowUtcSeconds));
}

} // namespace cq
