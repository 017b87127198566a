/*
 * Checks the log reduction on four hand-written tickets. ShrinkLog rewrites the 缩水标记 of every row
 * of one 总期数 from a level and a set of filters: 1 means kept and -1 means removed. It reports the
 * row count and the removed share as fraction. DeleteRemovedAndRenumber then deletes that period's
 * -1 rows and renumbers the 序号 of the rest. Each test writes rows straight into 日志表, runs
 * ShrinkLog and reads the marks back in ID order.
 */
#include "TestSupport.h"

#include "analysis/Settings.h"
#include "log/LogShrink.h"
#include "log/LogTable.h"

#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

namespace {
// The four tickets of the reduction example, written in this order.
void writeExample(const QSqlDatabase& db, int period)
{
    // Clearing first lets every case of the loop start from the same four rows. The seeded marks
    // -1, -1, NULL and 0 make any result that kept them fail.
    Sql(db, QStringLiteral("DELETE FROM 日志表"));
    Sql(db, QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球,缩水标记) VALUES "
                           "(11,1,?,1,2,3,4,5,6,7,-1),(12,2,?,1,2,3,4,5,7,7,-1),"
                           "(13,3,?,1,2,3,4,5,8,9,NULL),(14,4,?,10,11,12,13,14,15,7,0)"),
        {period, period, period, period});
}

// Marks come back ordered by ID, which is also the written order here. A NULL mark would read as
// 0.
std::vector<int> marks(const QSqlDatabase& db, int period)
{
    std::vector<int> v;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT 缩水标记 FROM 日志表 WHERE 总期数=? ORDER BY ID"));
    q.addBindValue(period);
    q.exec();
    while (q.next())
        v.push_back(q.value(0).toInt());
    return v;
}

CompressFilters none()
{
    return CompressFilters{};
}
} // namespace

TEST(ShrinkLog, GreedyReductionMarksEveryRowOfThePeriod)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    FilterSettings settings;
    analysis::LoadSettings(s.main(), settings);
    struct Case {
        int level;
        float fraction;
        std::vector<int> marks;
    };
    // fraction is removed rows over all rows. At level 6 one row of four is -1, giving 0.25. At
    // levels 5 and 4 rows 12 and 13 go, giving 0.5. Level 0 removes none. Row 11, written first,
    // and row 14, which shares no number with the others, stay at every level.
    for (const Case& c : {Case{6, 0.25f, {1, -1, 1, 1}}, Case{5, 0.5f, {1, -1, -1, 1}}, Case{4, 0.5f, {1, -1, -1, 1}},
                          Case{0, 0.0f, {1, 1, 1, 1}}}) {
        writeExample(s.main(), 3494);
        const auto run = log::ShrinkLog(s, 3494, c.level, none(), settings);
        ASSERT_TRUE(run.ok) << run.error.toStdString();
        EXPECT_EQ(run.rows, 4);
        EXPECT_FLOAT_EQ(run.fraction, c.fraction) << "level " << c.level;
        EXPECT_EQ(marks(s.main(), 3494), c.marks) << "level " << c.level << ": earlier marks are ignored";
    }
    // A period with no rows still succeeds and reports 0 rows and a fraction of 0.
    const auto empty = log::ShrinkLog(s, 3000, 6, none(), settings);
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(empty.rows, 0);
    EXPECT_EQ(empty.fraction, 0.0f);
}

TEST(ShrinkLog, FiltersRemovingEverythingGiveExactlyOne)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    FilterSettings settings; // no zone enabled: the zone filter fails every ticket
    writeExample(s.main(), 3494);
    CompressFilters zonesOnly{};
    zonesOnly[FilterZones] = true;
    // Every ticket fails the zone filter, so all four are -1 and the fraction is exactly 1.
    const auto run = log::ShrinkLog(s, 3494, 6, zonesOnly, settings);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.fraction, 1.0f);
    EXPECT_EQ(marks(s.main(), 3494), (std::vector<int>{-1, -1, -1, -1}));
}

TEST(ShrinkLog, HistoryFilterOnlyCountsEarlierDraws)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    FilterSettings settings;
    analysis::LoadSettings(s.main(), settings);
    // 2026095 (总期数 3492) is 04 06 14 21 22 33 + 16; 2026096 (3493) is 01 04 16 22 26 31 + 04.
    Sql(s.main(), QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球) VALUES "
                                 "(1,1,3493,4,6,14,21,22,33,16),(2,2,3493,1,4,16,22,26,31,4),"
                                 "(3,3,3493,4,6,14,21,22,33,15)"));
    CompressFilters historyOnly{};
    historyOnly[FilterHistory] = true;
    // Level 0 removes nothing by itself, so only the history filter decides. Row 1 repeats the
    // whole 3492 draw and goes. Row 2 repeats 3493's own draw and stays. Row 3 has 3492's reds
    // with another blue and stays.
    const auto run = log::ShrinkLog(s, 3493, 0, historyOnly, settings);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(marks(s.main(), 3493), (std::vector<int>{-1, 1, 1}));
}

TEST(DeleteRemovedAndRenumber, SurvivorsNumberedInWrittenOrder)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    FilterSettings settings;
    analysis::LoadSettings(s.main(), settings);
    writeExample(s.main(), 3494);
    Sql(s.main(), QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球) VALUES "
                                 "(20,9,3000,1,2,3,4,5,6,7)"));
    // Level 5 marks rows 12 and 13 with -1, and both are deleted. Rows 11 and 14 become 序号 1 and
    // 2, while row 20 of period 3000 keeps its 序号 9.
    ASSERT_TRUE(log::ShrinkLog(s, 3494, 5, none(), settings).ok);
    EXPECT_EQ(log::DeleteRemovedAndRenumber(s, 3494), 2);
    QSqlQuery q(QStringLiteral("SELECT ID, 序号 FROM 日志表 ORDER BY ID"), s.main());
    std::vector<std::pair<int, int>> rows;
    while (q.next())
        rows.emplace_back(q.value(0).toInt(), q.value(1).toInt());
    EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{{11, 1}, {14, 2}, {20, 9}}));
}
