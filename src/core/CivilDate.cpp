/*
 * Converts between proleptic Gregorian dates and a signed day count from 1970-01-01, checks dates,
 * gives the weekday, and reads and writes "YYYY-MM-DD" text. Weekday is built on DaysFromCivil,
 * and ParseIsoDate only returns dates that pass IsValidCivilDate.
 */
#include "CivilDate.h"

#include <cstdio>

namespace cq {

namespace {
bool isLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1..12 because it indexes the table directly; IsValidCivilDate's earlier
    // month tests short-circuit before this call.
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}
} // namespace

bool IsValidCivilDate(const CivilDate& date)
{
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= daysInMonth(date.year, date.month);
}

// The era-based conversion of H. Hinnant's "chrono-compatible low-level date
// algorithms": exact for every year, no tables.
std::int64_t DaysFromCivil(const CivilDate& date)
{
    // January and February count as months 10 and 11 of the previous year, so a leap day ends the
    // shifted year; 2024-02-29 becomes y=2023, mp=11.
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    // Floors the division for negative years, so each era is a 400-year block of 146097 days.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (date.month + 9) % 12;
    // Day of the March-based year: for 1970-01-01, mp=10 gives doy=306, doe=135080, and
    // 4*146097+135080-719468=0.
    const std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(std::int64_t days)
{
    // Moves the epoch to 0000-03-01, the start of an era in the shifted calendar.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    // Removes the leap days inside the era before dividing, so day 365 of a leap year stays in
    // that year.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

int Weekday(const CivilDate& date)
{
    const std::int64_t days = DaysFromCivil(date);
    // 1970-01-01 was a Thursday.
    const std::int64_t r = (days + 4) % 7;
    return static_cast<int>(r < 0 ? r + 7 : r);
}

std::optional<CivilDate> ParseIsoDate(std::string_view text)
{
    // A leading sign or any other length fails here.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    int parts[3] = {};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            // Four digits at most, so parts never exceed 9999.
            parts[p] = parts[p] * 10 + (text[i] - '0');
        }
    }
    const CivilDate date{parts[0], parts[1], parts[2]};
    if (!IsValidCivilDate(date))
        return std::nullopt;
    return date;
}

std::string IsoDateText(const CivilDate& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

} // namespace cq
