#pragma once
#include "CivilDate.h"
#include "Game.h"

#include <cstdint>
#include <string>

namespace cq {

// Date and minute of the day in Beijing (UTC+8, no daylight saving).
struct BeijingTime {
    CivilDate date;
    int minuteOfDay = 0; // 0..1439
};

BeijingTime BeijingTimeFromUtc(std::int64_t utcSeconds);

// True on the weekdays the game draws (双色球 Tuesday, Thursday and Sunday;
// 大乐透 Monday, Wednesday and Saturday).
bool IsDrawWeekday(const Game& game, const CivilDate& date);

// The game's draw weekdays as the messages name them, Monday first: "二、四、日".
std::string DrawWeekdaysText(const Game& game);

// The game's draw times (its draw weekdays at its draw minute, Beijing time)
// strictly after the day of the last stored draw and at or before now. The
// count is what is probably missing, not certainly: the yearly break around
// the Spring Festival (about a week without draws, on dates that follow the
// lunar calendar) is not modelled, since telling those dates needs either a
// table that goes stale or an astronomical new-moon computation. Just after
// the break the count is therefore too high by the skipped draws.
std::int64_t ProbablyMissingDraws(const Game& game, const CivilDate& lastDrawDate, const BeijingTime& now);
std::int64_t ProbablyMissingDraws(const Game& game, const CivilDate& lastDrawDate, std::int64_t nowUtcSeconds);
// 双色球's, for the callers that know only 双色球.
std::int64_t ProbablyMissingDraws(const CivilDate& lastDrawDate, std::int64_t nowUtcSeconds);

// The highest draw number of the year that can have been drawn by now: the
// game's draw times of the year up to now, counted from its first day.
// Breaks only lower the real count, so a label above this cannot be a real
// draw yet.
int MaxDrawNumberByNow(const Game& game, int year, const BeijingTime& now);

// True when the game's draw time of that day has come by now.
bool DrawTimeHasCome(const Game& game, const CivilDate& day, const BeijingTime& now);

// The n-th draw day (n >= 1) of the game strictly after the given day: the
// earliest day the n-th draw after a draw of that day can be held, since
// breaks only delay draws.
CivilDate NthDrawDayAfter(const Game& game, const CivilDate& day, std::int64_t n);

} // namespace cq
