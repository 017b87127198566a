#include "TestSupport.h"

#include "analysis/Backtest.h"
#include "analysis/PeriodSettings.h"
#include "analysis/Settings.h"
#include "analysis/SettingsChange.h"
#include "core/SearchTickets.h"
#include "history/Distribution.h"
#include "store/HistoryWindowLoader.h"
#include "store/Schema.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace cq;
using namespace cq::test;

namespace {

// The stored settings with a few reds and blues crossed out, so that some
// draws are rejected and the counts differ from draw to draw; the zone counts
// of every draw laid down first.
FilterSettings narrowed(store::Store& s)
{
    FilterSettings settings;
    analysis::LoadSettings(s.main(), settings);
    history::RebuildDistribution(s, settings.marks);
    for (const int n : {3, 17, 29})
        settings.marks.number[n].option = MarkExclude;
    for (const int b : {2, 9})
        settings.marks.number[33 + b].option = MarkExclude;
    return settings;
}

} // namespace

// The draws counted side by side come out in the order asked, each as a
// replay of that period alone works it out: its draw, its settings with the
// zone slots of the period, its window, its count.
TEST(RunBacktest, EachDrawIsThePeriodReplayedOnItsOwn)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    const FilterSettings base = narrowed(s);
    std::vector<int> periods = analysis::BacktestPeriods(s.main(), 9, 2400);
    periods.insert(periods.begin() + 3, 12); // not ascending: the order asked is kept
    periods.push_back(1);                    // an empty window

    std::vector<int> replayed;
    int lastDone = 0;
    const analysis::BacktestRun run = analysis::RunBacktest(
        s, periods, {},
        [&](int done, int total) {
            EXPECT_EQ(total, static_cast<int>(periods.size()));
            EXPECT_GE(done, lastDone);
            lastDone = done;
            return false;
        },
        base, [&](const BacktestDraw& d) { replayed.push_back(d.period); });
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    EXPECT_FALSE(run.stopped);
    EXPECT_EQ(replayed, periods);
    EXPECT_EQ(lastDone, static_cast<int>(periods.size()));
    ASSERT_EQ(run.draws.size(), periods.size());

    const analysis::PeriodSettings settings(s, base);
    int rejected = 0;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        const BacktestDraw& d = run.draws[i];
        ASSERT_EQ(d.period, periods[i]);
        HistoryWindow window;
        store::LoadHistoryWindow(s.main(), window, d.period);
        const FilterSettings forPeriod = settings.forPeriod(d.period);
        const SearchCount count = CountSearchTickets(forPeriod, window, d.draw);
        EXPECT_EQ(d.tickets, count.tickets) << d.period;
        EXPECT_EQ(d.prizes.cost, count.tickets * 2) << d.period;
        EXPECT_EQ(d.rejectedBy, RejectingTests(forPeriod, window, d.draw)) << d.period;
        EXPECT_TRUE(std::is_sorted(d.draw.begin() + 1, d.draw.begin() + 7)) << d.period;
        EXPECT_EQ(d.fullWindow, d.period > 10) << "ten complete draws before " << d.period;
        rejected += d.rejectedBy != 0;
    }
    EXPECT_GT(run.draws.front().tickets, 0);
    EXPECT_GT(rejected, 0);
    EXPECT_LT(rejected, static_cast<int>(periods.size()));
}

// A progress that asks to stop ends the run after the draws told so far,
// whichever draws the workers were counting.
TEST(RunBacktest, AStopKeepsTheDrawsToldSoFar)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    const std::vector<int> periods = analysis::BacktestPeriods(s.main(), 12, 2500);
    std::vector<int> replayed;
    const analysis::BacktestRun run = analysis::RunBacktest(
        s, periods, {}, [&](int done, int) { return done == 4; }, narrowed(s),
        [&](const BacktestDraw& d) { replayed.push_back(d.period); });
    ASSERT_TRUE(run.ok);
    EXPECT_TRUE(run.stopped);
    ASSERT_EQ(run.draws.size(), 4u);
    EXPECT_EQ(replayed, std::vector<int>(periods.begin(), periods.begin() + 4));

    // A stop asked before any draw is told leaves none.
    const analysis::BacktestRun none = analysis::RunBacktest(s, periods, {}, [](int, int) { return true; });
    ASSERT_TRUE(none.ok);
    EXPECT_TRUE(none.stopped);
    EXPECT_TRUE(none.draws.empty());

    // A period without a complete draw fails the run.
    const analysis::BacktestRun failed = analysis::RunBacktest(s, {periods[0], 999999}, {});
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.isEmpty());
}

// Changing the filter settings records the last complete draw; the draws
// after it are the only fair judges, and a backtest over earlier ones is told
// that they may have served to choose the settings.
TEST(SettingsChange, AChangeRecordsTheLastDrawAndOnlyLaterDrawsJudgeFairly)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    const int last = analysis::LastCompletePeriod(s.main());
    EXPECT_EQ(analysis::SettingsChangedAfter(s.main()), last) << "the shipped settings came with the shipped draws";
    const auto recordAt = [&](int period) {
        Sql(s.main(), QStringLiteral("UPDATE 程序设置 SET 值=? WHERE 名称=?"),
            {QString::number(period), store::SettingSettingsChangedAfter});
    };

    FilterSettings settings;
    analysis::LoadSettings(s.main(), settings);
    recordAt(last - 3);
    analysis::SaveSettings(s.main(), settings);
    EXPECT_EQ(analysis::SettingsChangedAfter(s.main()), last - 3) << "saved unchanged: nothing to record";
    EXPECT_EQ(analysis::BacktestPeriodsAfter(s.main(), last - 3), (std::vector<int>{last - 2, last - 1, last}));

    // Judged on the three draws after the change: none may have chosen them.
    const analysis::BacktestRun fair = analysis::RunBacktest(s, analysis::BacktestPeriodsAfter(s.main(), last - 3), {});
    ASSERT_TRUE(fair.ok);
    EXPECT_EQ(DrawsToJudge(fair.draws, 0, analysis::SettingsChangedAfter(s.main())).seen, 0);

    // A slot switched, then a mark: each change is recorded, and the same
    // draws judged again are flagged.
    settings.params.kind[KindSum].slot[3].selected = !settings.params.kind[KindSum].slot[3].selected;
    analysis::SaveSettings(s.main(), settings);
    EXPECT_EQ(analysis::SettingsChangedAfter(s.main()), last);
    EXPECT_TRUE(analysis::BacktestPeriodsAfter(s.main(), last).empty());
    EXPECT_EQ(DrawsToJudge(fair.draws, 0, analysis::SettingsChangedAfter(s.main())).seen, 3);
    recordAt(last - 3);
    settings.marks.number[5].option = MarkExclude;
    analysis::SaveSettings(s.main(), settings);
    EXPECT_EQ(analysis::SettingsChangedAfter(s.main()), last);
}
