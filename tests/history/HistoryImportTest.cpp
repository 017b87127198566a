#include "TestSupport.h"

#include "history/HistoryImport.h"

#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

namespace {
// Replaces the history with complete draws labelled year001 … year<last>,
// numbered from firstPeriod, with synthetic numbers.
void storeYear(const QSqlDatabase& db, int year, int last, int firstPeriod, unsigned seed = 7)
{
    int period = firstPeriod;
    for (const TextDraw& d : SyntheticYear(year, 1, last, seed)) {
        Sql(db, QStringLiteral("INSERT INTO 历史记录 (总期数, 期数, 红球A, 红球B, 红球C, 红球D, 红球E, 红球F, 蓝球, 已完成) "
                               "VALUES (?,?,?,?,?,?,?,?,?,'Y')"),
            {period++, d.label, d.numbers[0], d.numbers[1], d.numbers[2], d.numbers[3], d.numbers[4], d.numbers[5],
             d.numbers[6]});
    }
}

std::map<int, int> periodsByLabel(const QSqlDatabase& db)
{
    std::map<int, int> m;
    QSqlQuery q(QStringLiteral("SELECT 期数, 总期数 FROM 历史记录"), db);
    while (q.next())
        m[q.value(0).toInt()] = q.value(1).toInt();
    return m;
}

struct History {
    ScratchStore scratch;
    store::Store& store = scratch.open();
    QSqlDatabase db = store.main();
    History() { Sql(db, QStringLiteral("DELETE FROM 历史记录")); }
};
} // namespace

TEST(ImportHistoryText, ReimportsTheLastTenOfTheStoredYearAndContinues)
{
    History h;
    // Stored history ends at 2008150 = 总期数 1200.
    storeYear(h.db, 2008, 150, 1051);
    auto file = SyntheticYear(2008, 1, 153, 99);
    const auto next = SyntheticYear(2009, 1, 4, 5);
    file.insert(file.end(), next.begin(), next.end());

    const auto result = history::ImportHistoryText(h.store, MirrorText(file));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.stored, 13 + 4);
    const auto periods = periodsByLabel(h.db);
    EXPECT_EQ(periods.at(2008140), 1190);
    EXPECT_EQ(periods.at(2008141), 1191);
    EXPECT_EQ(periods.at(2008153), 1203);
    EXPECT_EQ(periods.at(2009001), 1204);
    EXPECT_EQ(periods.at(2009004), 1207);
    // The re-imported draws carry the file's numbers.
    EXPECT_EQ(Count(h.db, QStringLiteral("SELECT 红球A FROM 历史记录 WHERE 期数=2008141")), file[140].numbers[0]);
}

TEST(ImportHistoryText, StartsTheRunAtTheYearsFirstDraw)
{
    History h;
    storeYear(h.db, 2008, 3, 1051);
    const auto result = history::ImportHistoryText(h.store, MirrorText(SyntheticYear(2008, 1, 153, 99)));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.stored, 153);
    EXPECT_EQ(periodsByLabel(h.db).at(2008153), 1051 + 152);
}

TEST(ImportHistoryText, SkipsMissingYearsAndNumbersOnFromTheLastPeriod)
{
    History h;
    storeYear(h.db, 2008, 150, 1051);
    const auto result = history::ImportHistoryText(h.store, MirrorText(SyntheticYear(2010, 1, 5, 3)));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.stored, 5);
    EXPECT_EQ(periodsByLabel(h.db).at(2010001), 1201);

    History h2; // a file that also holds 2009 starts with 2009001
    storeYear(h2.db, 2008, 150, 1051);
    auto file = SyntheticYear(2009, 1, 3, 1);
    const auto y2010 = SyntheticYear(2010, 1, 2, 2);
    file.insert(file.end(), y2010.begin(), y2010.end());
    ASSERT_TRUE(history::ImportHistoryText(h2.store, MirrorText(file)).ok);
    EXPECT_EQ(periodsByLabel(h2.db).at(2009001), 1201);
    EXPECT_EQ(periodsByLabel(h2.db).at(2010002), 1205);
}

TEST(ImportHistoryText, EmptyHistoryStartsWithTheYearBeforeTheLatest)
{
    struct Case {
        int year;
        int firstPeriod;
    };
    for (const Case c : {Case{2004, 90}, Case{2005, 212}, Case{2021, 3493 - 96 - 151 * 3 - 150 * 2 + 1},
                         Case{2025, 3493 - 96 - 151 + 1}}) {
        History h;
        auto file = SyntheticYear(c.year, 1, 20, 4);
        const auto next = SyntheticYear(c.year + 1, 1, 2, 5);
        file.insert(file.end(), next.begin(), next.end());
        ASSERT_TRUE(history::ImportHistoryText(h.store, MirrorText(file)).ok) << c.year;
        EXPECT_EQ(periodsByLabel(h.db).at(c.year * 1000 + 1), c.firstPeriod) << c.year;
        EXPECT_EQ(periodsByLabel(h.db).at((c.year + 1) * 1000 + 2), c.firstPeriod + 21) << c.year;
    }
}

TEST(ImportHistoryText, BadLabelEndsOnlyItsYearsRun)
{
    History h;
    storeYear(h.db, 2008, 150, 1051);
    auto file = SyntheticYear(2008, 1, 153, 99);
    file[150].numbers[5] = 34; // 2008151 holds a red 34
    const auto next = SyntheticYear(2009, 1, 3, 5);
    file.insert(file.end(), next.begin(), next.end());
    const auto result = history::ImportHistoryText(h.store, MirrorText(file));
    ASSERT_TRUE(result.ok);
    const auto periods = periodsByLabel(h.db);
    EXPECT_EQ(periods.count(2008151), 0u);
    EXPECT_EQ(periods.count(2008152), 0u);
    EXPECT_EQ(periods.at(2008150), 1200);
    EXPECT_EQ(periods.at(2009001), 1201);
}

TEST(ImportHistoryText, RebuildsTheRealHistoryExactly)
{
    // Cut the laid-down history back to the end of 2025 and import the shipped
    // text: the ten last draws of 2025 and every draw of 2026 come back, each
    // with the parameters the laid-down history holds.
    ScratchStore scratch;
    store::Store& s = scratch.open();
    const auto dump = [&] {
        QStringList rows;
        QSqlQuery q(QStringLiteral("SELECT * FROM 历史记录 ORDER BY 总期数"), s.main());
        while (q.next()) {
            QStringList fields;
            for (int c = 0; c < 17; ++c)
                fields << q.value(c).toString();
            rows << fields.join(QLatin1Char(' '));
        }
        return rows;
    };
    const QStringList before = dump();
    Sql(s.main(), QStringLiteral("DELETE FROM 历史记录 WHERE 期数>=2026001"));
    Sql(s.main(), QStringLiteral("UPDATE 历史记录 SET 码和=0, 温参II=0 WHERE 期数>=2025142"));
    const auto result = history::ImportHistoryText(s, QString::fromUtf8(ShippedHistoryText()));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.stored, 10 + 96);
    EXPECT_EQ(dump(), before);
}

TEST(ImportHistoryText, BadTextsChangeNothing)
{
    const QString cases[] = {
        QString(),
        QStringLiteral("   \n\n"),
        QStringLiteral("<html>404 not found</html>"),
        QString::fromLatin1(QByteArray("\x00\xff\x13\x88garbage\x01\x02", 12)),
        QStringLiteral("no year here 1999001 01 02 03 04 05 06 07"),
    };
    for (const QString& text : cases) {
        ScratchStore scratch;
        store::Store& s = scratch.open();
        const auto result = history::ImportHistoryText(s, text);
        EXPECT_FALSE(result.ok) << text.toStdString();
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录 WHERE 已完成='Y'")), 3493);
    }
}

TEST(ImportHistoryText, TruncatedLastLineIsNotStored)
{
    History h;
    storeYear(h.db, 2008, 140, 1051);
    QString text = MirrorText(SyntheticYear(2008, 1, 145, 99));
    text.chop(2); // "… 12\n" becomes "… 1": the last draw's blue is cut short
    const auto result = history::ImportHistoryText(h.store, text);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.stored, 14) << "2008131 … 2008144; 2008145 was cut off";
    EXPECT_EQ(periodsByLabel(h.db).count(2008145), 0u);
}

TEST(ImportHistory, IncompleteRowsDisappear)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    Sql(s.main(), QStringLiteral("INSERT INTO 历史记录 (总期数, 期数, 红球A, 已完成) VALUES (3494, 2026097, 5, 'N')"));
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("SSQhistory.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ShippedHistoryText());
    f.close();
    const auto result = history::ImportHistory(s, QUrl::fromLocalFile(f.fileName()), 5000);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.stored, 10);
    EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录 WHERE 总期数=3494")), 0);
    EXPECT_EQ(history::LastPeriodNo(s.main()), 3493);
}
