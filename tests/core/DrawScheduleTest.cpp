#include "core/DrawSchedule.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace cq;

TEST(CivilDate, ConvertsToDaysAndWeekdays)
{
    const struct {
        CivilDate date;
        std::int64_t days;
        int weekday;
    } cases[] = {
        {{1970, 1, 1}, 0, 4},
        {{1969, 12, 31}, -1, 3},
        {{2000, 2, 29}, 11016, 2},
        {{2000, 3, 1}, 11017, 3},
        {{2003, 2, 23}, 12106, 0},
        {{2026, 8, 20}, 20685, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DaysFromCivil(c.date), c.days) << IsoDateText(c.date);
        EXPECT_EQ(CivilFromDays(c.days), c.date) << c.days;
        EXPECT_EQ(Weekday(c.date), c.weekday) << IsoDateText(c.date);
    }
    for (std::int64_t d = -800000; d < 800000; d += 97)
        ASSERT_EQ(DaysFromCivil(CivilFromDays(d)), d);
}

TEST(CivilDate, ParsesOnlyRealDaysInIsoForm)
{
    EXPECT_EQ(ParseIsoDate("2024-02-29"), (CivilDate{2024, 2, 29}));
    for (const char* bad : {"2023-02-29", "2100-02-29", "2026-13-01", "2026-00-10", "2026-04-31", "2026-8-20",
                            "2026/08/20", "2026-08-20 ", "20260820", "", "0000-01-01"})
        EXPECT_FALSE(ParseIsoDate(bad).has_value()) << bad;
}

TEST(ProbablyMissingDraws, CountsDrawTimesAfterTheLastDrawDay)
{
    const CivilDate lastThursday{2026, 8, 20};
    const struct {
        CivilDate now;
        int minute;
        std::int64_t missing;
    } cases[] = {
        {{2026, 8, 20}, 23 * 60, 0},     // the last draw's own day
        {{2026, 8, 19}, 0, 0},           // a clock behind the store
        {{2026, 8, 23}, 21 * 60 + 14, 0}, // Sunday before the draw
        {{2026, 8, 23}, 21 * 60 + 15, 1}, // Sunday at the draw
        {{2026, 8, 24}, 9 * 60, 1},
        {{2026, 8, 25}, 22 * 60, 2},
        {{2026, 9, 10}, 21 * 60 + 15, 9}, // three weeks on
        {{2027, 8, 19}, 23 * 60, 156},   // 52 weeks on
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProbablyMissingDraws(lastThursday, BeijingTime{c.now, c.minute}), c.missing)
            << IsoDateText(c.now) << " minute " << c.minute;
}

TEST(ProbablyMissingDraws, NowIsBeijingTime)
{
    // Sunday 2026-08-23 21:15 in Beijing is 13:15 UTC.
    const std::int64_t drawUtc = DaysFromCivil({2026, 8, 23}) * 86400 + 13 * 3600 + 15 * 60;
    EXPECT_EQ(ProbablyMissingDraws({2026, 8, 20}, drawUtc - 1), 0);
    EXPECT_EQ(ProbablyMissingDraws({2026, 8, 20}, drawUtc), 1);
    const BeijingTime midnight = BeijingTimeFromUtc(DaysFromCivil({2026, 8, 23}) * 86400 - 8 * 3600);
    EXPECT_EQ(midnight.date, (CivilDate{2026, 8, 23}));
    EXPECT_EQ(midnight.minuteOfDay, 0);
    EXPECT_EQ(BeijingTimeFromUtc(-1).date, (CivilDate{1970, 1, 1}));
}

TEST(ProbablyMissingDraws, AgreesWithTheRealSchedule)
{
    // Since 2005 (the game drew twice a week before), between two consecutive
    // real draws exactly one draw time passes, except across the breaks the
    // count does not know: the Spring Festival (January to early March), the
    // National Day week, and the suspension of 2020.
    std::ifstream in(CQ_TEST_DATA_DIR "/ssq-history.csv");
    std::string line;
    std::getline(in, line);
    std::vector<CivilDate> dates;
    while (std::getline(in, line))
        dates.push_back(*ParseIsoDate(line.substr(8, 10)));
    ASSERT_EQ(dates.size(), 3493u);
    int breaks = 0;
    for (std::size_t i = 1; i < dates.size(); ++i) {
        EXPECT_TRUE(IsDrawWeekday(dates[i])) << IsoDateText(dates[i]);
        if (dates[i - 1].year < 2005)
            continue;
        const std::int64_t n = ProbablyMissingDraws(dates[i - 1], BeijingTime{dates[i], 21 * 60 + 15});
        const int month = dates[i].month;
        const bool inBreakSeason = month <= 3 || month == 10;
        if (n != 1) {
            EXPECT_TRUE(inBreakSeason && n > 1) << IsoDateText(dates[i - 1]) << " → " << IsoDateText(dates[i]);
            ++breaks;
        }
    }
    EXPECT_GE(breaks, 21); // one Spring Festival a year at least
}
