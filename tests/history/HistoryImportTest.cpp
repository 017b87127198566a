/*
 * Tests that importing a mirror's history text continues from the last stored draw, numbers 总期数
 * across a year's turn, and refuses any text that would rewrite, skip past or invent a draw. Most
 * cases build a History whose table is emptied and refilled by storeYear with synthetic draws,
 * feed MirrorText of SyntheticYear output to ImportHistoryText, then compare periodsByLabel before
 * and after. Cases on the laid-down history check that bad or truncated texts change nothing and
 * that the shipped text rebuilds the stored rows column for column.
 */
#include "TestSupport.h"

#include "history/HistoryImport.h"

#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>

using namespace cq;
using namespace cq::test;

namespace {
// Replaces the history with complete draws labelled year001 … year<last>,
// numbered from firstPeriod, with synthetic numbers.
void storeYear(const QSqlDatabase& db, int year, int last, int firstPeriod, unsigned seed = 7)
{
    // 总期数 counts up from firstPeriod, one per draw: with firstPeriod 1051 and last 150 the draws
    // get 1051 … 1200.
    int period = firstPeriod;
    for (const TextDraw& d : SyntheticYear(year, 1, last, seed)) {
        Sql(db, QStringLiteral("INSERT INTO 历史记录 (总期数, 期数, 红球A, 红球B, 红球C, 红球D, 红球E, 红球F, 蓝球, 已完成) "
                               "VALUES (?,?,?,?,?,?,?,?,?,'Y')"),
            {period++, d.label, d.numbers[0], d.numbers[1], d.numbers[2], d.numbers[3], d.numbers[4], d.numbers[5],
             d.numbers[6]});
    }
}

// Reads every row, complete or not, so comparing two whole maps shows whether any row was added,
// dropped or renumbered.
std::map<int, int> periodsByLabel(const QSqlDatabase& db)
{
    std::map<int, int> m;
    QSqlQuery q(QStringLiteral("SELECT 期数, 总期数 FROM 历史记录"), db);
    while (q.next())
        m[q.value(0).toInt()] = q.value(1).toInt();
    return m;
}

// Members initialise in declaration order: scratch must be open before store binds to it, and db
// comes from store, so reordering them breaks the fixture. The constructor empties the history so
// a test sees only what it stores.
struct History {
    ScratchStore scratch;
    store::Store& store = scratch.open();
    QSqlDatabase db = store.main();
    History() { Sql(db, QStringLiteral("DELETE FROM 历史记录")); }
};
} // namespace

TEST(ImportHistoryText, ContinuesFromTheLastStoredDrawIntoTheNextYear)
{
    History h;
    // Stored history ends at 2008150 = 总期数 1200; the file holds the same
    // draws and the four more of the year, then 2009001 … 2009004.
    storeYear(h.db, 2008, 150, 1051, 99);
    // Seed 99 is the one storeYear used, so draws 1 … 150 of the file agree with the stored ones
    // and only 151 … 154 are new.
    auto file = SyntheticYear(2008, 1, 154, 99);
    const auto next = SyntheticYear(2009, 1, 4, 5);
    file.insert(file.end(), next.begin(), next.end());

    const auto result = history::ImportHistoryText(h.store, MirrorText(file));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // Four draws finish 2008 and four start 2009, with no break at the year's turn: 2009001
    // follows 2008154 as 1205.
    EXPECT_EQ(result.stored, 4 + 4);
    const auto periods = periodsByLabel(h.db);
    EXPECT_EQ(periods.at(2008150), 1200);
    EXPECT_EQ(periods.at(2008154), 1204);
    EXPECT_EQ(periods.at(2009001), 1205);
    EXPECT_EQ(periods.at(2009004), 1208);
}

// Whatever a mirror text says, a stored draw never changes, a gap is never
// skipped over and no draw beyond the schedule comes in.
TEST(ImportHistoryText, NeverChangesSkipsOrInventsHistory)
{
    struct Case {
        const char* what;
        std::function<std::vector<TextDraw>()> file;
        bool ok;
        int stored;
        const char* reason; // a word of the reason or of a conflict or gap line
    };
    const auto year = [](int y, int first, int last, unsigned seed) { return SyntheticYear(y, first, last, seed); };
    const auto join = [](std::vector<TextDraw> a, const std::vector<TextDraw>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {"a stored draw rewritten",
         [&] {
             auto f = year(2008, 1, 153, 99);
             // Index 139 is 2008140; giving it numbers other than the stored ones makes the file
             // conflict, so none of it is stored.
             f[139] = TextDraw{2008140, {1, 2, 3, 4, 5, 6, 7}};
             return f;
         },
         false, 0, "2008140"},
        {"no anchor: only a later year", [&] { return year(2010, 1, 5, 3); }, false, 0, "2008150"},
        {"a year boundary over a gap: 2008151 … 2008153 missing",
         [&] { return join(year(2008, 1, 150, 99), year(2009, 1, 4, 5)); }, false, 0, "2009001"},
        {"a red 34 at 2008151 ends the run there",
         [&] {
             auto f = join(year(2008, 1, 153, 99), year(2009, 1, 3, 5));
             // Index 150 is 2008151, the first draw past the stored ones; its sixth red becomes
             // 34, so the run ends before any new draw and the reason names 2008150.
             f[150].numbers[5] = 34;
             return f;
         },
         false, 0, "2008150"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        History h;
        storeYear(h.db, 2008, 150, 1051, 99);
        const auto before = periodsByLabel(h.db);
        // periodsByLabel sees only labels and periods, so this sum over the numbers catches a
        // stored number that changed.
        const QString redsBefore = QString::number(Count(h.db, QStringLiteral("SELECT SUM(红球A*红球F+蓝球) FROM 历史记录")));
        const auto result = history::ImportHistoryText(h.store, MirrorText(c.file()));
        EXPECT_EQ(result.ok, c.ok) << result.error.toStdString();
        EXPECT_EQ(result.stored, c.stored);
        // The expected word may sit in the error or in any conflict or gap line, so all three are
        // searched together.
        const QString told = result.error + result.outcome.conflicts.join(u' ') + result.outcome.gaps.join(u' ');
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.reason))) << told.toStdString();
        if (!c.ok) {
            EXPECT_EQ(periodsByLabel(h.db), before);
            EXPECT_EQ(QString::number(Count(h.db, QStringLiteral("SELECT SUM(红球A*红球F+蓝球) FROM 历史记录"))),
                      redsBefore);
        }
    }

    // 2008 held 154 draws: labels past them are refused, not stored.
    History h;
    storeYear(h.db, 2008, 150, 1051, 99);
    // The text runs to 2008200; the history may reach only 2008154, and each label past it goes to
    // rejected.
    const auto result = history::ImportHistoryText(h.store, MirrorText(SyntheticYear(2008, 1, 200, 99)));
    const auto periods = periodsByLabel(h.db);
    EXPECT_EQ(periods.rbegin()->first, 2008154);
    EXPECT_FALSE(result.outcome.rejected.isEmpty());
    EXPECT_TRUE(result.outcome.rejected.front().contains(QStringLiteral("超出该年的期数（2008 年共 154 期）")))
        << result.outcome.rejected.front().toStdString();
}

TEST(ImportHistoryText, AnEmptyHistoryStartsAtTheFirstDrawTheTextHolds)
{
    struct Case {
        int year;
        int first;
        int firstPeriod;
    };
    // Each expected 总期数 is counted back from 3493, the complete rows of the laid-down history, by
    // the draws of the years after; an emptied table must give the first imported draw that
    // number.
    for (const Case c : {Case{2004, 1, 90}, Case{2005, 1, 212}, Case{2021, 1, 3493 - 96 - 151 * 3 - 150 * 2 + 1},
                         Case{2025, 1, 3493 - 96 - 151 + 1}}) {
        History h;
        auto file = SyntheticYear(c.year, c.first, c.first + 19, 4);
        ASSERT_TRUE(history::ImportHistoryText(h.store, MirrorText(file)).ok) << c.year;
        EXPECT_EQ(periodsByLabel(h.db).at(c.year * 1000 + c.first), c.firstPeriod) << c.year;
        EXPECT_EQ(periodsByLabel(h.db).size(), 20u) << c.year;
    }
}

TEST(ImportHistoryText, RebuildsTheRealHistoryExactly)
{
    // Cut the laid-down history back to the end of 2025 and import the shipped
    // text: every draw of 2026 comes back with the parameters the laid-down
    // history holds.
    ScratchStore scratch;
    store::Store& s = scratch.open();
    const auto dump = [&] {
        QStringList rows;
        // Each row becomes its first 17 columns joined by spaces, so any differing parameter, not
        // only a number, fails the comparison.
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
    const auto result = history::ImportHistoryText(s, QString::fromUtf8(ShippedHistoryText()));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.stored, 96);
    EXPECT_EQ(dump(), before);
}

TEST(ImportHistoryText, BadTextsChangeNothing)
{
    // Empty, blank, an HTML page, binary bytes, and a line labelled 1999001: each must fail with a
    // non-empty error.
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
        // Each ScratchStore starts from 3493 complete rows, and a failed import must leave all of
        // them.
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录 WHERE 已完成='Y'")), 3493);
    }
}

TEST(ImportHistoryText, TruncatedLastLineIsNotStored)
{
    History h;
    storeYear(h.db, 2008, 140, 1051, 99);
    QString text = MirrorText(SyntheticYear(2008, 1, 145, 99));
    text.chop(2); // "… 12\n" becomes "… 1": the last draw's blue is cut short
    const auto result = history::ImportHistoryText(h.store, text);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.stored, 4) << "2008141 … 2008144; 2008145 was cut off";
    EXPECT_EQ(periodsByLabel(h.db).count(2008145), 0u);
}

TEST(ImportHistory, IncompleteRowsDisappear)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    // An incomplete row ('N') at 总期数 3494, past the last complete draw.
    Sql(s.main(), QStringLiteral("INSERT INTO 历史记录 (总期数, 期数, 红球A, 已完成) VALUES (3494, 2026097, 5, 'N')"));
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("SSQhistory.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ShippedHistoryText());
    f.close();
    // Goes through ImportHistory with a file URL; the shipped text brings nothing new, yet
    // afterwards the incomplete row is gone and LastPeriodNo is back at 3493.
    const auto result = history::ImportHistory(s, QUrl::fromLocalFile(f.fileName()), 5000);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.stored, 0);
    EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录 WHERE 总期数=3494")), 0);
    EXPECT_EQ(history::LastPeriodNo(s.main()), 3493);
}
