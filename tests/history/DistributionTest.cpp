/*
 * Tests the 号码分布 table that history::RebuildDistribution builds in the second database from 历史记录
 * in the main one. The rebuild writes one row per complete draw, followed by the 本期 row
 * (must/exclude marks) and the 区间 row (zone letters). Other tests cover the column list, view
 * query and caption lookup, and special-row edits that update marks and zone flags. They also
 * cover WriteSpecialCell and recovery when the table lags the history. That recovery includes a
 * failed rebuild whose problem text is kept in the main database until a later rebuild succeeds.
 */
#include "TestSupport.h"

#include "history/Distribution.h"
#include "history/DrawWriter.h"
#include "store/NumberMarksTable.h"
#include "store/Sql.h"
#include "store/Store.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

namespace {
NumberMarks standardMarks(store::Store& s)
{
    return store::LoadNumberMarks(s.main());
}
} // namespace

TEST(RebuildDistribution, OneRowPerCompleteDrawThenTheSpecialRows)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    // Draw 5 gets known numbers so the test can check which cells the rebuild fills.
    Sql(s.main(), QStringLiteral("UPDATE 历史记录 SET 红球A=3, 红球B=9, 红球C=14, 红球D=20, 红球E=27, 红球F=33, 蓝球=7 "
                                 "WHERE 总期数=5"));
    // Draw 6 is marked incomplete, so it must get no distribution row.
    Sql(s.main(), QStringLiteral("UPDATE 历史记录 SET 已完成='N' WHERE 总期数=6"));
    NumberMarks marks = standardMarks(s);
    marks.number[7].option = MarkMust;
    marks.number[40].option = MarkExclude;
    history::RebuildDistribution(s, marks);

    const QSqlDatabase db = s.second();
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 号码分布")), 3492 + 2);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 号码分布 WHERE 总期数='6'")), 0) << "incomplete draw";
    QSqlQuery row(QStringLiteral("SELECT * FROM 号码分布 WHERE 总期数='5'"), db);
    ASSERT_TRUE(row.next());
    int filled = 0;
    // Columns 1..49 are number positions (1..33 reds, 34..49 blues), so a draw fills exactly
    // seven: six reds and one blue.
    for (int p = 1; p <= 49; ++p) {
        if (!row.isNull(p))
            ++filled;
    }
    EXPECT_EQ(filled, 7);
    for (int red : {3, 9, 14, 20, 27, 33})
        EXPECT_EQ(row.value(red).toString(), QString::number(red));
    // Blue 7 sits at position 33 + 7 = 40.
    EXPECT_EQ(row.value(33 + 7).toString(), QStringLiteral("7"));
    EXPECT_EQ(row.value(QStringLiteral("ID")).toInt(), 5);

    // Descending ID puts 区间 first, then 本期. In 区间, N07 and N12 show the standard letters A and B.
    // In 本期, N07 shows √ from MarkMust, and N07B shows × because number 40 is blue 7 and was set
    // to MarkExclude.
    QSqlQuery special(QStringLiteral("SELECT 总期数, N07, N07B, N12 FROM 号码分布 ORDER BY ID DESC LIMIT 2"), db);
    ASSERT_TRUE(special.next());
    EXPECT_EQ(special.value(0).toString(), QStringLiteral("区间"));
    EXPECT_EQ(special.value(1).toString(), QStringLiteral("A"));
    EXPECT_EQ(special.value(3).toString(), QStringLiteral("B"));
    ASSERT_TRUE(special.next());
    EXPECT_EQ(special.value(0).toString(), QStringLiteral("本期"));
    EXPECT_EQ(special.value(1).toString(), QStringLiteral("√"));
    EXPECT_EQ(special.value(2).toString(), QStringLiteral("×"));

    Sql(s.main(), QStringLiteral("DELETE FROM 历史记录"));
    history::RebuildDistribution(s, marks);
    // With no draws, only the two special rows remain.
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 号码分布")), 2) << "empty history: special rows only";
}

TEST(DistributionView, ColumnsQueriesAndCaptions)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    NumberMarks marks = standardMarks(s);
    history::RebuildDistribution(s, marks);
    const ColumnOrder order = ZoneColumnOrder(marks);

    const QString list = history::DistributionColumnList(order);
    EXPECT_TRUE(list.startsWith(QStringLiteral("总期数 AS 总期数 , N01 AS \"01\" , N02 AS \"02\"")));
    EXPECT_TRUE(list.endsWith(QStringLiteral("N16B AS \"16B\" ")));

    QSqlQuery view(s.second());
    ASSERT_TRUE(view.prepare(history::DistributionViewQuery(order)));
    // Bound value 300 yields draws 1..299 followed by 本期 and 区间, as the checks below expect.
    view.addBindValue(300);
    ASSERT_TRUE(view.exec());
    QStringList keys;
    while (view.next())
        keys << view.value(0).toString();
    ASSERT_EQ(keys.size(), 299 + 2);
    EXPECT_EQ(keys.front(), QStringLiteral("1"));
    EXPECT_EQ(keys[298], QStringLiteral("299"));
    EXPECT_EQ(keys.mid(299), (QStringList{QStringLiteral("本期"), QStringLiteral("区间")}));
    // Field 0 is 总期数 and fields 1..33 are reds, so field 34 is the first blue, 01B.
    EXPECT_EQ(view.record().fieldName(34), QStringLiteral("01B"));

    QSqlQuery zones(history::ZoneLetterQuery(order), s.second());
    ASSERT_TRUE(zones.next());
    EXPECT_EQ(zones.value(1).toString(), QStringLiteral("A"));
    EXPECT_EQ(zones.value(49).toString(), QStringLiteral("D"));

    // Captions outside the numbers, such as 34, 17B or 总期数, map to position 0.
    const std::pair<const char*, int> captions[] = {{"01", 1}, {"33", 33}, {"01B", 34}, {"16B", 49}, {"34", 0},
                                                    {"17B", 0}, {"总期数", 0}};
    for (auto [caption, position] : captions)
        EXPECT_EQ(history::PositionOfCaption(QString::fromUtf8(caption)), position) << caption;
}

TEST(SpecialRowEdit, MarksAndZoneFlagsFollowTheCells)
{
    NumberMarks marks;
    ZoneSettings zones;
    marks.number[5].zone = U'E';
    // Letter E is the fifth, so zone 5 becomes enabled; J below maps to zone 10 in the same way.
    RecomputeZoneEnabled(marks, zones);
    ASSERT_TRUE(zones.zone[5].enabled);

    // The 本期 header with a trailing space is still recognised; this edit returns false, while the
    // 区间 edits below return true.
    EXPECT_FALSE(history::ApplySpecialRowEdit(QStringLiteral("本期 "), QStringLiteral("07"), QStringLiteral("×"),
                                              marks, zones));
    EXPECT_EQ(marks.number[7].option, MarkExclude);

    EXPECT_TRUE(history::ApplySpecialRowEdit(QStringLiteral("区间"), QStringLiteral("02B"), QStringLiteral("J"),
                                             marks, zones));
    // 02B is blue 2, position 33 + 2 = 35.
    EXPECT_EQ(marks.number[35].zone, U'J');
    EXPECT_TRUE(zones.zone[10].enabled);

    // Moving the zone's last number elsewhere switches the zone off.
    EXPECT_TRUE(history::ApplySpecialRowEdit(QStringLiteral("区间"), QStringLiteral("05"), QStringLiteral("x"),
                                             marks, zones));
    EXPECT_FALSE(zones.zone[5].enabled);
    // An empty cell sets the zone to a space, and zone J loses its only number.
    EXPECT_TRUE(history::ApplySpecialRowEdit(QStringLiteral("区间"), QStringLiteral("02B"), QString(), marks, zones));
    EXPECT_EQ(marks.number[35].zone, U' ');
    EXPECT_FALSE(zones.zone[10].enabled);
}

TEST(SpecialRowEdit, WritesTheCellOfTheRightRow)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    history::RebuildDistribution(s, standardMarks(s));
    history::WriteSpecialCell(s.second(), QStringLiteral("区间"), 35, QStringLiteral("J"));
    history::WriteSpecialCell(s.second(), QStringLiteral("本期"), 35, QStringLiteral("√"));
    // Ordered by ID, the 本期 row comes before the 区间 row.
    QSqlQuery q(QStringLiteral("SELECT 总期数, N02B FROM 号码分布 WHERE ID >= 629144 ORDER BY ID"), s.second());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("√"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("J"));
}

TEST(RebuildDistribution, ATableLeftBehindTheHistoryIsMarkedAndCaughtUpAtTheNextOpen)
{
    ScratchStore scratch;
    const auto distributionRows = [](store::Store& s) {
        return Count(s.second(), QStringLiteral("SELECT COUNT(*) FROM 号码分布 WHERE 已完成='Y'"));
    };
    {
        store::Store& s = scratch.open();
        history::RebuildDistribution(s, standardMarks(s));
        ASSERT_FALSE(s.distributionLagsBehind());
        // Draws written, then the program is stopped before the rebuild.
        Sql(s.main(), QStringLiteral("DELETE FROM 历史记录 WHERE 总期数>3490"));
        history::RebuildDistribution(s, standardMarks(s));
        store::Transaction tx(s.main());
        history::DrawWriter writer(s.main());
        const std::int16_t numbers[7] = {1, 2, 3, 4, 5, 6, 7};
        writer.write(3491, 2026094, numbers);
        tx.commit();
    }
    {
        store::Store& s = scratch.open();
        EXPECT_TRUE(s.distributionLagsBehind()) << "a stop after the history's commit is caught";
        EXPECT_EQ(distributionRows(s), 3490);
        // The rebuild fails (here: the table refuses rows, as a full disk would).
        Sql(s.second(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON 号码分布 "
                                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        const QString problem = history::RebuildDistributionAfterImport(s);
        EXPECT_TRUE(problem.contains(QStringLiteral("号码分布表没有按新的开奖历史重建（磁盘已满")))
            << problem.toStdString();
        // The problem text is stored in the main database, so it outlives this open.
        EXPECT_EQ(history::DistributionRebuildProblem(s.main()), problem);
        // The failed rebuild leaves the table's earlier rows in place.
        EXPECT_EQ(distributionRows(s), 3490) << "the table as it was";
        Sql(s.second(), QStringLiteral("DROP TRIGGER refuse"));
    }
    {
        store::Store& s = scratch.open();
        ASSERT_TRUE(s.distributionLagsBehind());
        // A successful rebuild returns an empty problem, brings in draw 3491 and clears the stored
        // text.
        EXPECT_EQ(history::RebuildDistributionAfterImport(s), QString());
        EXPECT_EQ(distributionRows(s), 3491);
        EXPECT_EQ(history::DistributionRebuildProblem(s.main()), QString());
    }
    // After the successful rebuild, a fresh open no longer reports a lag.
    EXPECT_FALSE(scratch.open().distributionLagsBehind());
}
