/*
 * Tests writing tickets into 日志表, both by combining chosen numbers and by a filtered search, and
 * the table's view queries. RunCombine runs check how ID and 序号 continue when a period's old rows
 * are kept or deleted. RunSearch runs check a stop callback and the row limit, and that stopped or
 * limited runs leave exactly what they report. The LogTable test checks view order, mark
 * filtering, deletion and the size warning.
 */
#include "TestSupport.h"

#include "analysis/Settings.h"
#include "log/LogGeneration.h"
#include "log/LogTable.h"

#include <QVariant>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

namespace {
// Each set bit n marks number n. The bankers mask is separate from the reds mask.
NumberSelection selection(std::initializer_list<int> reds, std::initializer_list<int> blues,
                          std::initializer_list<int> bankers = {})
{
    NumberSelection s;
    for (int n : reds)
        s.reds |= std::uint64_t{1} << n;
    for (int n : bankers)
        s.bankers |= std::uint64_t{1} << n;
    for (int n : blues)
        s.blues |= std::uint32_t{1} << n;
    return s;
}
} // namespace

TEST(RunCombine, IdsAndSerialsContinueExistingRowsKeptOrDeleted)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    const QSqlDatabase db = s.main();

    // Bankers 3 and 5 are in every ticket, so each red set draws its other four reds from the
    // remaining five.
    auto run = log::RunCombine(s, 3494, selection({1, 2, 3, 4, 5, 6, 7}, {1, 2}, {3, 5}), log::ExistingRows::Delete);
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    EXPECT_EQ(run.written, 10) << "C(5,4) red sets × 2 blues";
    EXPECT_EQ(Count(db, QStringLiteral("SELECT MIN(ID) FROM 日志表")), 1) << "an empty log starts at ID 1";

    // Six reds and one blue make one ticket. It gets ID 11, after the first run's IDs 1–10.
    run = log::RunCombine(s, 3000, selection({10, 11, 12, 13, 14, 15}, {9}), log::ExistingRows::Delete);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT ID FROM 日志表 WHERE 总期数=3000")), 11);

    // With Keep, 3494's ten rows stay. The new ticket gets ID 12 and 序号 11, and periodRows counts
    // old and new together.
    run = log::RunCombine(s, 3494, selection({1, 2, 3, 4, 5, 6}, {16}), log::ExistingRows::Keep);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.periodRows, 11);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT ID FROM 日志表 WHERE 总期数=3494 AND 蓝球=16")), 12);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT 序号 FROM 日志表 WHERE 总期数=3494 AND 蓝球=16")), 11)
        << "the kept rows' 序号 1–10 are followed, never repeated";
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(DISTINCT 序号) FROM 日志表 WHERE 总期数=3494")), 11);

    // Seven reds and one blue give C(7,6) = 7 tickets. The largest ID was 12, so the new rows
    // start at 13.
    run = log::RunCombine(s, 3494, selection({20, 21, 22, 23, 24, 25, 26}, {1}), log::ExistingRows::Delete);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.periodRows, 7);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT MIN(ID) FROM 日志表 WHERE 总期数=3494")), 13)
        << "a selected-numbers run reads the ID base before deleting the old rows";
    EXPECT_EQ(log::PeriodLogRowCount(db, 3000), 1) << "other periods untouched";
    // The view sorts the new rows first, and that row's first front is 20.
    EXPECT_TRUE(log::LoadLogRows(db, 3494, 0).front().numbers[1] == 20);
}

TEST(RunSearch, StoppedRunKeepsWhatItWrote)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    FilterSettings settings;
    analysis::LoadSettings(s.main(), settings);
    for (int z = 1; z <= ZoneCount; ++z)
        for (int slot = 1; slot <= 10; ++slot)
            settings.zones.zone[z].slot[slot] = {true, 0, 7};
    // Only sums 86..92, spans 29..30 and blue 01: tickets spread thinly over the whole walk.
    for (int slot = 1; slot <= SlotCount; ++slot) {
        settings.params.kind[KindSum].slot[slot].selected = slot == 12;
        settings.params.kind[KindSpan].slot[slot].selected = slot == 2;
        settings.params.kind[KindBlue].slot[slot].selected = slot == 16;
    }
    HistoryWindow window;
    // A full run first gives the count that the stopped run must fall short of.
    const auto full = log::RunSearch(s, 3494, settings, window, log::ExistingRows::Delete);
    ASSERT_TRUE(full.ok);
    ASSERT_EQ(full.outcome, SearchOutcome::Completed);
    // The progress callback asks the run to stop as soon as anything has been written.
    const auto run = log::RunSearch(s, 3494, settings, window, log::ExistingRows::Delete,
                                    [&](const GenerationProgress& p) { return p.written > 0; });
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    EXPECT_EQ(run.outcome, SearchOutcome::Stopped);
    EXPECT_GT(run.written, 0);
    EXPECT_LT(run.written, full.written);
    // What was written before the stop stays in the table, matching the reported count.
    EXPECT_EQ(log::PeriodLogRowCount(s.main(), 3494), run.written);
    EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT MIN(ID) FROM 日志表")), 1)
        << "a search reads the ID base after deleting the period's old rows";
    EXPECT_EQ(window.at(1, 1), 1) << "the window holds the draws before the period (2026096: 01 04 16 22 26 31)";
}

TEST(RunSearch, LimitEndsTheRunJustAboveFiftyThousand)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    FilterSettings settings;
    analysis::LoadSettings(s.main(), settings);
    for (int z = 1; z <= ZoneCount; ++z)
        for (int slot = 1; slot <= 10; ++slot)
            settings.zones.zone[z].slot[slot] = {true, 0, 7};
    HistoryWindow window;
    // With the sum, span and blue kinds left as loaded, the search runs until the limit ends it.
    const auto run = log::RunSearch(s, 3494, settings, window, log::ExistingRows::Delete);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.outcome, SearchOutcome::LimitReached);
    EXPECT_GT(run.shownCount, 50000);
    // Every shown ticket is written, none beyond the limit.
    EXPECT_EQ(run.written, run.shownCount);
    EXPECT_EQ(log::PeriodLogRowCount(s.main(), 3494), run.written);
}

TEST(LogTable, ViewQueriesDeletionAndSizeWarning)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    const QSqlDatabase db = s.main();
    // Period 10's rows carry hits and 缩水标记 1, -1 and 1. Period 9's row is unscored.
    Sql(db, QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球,红球中,蓝球中,缩水标记) VALUES "
                           "(1,1,10,1,2,3,4,5,6,7,2,0,1),(2,2,10,1,2,3,4,5,7,7,5,0,-1),(3,3,10,1,2,3,4,5,8,7,5,1,1),"
                           "(4,1,9,1,2,3,4,5,9,7,NULL,NULL,NULL)"));
    auto ids = [&](int period, int mark) {
        std::vector<int> v;
        for (const log::LogRow& r : log::LoadLogRows(db, period, mark))
            v.push_back(r.id);
        return v;
    };
    EXPECT_EQ(ids(10, 0), (std::vector<int>{3, 2, 1})) << "best red hits first, then blue hit";
    // Mark 1 keeps only the rows whose 缩水标记 is 1: IDs 3 and 1.
    EXPECT_EQ(ids(10, 1), (std::vector<int>{3, 1}));
    // Period 0 selects every period.
    EXPECT_EQ(ids(0, 0), (std::vector<int>{4, 3, 2, 1})) << "every period, in period order";
    EXPECT_EQ(ids(0, 1), (std::vector<int>{3, 1}));
    EXPECT_FALSE(log::LoadLogRows(db, 9, 0).front().redHits.has_value());

    // LogIdBase is the largest ID, 4 here, and 0 once the table is empty.
    EXPECT_EQ(log::LogIdBase(db), 4);
    // The period is passed as text, and AllPeriodsTag deletes every row.
    log::DeleteShownLogRows(db, QStringLiteral("10"));
    EXPECT_EQ(log::LogRowCount(db), 1);
    log::DeleteShownLogRows(db, log::AllPeriodsTag);
    EXPECT_EQ(log::LogRowCount(db), 0);
    EXPECT_EQ(log::LogIdBase(db), 0);

    // A recursive CTE inserts 50000 rows in one statement.
    Sql(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<50000) "
                           "INSERT INTO 日志表 (ID,序号,总期数) SELECT i,i,1 FROM n"));
    EXPECT_FALSE(log::LogNeedsSizeWarning(db)) << "exactly 50000";
    Sql(db, QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数) VALUES (50001,1,2)"));
    // One row more than 50000 makes the warning due.
    EXPECT_TRUE(log::LogNeedsSizeWarning(db));
}
