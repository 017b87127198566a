// A draw typed into 大乐透's history: its ranges and repeats, its columns,
// its parameters measured on the fronts, its row of the distribution table.
#include "TestSupport.h"

#include "history/HistoryEntry.h"
#include "store/Store.h"

#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;
using namespace cq::history;

TEST(DltHistoryEntry, CellsAreCheckedByTheGamesRanges)
{
    QTemporaryDir tmp;
    store::Store s(tmp.path() + QStringLiteral("/data"), DltGame());
    ASSERT_TRUE(s.open());
    HistoryRow row;
    row.cell[ColRedA] = 7;
    row.cell[ColRedA + 5] = 4; // the first back
    struct Case {
        int column;
        const char* text;
        bool accepted;
        const char* message;
    };
    const Case cases[] = {
        {ColRedA + 1, "35", true, ""},
        {ColRedA + 1, "36", false, "前区号码为：01-35 !!"},
        {ColRedA + 4, "7", false, "同一期的前区号码不能重复 !!"},
        {ColRedA + 5, "12", true, ""}, // the first back's own cell
        {ColRedA + 6, "13", false, "后区号码为：01-12 !!"},
        {ColRedA + 6, "4", false, "同一期的后区号码不能重复 !!"},
        {ColRedA + 6, "7", true, ""}, // a back may equal a front
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << ' ' << c.text);
        const CellVerdict v = ValidateHistoryCell(s.main(), c.column, QString::fromUtf8(c.text), &row, DltGame());
        EXPECT_EQ(v.accepted, c.accepted);
        EXPECT_EQ(v.message, QString::fromUtf8(c.message));
    }
}

TEST(DltHistoryEntry, ACompleteRowIsStoredMeasuredAndDistributed)
{
    QTemporaryDir tmp;
    store::Store s(tmp.path() + QStringLiteral("/data"), DltGame());
    ASSERT_TRUE(s.open());
    const int last = Count(s.main(), QStringLiteral("SELECT MAX(总期数) FROM 历史记录"));
    // The last draw typed again as the next one: the same fronts measured against one more draw.
    const std::vector<HistoryRow> rows = LoadHistoryRows(s.main(), DltGame());
    ASSERT_EQ(static_cast<int>(rows.size()), last);
    HistoryRow row;
    row.cell[ColPeriod] = last + 1;
    row.cell[ColLabel] = rows.back().read(ColLabel) + 1;
    for (int c = ColRedA; c < ColBlue; ++c)
        row.cell[c] = rows.back().cell[c];
    const EditOutcome outcome = CommitHistoryEdit(s, row, ColBlue, rows.back().read(ColBlue), last + 1);
    ASSERT_TRUE(outcome.stored) << outcome.storeError.toStdString();
    EXPECT_TRUE(outcome.distributionError.isEmpty()) << outcome.distributionError.toStdString();
    EXPECT_EQ(row.done, QStringLiteral("Y"));
    EXPECT_EQ(outcome.currentDraw, last + 2);

    const std::vector<HistoryRow> after = LoadHistoryRows(s.main(), DltGame());
    ASSERT_EQ(static_cast<int>(after.size()), last + 1);
    for (int c = ColRedA; c <= ColBlue; ++c)
        EXPECT_EQ(after.back().read(c), rows.back().read(c)) << c;
    EXPECT_EQ(after.back().read(ColMaHe), rows.back().read(ColMaHe)) << "码和 is the fronts' sum either way";
    EXPECT_EQ(after.back().read(ColMaHe + 3), 5) << "every front repeats the draw before (直落号码)";
    // Its row of the distribution table: each drawn front and back in its own column.
    EXPECT_EQ(Count(s.second(), QStringLiteral("SELECT COUNT(*) FROM 号码分布 WHERE CAST(总期数 AS INTEGER)=? "
                                               "AND CAST(N%1B AS INTEGER)=?")
                                    .arg(rows.back().read(ColBlue), 2, 10, QLatin1Char('0')),
                    {last + 1, rows.back().read(ColBlue)}),
              1);
}
