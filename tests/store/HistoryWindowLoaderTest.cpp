/*
 * Checks LoadHistoryWindow, which fills rows 1 upward of a HistoryWindow with the history draws
 * whose 总期数 is below the given period, newest first. It returns how many draws it loaded and
 * leaves row 0, and any row past that count, as they were.
 */
#include "TestSupport.h"

#include "store/HistoryWindowLoader.h"

#include <QVariant>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

namespace {
// History rows 290 … 299 (reds period % 33 + k, blue = period % 16 + 1), minus the gaps.
void fillHistory(const QSqlDatabase& db, std::initializer_list<int> gaps, bool emptyBlueAt295 = false)
{
    Sql(db, QStringLiteral("DELETE FROM 历史记录"));
    for (int p = 290; p <= 299; ++p) {
        if (std::find(gaps.begin(), gaps.end(), p) != gaps.end())
            continue;
        const QVariant blue = (emptyBlueAt295 && p == 295) ? QVariant() : QVariant(p % 16 + 1);
        // Red A is p − 280, so column 1 names the period. For example, row 1 of a load below 300
        // reads 19 for draw 299.
        Sql(db, QStringLiteral("INSERT INTO 历史记录 (总期数, 期数, 红球A, 红球B, 红球C, 红球D, 红球E, 红球F, 蓝球, 已完成) "
                               "VALUES (?, ?, ?, 2, 3, 4, 5, 6, ?, 'N')"),
            {p, 2008000 + p, p - 280, blue});
    }
}
} // namespace

TEST(LoadHistoryWindow, SelectsByPeriodValueNewestFirst)
{
    ScratchStore scratch;
    const QSqlDatabase db = scratch.open().main();

    fillHistory(db, {290});
    HistoryWindow w;
    w.at(10, 1) = 77;
    w.at(0, 1) = 55;
    EXPECT_EQ(store::LoadHistoryWindow(db, w, 300), 9);
    EXPECT_EQ(w.at(1, 1), 299 - 280);
    EXPECT_EQ(w.at(9, 1), 291 - 280);
    EXPECT_EQ(w.at(10, 1), 77) << "row 10 keeps its contents";
    EXPECT_EQ(w.at(0, 1), 55) << "row 0 is never touched";
    EXPECT_EQ(w.at(1, 7), 299 % 16 + 1);

    // With 295 missing, rows stay packed by position: rows 1 to 4 hold 299 to 296, so row 5 holds
    // 294.
    fillHistory(db, {295}, false);
    EXPECT_EQ(store::LoadHistoryWindow(db, w, 300), 9);
    EXPECT_EQ(w.at(5, 1), 294 - 280) << "a gap shifts the rows: row 5 is period 294";

    fillHistory(db, {}, true);
    EXPECT_EQ(store::LoadHistoryWindow(db, w, 300), 10);
    EXPECT_EQ(w.at(5, 7), 0) << "an empty blue loads as 0";
    EXPECT_EQ(w.at(10, 1), 290 - 280);

    HistoryWindow untouched;
    untouched.at(3, 3) = 9;
    EXPECT_EQ(store::LoadHistoryWindow(db, untouched, 290), 0);
    EXPECT_EQ(untouched.at(3, 3), 9);
    // Below 291 only draw 290 exists, so one row loads and row 1, column 1 reads 290 − 280 = 10.
    EXPECT_EQ(store::LoadHistoryWindow(db, untouched, 291), 1) << "rows at or above P never load";
    EXPECT_EQ(untouched.at(1, 1), 10);
}

TEST(LoadHistoryWindow, LaterLoadReplacesEveryRow)
{
    ScratchStore scratch;
    const QSqlDatabase db = scratch.open().main();
    HistoryWindow w;
    // The scratch store's own history gives ten rows for both loads. Matching a fresh window shows
    // that nothing from the load below 320 survives.
    ASSERT_EQ(store::LoadHistoryWindow(db, w, 320), 10);
    ASSERT_EQ(store::LoadHistoryWindow(db, w, 300), 10);
    HistoryWindow fresh;
    store::LoadHistoryWindow(db, fresh, 300);
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 7; ++c)
            EXPECT_EQ(w.at(r, c), fresh.at(r, c));
}
