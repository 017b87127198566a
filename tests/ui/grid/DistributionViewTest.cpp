// The distribution view: columns in zone order with their colours and ball
// pictures, the drop-down lists of the 本期 and 区间 rows, the discarded keys.
#include "GridFixture.h"

#include "history/Distribution.h"
#include "store/Sql.h"
#include "ui/grid/GridStyle.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

using namespace cq;
using namespace cq::test;
namespace grid = cq::ui::grid;

namespace {

// Helpers over GridFixture's model. show() switches the panel to the distribution view and asserts
// that it became current.
class DistributionView : public GridFixture {
protected:
    void show()
    {
        list->selectView(grid::GridViewList::Distribution);
        ASSERT_EQ(panel->currentView(), grid::GridPanel::DistributionView);
    }
    // Searches from the bottom, because the special rows keyed CurrentRowKey and ZoneRowKey come
    // last. Returns -1 if no first-column text matches.
    int rowWithKey(const QString& key) const
    {
        for (int r = model()->rowCount() - 1; r >= 0; --r) {
            if (text(r, 0) == key)
                return r;
        }
        return -1;
    }
    // Matches the header caption, so a number is found wherever its zone puts its column. Returns
    // -1 if there is none.
    int columnWithCaption(const QString& caption) const
    {
        for (int c = 0; c < model()->columnCount(); ++c) {
            if (model()->headerData(c, Qt::Horizontal).toString() == caption)
                return c;
        }
        return -1;
    }
    int dropDownCount(int row) const
    {
        int n = 0;
        // Looks only at the 49 number columns. Column 0 holds the period key.
        for (int c = 1; c <= 49; ++c)
            n += qobject_cast<QComboBox*>(editorAt(row, c)) ? 1 : 0;
        return n;
    }
    // The reds and blue of a stored draw.
    std::vector<int> drawNumbers(int period) const
    {
        // Reads the six reds and then the blue, in stored order. A period with no draw gives an
        // empty vector.
        QSqlQuery q = store::Exec(store->main(), QStringLiteral(
            "SELECT 红球A,红球B,红球C,红球D,红球E,红球F,蓝球 FROM 历史记录 WHERE 总期数=?"), {period});
        std::vector<int> n;
        if (q.next()) {
            for (int i = 0; i < 7; ++i)
                n.push_back(q.value(i).toInt());
        }
        return n;
    }
};

TEST_F(DistributionView, DefaultOrderColoursAndTheRowsBeforeTheCurrentDraw)
{
    // With current period 3000, the draws 1 to 2999 come before it.
    session->setCurrentPeriod(3000);
    show();

    // One period column, plus 33 red columns and 16 blue columns.
    ASSERT_EQ(model()->columnCount(), 50);
    EXPECT_EQ(model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("总期数"));
    for (int p = 1; p <= 49; ++p) {
        // Reds are captioned "01" to "33". Blues are captioned by their own number plus "B", so
        // column 34 is "01B" and column 49 is "16B".
        const QString caption = p <= 33 ? QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0'))
                                        : QStringLiteral("%1B").arg(p - 33, 2, 10, QLatin1Char('0'));
        ASSERT_EQ(model()->headerData(p, Qt::Horizontal).toString(), caption) << p;
        EXPECT_EQ(grid()->columnWidth(p), grid::Twips(420)) << p;
        // The foreground colour depends only on the kind of number: red for 1 to 33 and blue for
        // the rest.
        const QColor fore = cell(0, p).data(Qt::ForegroundRole).value<QColor>();
        EXPECT_EQ(fore, p <= 33 ? QColor(255, 0, 0) : QColor(0, 0, 255)) << p;
    }
    // The shipped zones: A 1..11, B 12..22, C 23..33, D the blues.
    EXPECT_EQ(cell(5, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 192));
    EXPECT_EQ(cell(5, 12).data(Qt::BackgroundRole).value<QColor>(), QColor(192, 255, 192));
    EXPECT_EQ(cell(5, 40).data(Qt::BackgroundRole).value<QColor>(), QColor(192, 192, 255));

    // Draws 1..2999, then the two special rows.
    ASSERT_EQ(model()->rowCount(), 2999 + 2);
    EXPECT_EQ(text(0, 0), QStringLiteral("1"));
    EXPECT_EQ(text(2998, 0), QStringLiteral("2999"));
    EXPECT_EQ(text(2999, 0), history::CurrentRowKey);
    EXPECT_EQ(text(3000, 0), history::ZoneRowKey);
    // The 区间 row shows each number's zone letter, and 12 is in zone B.
    EXPECT_EQ(text(3000, 12), QStringLiteral("B"));

    // A draw row shows a ball exactly in the columns of its numbers.
    const std::vector<int> numbers = drawNumbers(2999);
    std::vector<int> balls;
    // A cell without a ball gives an invalid QVariant, so only ball cells are collected.
    for (int c = 1; c <= 49; ++c) {
        const QVariant ball = cell(2998, c).data(grid::BallRole);
        if (ball.isValid())
            balls.push_back(ball.toInt());
    }
    // Reds count as themselves and the blue as BlueBallBase plus its number. Sorting both lists
    // compares them as sets.
    std::vector<int> expected(numbers.begin(), numbers.begin() + 6);
    expected.push_back(grid::BlueBallBase + numbers[6]);
    std::sort(expected.begin(), expected.end());
    std::sort(balls.begin(), balls.end());
    EXPECT_EQ(balls, expected);
}

TEST_F(DistributionView, ReorderedZonesMoveTheNumbersAndTheirBalls)
{
    // 05 joins zone A with 01; everything else is zone B.
    for (int p = 1; p <= 49; ++p)
        session->editSettings([&](FilterSettings& f) { f.marks.number[p].zone = p == 1 || p == 5 ? U'A' : U'B'; });
    // The table is rebuilt from the edited marks before the view is shown.
    history::RebuildDistribution(*store, session->settings().marks);
    show();

    // Columns are grouped by zone and then by number. Zone A holds 01 and 05, so 05 comes second
    // and 02, the first of zone B, third.
    ASSERT_EQ(model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("05"));
    EXPECT_EQ(model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("02"));
    // The background follows the zone, so 05 takes zone A's colour and 02 takes zone B's.
    EXPECT_EQ(cell(0, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 192));
    EXPECT_EQ(cell(0, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(192, 255, 192));

    int period = 1;
    // Scans upward from period 1 for a draw whose reds include 05. Running past the last draw
    // gives an empty vector, which fails the test.
    while (true) {
        const std::vector<int> n = drawNumbers(period);
        ASSERT_FALSE(n.empty()) << "no draw holds 05";
        if (std::find(n.begin(), n.begin() + 6, 5) != n.begin() + 6)
            break;
        ++period;
    }
    // Draw p sits at row p - 1, and 05's ball is now in column 2.
    EXPECT_EQ(cell(period - 1, 2).data(grid::BallRole).toInt(), 5);
}

TEST_F(DistributionView, OnlyTheSpecialRowsShowDropDownsAndTakeChanges)
{
    show();
    const int drawRow = 10;
    const int zoneRow = rowWithKey(history::ZoneRowKey);
    ASSERT_GT(zoneRow, 0);

    // Making a draw cell current opens no editor in any number column, and the cell is not
    // editable.
    grid()->setCurrentIndex(cell(drawRow, 3));
    EXPECT_EQ(dropDownCount(drawRow), 0);
    EXPECT_FALSE(cell(drawRow, 3).flags() & Qt::ItemIsEditable);

    grid()->setCurrentIndex(cell(zoneRow, 3));
    // Making a zone-row cell current opens a combo box in all 49 number columns at once.
    EXPECT_EQ(dropDownCount(zoneRow), 49);
    auto* combo = qobject_cast<QComboBox*>(editorAt(zoneRow, 3));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 11) << "the letters A … J and the blank";
    // Column 3 is number 03, which is in the default zone A.
    EXPECT_EQ(combo->currentText(), QStringLiteral("A"));

    // Moving back to a draw row closes every list.
    grid()->setCurrentIndex(cell(drawRow, 3));
    EXPECT_EQ(dropDownCount(zoneRow), 0);
    EXPECT_EQ(dropDownCount(drawRow), 0);
}

TEST_F(DistributionView, PickingAMarkChangesTheNumberMarksAndTheTable)
{
    show();
    // The first argument of marksEdited is read here as whether the zone list changed.
    QSignalSpy edited(panel, &grid::GridPanel::marksEdited);
    const int currentRow = rowWithKey(history::CurrentRowKey);
    const int zoneRow = rowWithKey(history::ZoneRowKey);
    const int column07 = columnWithCaption(QStringLiteral("07"));
    const int column12 = columnWithCaption(QStringLiteral("12"));

    // 本期: step through the list (√, ×, blank) to √.
    grid()->setCurrentIndex(cell(currentRow, column07));
    auto* marks = qobject_cast<QComboBox*>(editorAt(currentRow, column07));
    ASSERT_NE(marks, nullptr);
    const int must = marks->findText(QStringLiteral("√"));
    ASSERT_GE(must, 0);
    // Arrow keys move one entry at a time toward √. No Enter is sent, so the change is taken from
    // the keys alone.
    while (marks->currentIndex() != must)
        QTest::keyClick(marks, marks->currentIndex() > must ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_EQ(session->settings().marks.number[7].option, MarkMust);
    EXPECT_EQ(text(currentRow, column07), QStringLiteral("√"));
    ASSERT_FALSE(edited.isEmpty());
    EXPECT_FALSE(edited.last().at(0).toBool()) << "an option mark leaves the zone list as it is";

    // 区间: 12 moves from B to C.
    grid()->setCurrentIndex(cell(zoneRow, column12));
    auto* letters = qobject_cast<QComboBox*>(editorAt(zoneRow, column12));
    ASSERT_NE(letters, nullptr);
    // One step down from B gives C in the letter list.
    QTest::keyClick(letters, Qt::Key_Down);
    EXPECT_EQ(session->settings().marks.number[12].zone, U'C');
    EXPECT_TRUE(edited.last().at(0).toBool());

    const QSqlDatabase second = store->second();
    // Both special rows are stored in 号码分布 of the second database, under columns named N plus the
    // two-digit number.
    EXPECT_EQ(Count(second, QStringLiteral("SELECT COUNT(*) FROM 号码分布 WHERE 总期数='本期' AND N07='√'")), 1);
    EXPECT_EQ(Count(second, QStringLiteral("SELECT COUNT(*) FROM 号码分布 WHERE 总期数='区间' AND N12='C'")), 1);
}

TEST_F(DistributionView, ABlankLetterTakesTheLastNumberOutOfItsZone)
{
    // Zone E holds 30 only; blanking it disables zone E.
    session->editSettings([&](FilterSettings& f) { f.marks.number[30].zone = U'E'; });
    // Recomputing marks zone E enabled because 30 is in it. Index 5 is the entry these tests check
    // for E.
    session->editSettings([](FilterSettings& f) { RecomputeZoneEnabled(f.marks, f.zones); });
    history::RebuildDistribution(*store, session->settings().marks);
    ASSERT_TRUE(session->settings().zones.zone[5].enabled);
    show();
    const int zoneRow = rowWithKey(history::ZoneRowKey);
    const int column30 = columnWithCaption(QStringLiteral("30"));
    grid()->setCurrentIndex(cell(zoneRow, column30));
    auto* letters = qobject_cast<QComboBox*>(editorAt(zoneRow, column30));
    ASSERT_NE(letters, nullptr);
    // The blank entry is the one with empty text.
    const int blank = letters->findText(QString());
    ASSERT_GE(blank, 0);
    while (letters->currentIndex() != blank)
        QTest::keyClick(letters, letters->currentIndex() > blank ? Qt::Key_Up : Qt::Key_Down);
    // With 30 gone, E holds no number, so it is disabled and 30's zone becomes a space.
    EXPECT_FALSE(session->settings().zones.zone[5].enabled);
    EXPECT_EQ(session->settings().marks.number[30].zone, U' ');
}

TEST_F(DistributionView, EveryTypedKeyIsDiscarded)
{
    show();
    const int zoneRow = rowWithKey(history::ZoneRowKey);
    // Checks both an ordinary draw row and the zone row. Typed characters and F2 must open no line
    // editor and leave the text unchanged.
    for (const int row : {5, zoneRow}) {
        grid()->setCurrentIndex(cell(row, 4));
        const QString before = text(row, 4);
        QTest::keyClicks(grid(), QStringLiteral("1a."));
        QTest::keyClick(grid(), Qt::Key_F2);
        EXPECT_FALSE(qobject_cast<QLineEdit*>(editorAt(row, 4))) << row;
        EXPECT_EQ(text(row, 4), before) << row;
    }
}

} // namespace
