#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cq {

// A day of the proleptic Gregorian calendar, without a time or a zone.
struct CivilDate {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    auto operator<=>(const CivilDate&) const = default;
};

bool IsValidCivilDate(const CivilDate& date);

// Days since 1970-01-01 (negative before it).
std::int64_t DaysFromCivil(const CivilDate& date);
CivilDate CivilFromDays(std::int64_t days);

// 0 = Sunday, 1 = Monday, … 6 = Saturday.
int Weekday(const CivilDate& date);

// Exactly "YYYY-MM-DD" naming a real day; empty otherwise.
std::optional<CivilDate> ParseIsoDate(std::string_view text);
std::string IsoDateText(const CivilDate& date);

} // namespace cq
