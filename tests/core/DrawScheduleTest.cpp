#include "core/DrawSchedule.h"

#include <gtest/gtest.h>

#include <array>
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
        EXPECT_EQ(ProbablyMissingDraws(SsqGame(), lastThursday, BeijingTime{c.now, c.minute}), c.missing)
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
    // Between two consecutive real draws exactly one draw time of the game
    // passes, except across the breaks the count does not know: the Spring
    // Festival (January to early March), the National Day week, and the
    // suspension of 2020. 双色球 drew twice a week before 2005.
    struct Case {
        const Game& game;
        const char* history; // label,date,numbers…
        std::size_t draws;
        int fromYear;
        int breaksAtLeast; // one Spring Festival a year at least
    };
    const Case cases[] = {
        {SsqGame(), CQ_TEST_DATA_DIR "/ssq-history.csv", 3493, 2005, 21},
        {DltGame(), CQ_TEST_DATA_DIR "/dlt-history.csv", 2913, 2007, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game.key));
        std::ifstream in(c.history);
        std::string line;
        std::getline(in, line);
        std::vector<CivilDate> dates;
        while (std::getline(in, line))
            dates.push_back(*ParseIsoDate(line.substr(8, 10)));
        ASSERT_EQ(dates.size(), c.draws);
        int breaks = 0;
        for (std::size_t i = 1; i < dates.size(); ++i) {
            EXPECT_TRUE(IsDrawWeekday(c.game, dates[i])) << IsoDateText(dates[i]);
            if (dates[i - 1].year < c.fromYear)
                continue;
            const std::int64_t n = ProbablyMissingDraws(c.game, dates[i - 1], BeijingTime{dates[i], c.game.drawMinute});
            EXPECT_EQ(n, ProbablyMissingDraws(c.game, dates[i - 1], BeijingTime{dates[i], 24 * 60 - 1}))
                << "the draw time is the game's";
            EXPECT_EQ(n - 1, ProbablyMissingDraws(c.game, dates[i - 1], BeijingTime{dates[i], c.game.drawMinute - 1}));
            const int month = dates[i].month;
            const bool inBreakSeason = month <= 3 || month == 10;
            if (n != 1) {
                EXPECT_TRUE(inBreakSeason && n > 1) << IsoDateText(dates[i - 1]) << " → " << IsoDateText(dates[i]);
                ++breaks;
            }
        }
        EXPECT_GE(breaks, c.breaksAtLeast);
    }
}

// Each game's week: its draw days, named Monday first, and its draw minute;
// counts over whole weeks agree with counting day by day.
TEST(DrawSchedule, EachGameDrawsOnItsDaysAtItsMinute)
{
    struct Case {
        const Game& game;
        std::array<bool, 7> drawsOn; // Sunday … Saturday
        const char* named;
        int minute;
    };
    const Case cases[] = {
        {SsqGame(), {true, false, true, false, true, false, false}, "二、四、日", 21 * 60 + 15},
        {DltGame(), {false, true, false, true, false, false, true}, "一、三、六", 21 * 60 + 25},
    };
    const CivilDate sunday{2026, 8, 23};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game.key));
        EXPECT_EQ(DrawWeekdaysText(c.game), c.named);
        for (int d = 0; d < 7; ++d) {
            const CivilDate day = CivilFromDays(DaysFromCivil(sunday) + d);
            EXPECT_EQ(IsDrawWeekday(c.game, day), c.drawsOn[static_cast<std::size_t>(d)]) << IsoDateText(day);
            EXPECT_FALSE(DrawTimeHasCome(c.game, day, BeijingTime{day, c.minute - 1}));
            EXPECT_TRUE(DrawTimeHasCome(c.game, day, BeijingTime{day, c.minute}));
        }
        // Day by day from a few starting days: the draw days after, and how
        // many draw times have come by each moment.
        for (int start = 0; start < 7; ++start) {
            const CivilDate from = CivilFromDays(DaysFromCivil(sunday) + start);
            std::int64_t seen = 0;
            for (int ahead = 1; ahead <= 60; ++ahead) {
                const CivilDate day = CivilFromDays(DaysFromCivil(from) + ahead);
                const bool draws = c.drawsOn[static_cast<std::size_t>(Weekday(day))];
                EXPECT_EQ(ProbablyMissingDraws(c.game, from, BeijingTime{day, c.minute - 1}), seen);
                seen += draws ? 1 : 0;
                EXPECT_EQ(ProbablyMissingDraws(c.game, from, BeijingTime{day, c.minute}), seen);
                if (draws) {
                    ASSERT_EQ(NthDrawDayAfter(c.game, from, seen), day) << IsoDateText(from) << " + " << seen;
                }
            }
        }
    }
    // 大乐透's 21:25 in Beijing on Saturday 2026-08-22 is 13:25 UTC.
    const std::int64_t drawUtc = DaysFromCivil({2026, 8, 22}) * 86400 + 13 * 3600 + 25 * 60;
    EXPECT_EQ(ProbablyMissingDraws(DltGame(), {2026, 8, 19}, drawUtc - 1), 0);
    EXPECT_EQ(ProbablyMissingDraws(DltGame(), {2026, 8, 19}, drawUtc), 1);
}
