// The log view's index: the same rows in the same order as the view's
// statement, what it knows of all of them, and its pages read by ID.
#include "TestSupport.h"

#include "log/LogTable.h"
#include "log/LogViewIndex.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <random>

using namespace cq;
using namespace cq::test;

namespace {

// Keeps the order of the rows, so equal ID lists also mean equal ordering.
std::vector<std::int32_t> idsOf(const std::vector<log::LogRow>& rows)
{
    std::vector<std::int32_t> ids;
    for (const log::LogRow& r : rows)
        ids.push_back(r.id);
    return ids;
}

// A log whose rows were written out of order: periods, hits (NULL among
// them), marks and serials shuffled, IDs not in the view's order.
class LogViewIndexTest : public testing::Test {
protected:
    // The fixed seed 5 makes the 600 rows the same on every run. IDs fall from 100000 in steps of
    // 7, so ID order runs against write order. pick(0,3)==0 leaves about one hit in four NULL, and
    // pick(0,2)==0 leaves about one mark in three NULL.
    void SetUp() override
    {
        db = scratch.open().main();
        std::mt19937 rng(5);
        const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
        for (int i = 0; i < 600; ++i) {
            const int period = 3490 + pick(0, 3);
            const QVariant red = pick(0, 3) == 0 ? QVariant() : QVariant(pick(0, 6));
            const QVariant blue = pick(0, 3) == 0 ? QVariant() : QVariant(pick(0, 1));
            const QVariant mark = pick(0, 2) == 0 ? QVariant() : QVariant(pick(0, 1) ? 1 : -1);
            Sql(db, QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球,"
                                   "红球中,蓝球中,缩水标记) VALUES (?,?,?,1,2,3,4,5,6,7,?,?,?)"),
                {100000 - i * 7, pick(1, 90000), period, red, blue, mark});
        }
    }

    ScratchStore scratch;
    QSqlDatabase db;
};

TEST_F(LogViewIndexTest, ListsTheViewsRowsInItsOrderWithWhatItKnowsOfThemAll)
{
    // Periods run from 3490 to 3493 only. Period 4000 therefore has no rows and checks what the
    // index reports for an empty view: zeros and no checked row.
    const struct {
        int period;
        int mark;
    } views[] = {{0, 0}, {3491, 0}, {3492, 1}, {0, 1}, {4000, 0}};
    for (const auto& v : views) {
        SCOPED_TRACE(testing::Message() << v.period << "/" << v.mark);
        const std::vector<log::LogRow> rows = log::LoadLogRows(db, v.period, v.mark);
        const std::optional<log::LogViewIndex> index = log::IndexLogView(db, v.period, v.mark);
        ASSERT_TRUE(index.has_value());
        EXPECT_EQ(index->ids, idsOf(rows));

        // The expected summary is recomputed from LoadLogRows. It holds the largest 序号, the
        // largest period, and a count per red-hit and blue-hit pair taken only from rows where
        // both hits are set.
        std::int32_t serial = 0, period = 0;
        bool checked = false;
        HitCounts hits{};
        for (const log::LogRow& r : rows) {
            serial = std::max(serial, r.serial);
            period = std::max(period, r.period);
            if (r.redHits && r.blueHit) {
                checked = true;
                ++hits[static_cast<std::size_t>(*r.redHits)][static_cast<std::size_t>(*r.blueHit)];
            }
        }
        EXPECT_EQ(index->largestSerial, serial);
        EXPECT_EQ(index->largestPeriod, period);
        EXPECT_EQ(index->anyChecked, checked);
        EXPECT_EQ(index->hits[0], hits);
    }
}

TEST_F(LogViewIndexTest, PagesAreReadByIdInTheOrderAskedWithoutTheRowsGone)
{
    const std::vector<log::LogRow> rows = log::LoadLogRows(db, 0, 0);
    std::vector<std::int32_t> ids = idsOf(rows);
    // More IDs than one statement binds.
    const std::vector<log::LogRow> page = log::LoadLogRowsById(db, ids);
    // Reading all of the view's IDs at once must return every row, in the same order and with
    // every field equal.
    ASSERT_EQ(page.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(page[i].id, rows[i].id);
        EXPECT_EQ(page[i].serial, rows[i].serial);
        EXPECT_EQ(page[i].period, rows[i].period);
        EXPECT_EQ(page[i].numbers, rows[i].numbers);
        EXPECT_EQ(page[i].redHits, rows[i].redHits);
        EXPECT_EQ(page[i].blueHit, rows[i].blueHit);
        EXPECT_EQ(page[i].mark, rows[i].mark);
    }

    Sql(db, QStringLiteral("DELETE FROM 日志表 WHERE ID=?"), {ids[3]});
    // ids[3] was just deleted, and 7 is below every fixture ID (the smallest is 100000 − 7·599 =
    // 95807). So only ids[5] and ids[1] come back, in the order asked.
    const std::vector<std::int32_t> asked = {ids[5], ids[3], ids[1], 7};
    EXPECT_EQ(idsOf(log::LoadLogRowsById(db, asked)), (std::vector<std::int32_t>{ids[5], ids[1]}));
}

TEST_F(LogViewIndexTest, AStopEndsTheReadingWithoutAnIndex)
{
    int looks = 0;
    // The stop callback says stop the first time it is asked. The index is then absent, and looks
    // shows that the callback was consulted.
    EXPECT_FALSE(log::IndexLogView(db, 0, 0, [&] { return ++looks > 0; }).has_value());
    EXPECT_GT(looks, 0);
}

} // namespace
