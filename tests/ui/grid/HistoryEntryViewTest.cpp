// Typing draws into the history view: numbering, the range and period
// messages, parameters and completion, the current draw number.
#include "GridFixture.h"

#include "history/HistoryEntry.h"
#include "store/Sql.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QCoreApplication>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <string>

using namespace cq;
using namespace cq::test;
namespace grid = cq::ui::grid;

namespace {

// One row of 历史记录 read back from the main store. A missing period leaves every number zero and
// done empty, so such a draw compares equal to any other missing one.
struct StoredDraw {
    int period = 0, label = 0;
    int numbers[7] = {};
    int params[7] = {}; // 码和 码距 奇数 直落号码 数字斜线 温参I 温参II
    QString done;
};

StoredDraw storedDraw(const QSqlDatabase& db, int period)
{
    // Column order fixes the offsets used below: 0 and 1 for the two numbers, 2–8 for the six reds
    // and the blue, 9–15 for the seven parameters, 16 for the done flag.
    QSqlQuery q = store::Exec(db, QStringLiteral(
        "SELECT 总期数,期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球,码和,码距,奇数,直落号码,数字斜线,温参I,温参II,已完成 "
        "FROM 历史记录 WHERE 总期数=?"), {period});
    StoredDraw d;
    // No row for the period: the zeroed StoredDraw goes back as it is.
    if (!q.next())
        return d;
    d.period = q.value(0).toInt();
    d.label = q.value(1).toInt();
    for (int i = 0; i < 7; ++i) {
        d.numbers[i] = q.value(2 + i).toInt();
        d.params[i] = q.value(9 + i).toInt();
    }
    d.done = q.value(16).toString();
    return d;
}

// The largest stored 总期数. The new row's first value numbers it one past this.
int lastPeriod(const QSqlDatabase& db)
{
    return Count(db, QStringLiteral("SELECT MAX(总期数) FROM 历史记录"));
}

class HistoryEntryView : public GridFixture {
protected:
    void SetUp() override
    {
        // The base SetUp's ASSERTs end the test on failure; after it, the history view is selected
        // and the test is stopped unless the panel reports that view.
        GridFixture::SetUp();
        list->selectView(grid::GridViewList::History);
        ASSERT_EQ(panel->currentView(), grid::GridPanel::HistoryView);
    }
    // The row of the grid that shows a period.
    int rowOf(int period) const
    {
        // A linear scan of the ColPeriod texts. It gives -1 when no shown row has the period,
        // which callers check with ASSERT_GE.
        for (int r = 0; r < model()->rowCount(); ++r) {
            if (text(r, history::ColPeriod) == QString::number(period))
                return r;
        }
        return -1;
    }
};

TEST_F(HistoryEntryView, FirstValueOfTheNewRowNumbersItAfterTheLastStoredDraw)
{
    // Tests whether the first value typed into the empty last row numbers it: 总期数 becomes last+1,
    // the label becomes the last label + 1 and the done flag N. Another empty row appears below,
    // and the current draw stays put because the draw is not complete.
    const int last = lastPeriod(store->main());
    const StoredDraw lastDraw = storedDraw(store->main(), last);
    const int currentBefore = session->currentPeriod();
    const int newRow = lastRow();
    ASSERT_EQ(text(newRow, history::ColPeriod), QString()) << "the grid ends in an empty row";

    EXPECT_TRUE(typeInto(newRow, history::ColRedA, QStringLiteral("5")));

    EXPECT_TRUE(prompts.asked.empty()) << lastMessage().toStdString();
    EXPECT_EQ(text(newRow, history::ColPeriod), QString::number(last + 1));
    EXPECT_EQ(text(newRow, history::ColLabel), QString::number(lastDraw.label + 1));
    EXPECT_EQ(text(newRow, history::ColDone), QStringLiteral("N"));
    EXPECT_EQ(lastRow(), newRow + 1) << "a new empty row follows";
    const StoredDraw written = storedDraw(store->main(), last + 1);
    EXPECT_EQ(written.numbers[0], 5);
    EXPECT_EQ(written.done, QStringLiteral("N"));
    EXPECT_EQ(session->currentPeriod(), currentBefore) << "an unfinished draw does not move the current draw";
}

// Deleting the last draw from both tables and typing its seven numbers back checks the whole
// completion path. After each of the first six numbers the draw stays N and the current draw
// unchanged. The seventh marks it Y, writes parameters equal to the imported ones, moves the
// current draw to last+1 and emits historyEdited with the period.
TEST_F(HistoryEntryView, TheSeventhNumberMeasuresTheDrawCompletesItAndMovesTheCurrentDraw)
{
    // The last shipped draw is typed in again; its stored parameters were
    // computed by the import and must come out the same.
    const int last = lastPeriod(store->main());
    const StoredDraw original = storedDraw(store->main(), last);
    const StoredDraw before = storedDraw(store->main(), last - 1);
    Sql(store->main(), QStringLiteral("DELETE FROM 历史记录 WHERE 总期数=?"), {last});
    // 号码分布 keys its rows by the period as text, hence QString::number here and in the query below.
    Sql(store->second(), QStringLiteral("DELETE FROM 号码分布 WHERE 总期数=?"), {QString::number(last)});
    session->setCurrentPeriod(last);
    // The view is selected again after the deletions, so the typing below goes into an empty last
    // row.
    list->selectView(grid::GridViewList::History);
    QSignalSpy edited(panel, &grid::GridPanel::historyEdited);

    const int row = lastRow();
    // The loop covers ColRedA to ColRedA+6, so the six reds and the blue lie in consecutive
    // columns. numbers[i] lines up with column ColRedA+i.
    for (int i = 0; i < 7; ++i) {
        // Two digits with a leading zero: 5 becomes "05", 16 stays "16".
        const QString number = QStringLiteral("%1").arg(original.numbers[i], 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(typeInto(row, history::ColRedA + i, number)) << i;
        if (i < 6) {
            EXPECT_EQ(text(row, history::ColDone), QStringLiteral("N")) << i;
            EXPECT_EQ(session->currentPeriod(), last) << i;
        }
    }

    EXPECT_TRUE(prompts.asked.empty()) << lastMessage().toStdString();
    const StoredDraw typed = storedDraw(store->main(), last);
    EXPECT_EQ(typed.label, before.label + 1);
    EXPECT_EQ(typed.done, QStringLiteral("Y"));
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(typed.numbers[i], original.numbers[i]) << i;
        EXPECT_EQ(typed.params[i], original.params[i]) << "parameter " << i;
        EXPECT_EQ(text(row, history::ColMaHe + i), QString::number(original.params[i])) << i;
    }
    EXPECT_EQ(session->currentPeriod(), last + 1);
    ASSERT_FALSE(edited.isEmpty());
    EXPECT_EQ(edited.last().at(0).toInt(), last);

    // The distribution table holds the draw: its six reds and its blue, nothing else.
    QSqlQuery dist(store->second());
    dist.prepare(QStringLiteral("SELECT * FROM 号码分布 WHERE 总期数=?"));
    dist.addBindValue(QString::number(last));
    ASSERT_TRUE(dist.exec() && dist.next());
    int filled = 0;
    // Columns 1 to 49 are the number slots. A complete draw fills exactly seven of them.
    for (int p = 1; p <= 49; ++p)
        filled += dist.isNull(p) ? 0 : 1;
    EXPECT_EQ(filled, 7);
    // A red sits in the column equal to its number. The blue sits 33 further on, so a blue of 7
    // lands in column 40.
    EXPECT_EQ(dist.value(original.numbers[0]).toInt(), original.numbers[0]);
    EXPECT_EQ(dist.value(33 + original.numbers[6]).toInt(), original.numbers[6]);
    EXPECT_EQ(dist.value(QStringLiteral("已完成")).toString(), QStringLiteral("Y"));
}

TEST_F(HistoryEntryView, OutOfRangeNumbersAreRefusedWithTheLimitLeftInTheCell)
{
    struct Case {
        int column;
        const char* typed;
        QString message;
        QString limit;
    };
    // One case per kind of number: a red above 33 and a blue above 16. Each is refused with its
    // own message, and the editor is left holding the limit.
    const Case cases[] = {
        {history::ColRedA + 2, "34", history::RedRangeMessage, QStringLiteral("33")},
        {history::ColBlue, "17", history::BlueRangeMessage, QStringLiteral("16")},
    };
    // A draw without the limits among its numbers: the limit left in a cell is then a number it may take.
    int period = 3000;
    const auto holds = [&](int p, int n) {
        const StoredDraw d = storedDraw(store->main(), p);
        return std::find(d.numbers, d.numbers + 6, n) != d.numbers + 6;
    };
    // The search steps down from 3000 to the first draw whose six reds lack 33, so writing 33 into
    // a red cell repeats none of them. The blue limit simply replaces the one blue.
    while (holds(period, 33))
        --period;
    const int row = rowOf(period);
    ASSERT_GE(row, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const StoredDraw before = storedDraw(store->main(), period);
        // Clearing the prompts makes the count of one below refer to this case alone.
        prompts.asked.clear();

        EXPECT_FALSE(typeInto(row, c.column, QString::fromLatin1(c.typed))) << "the editor stays open";

        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].title, history::NumberErrorTitle);
        EXPECT_EQ(prompts.asked[0].text, c.message);
        EXPECT_EQ(prompts.asked[0].buttons, ui::PromptButtons::Ok);
        auto* editor = qobject_cast<QLineEdit*>(editorAt(row, c.column));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), c.limit);
        // column − ColRedA maps the cell onto numbers[]: 2 for the third red, 6 for the blue.
        EXPECT_EQ(storedDraw(store->main(), period).numbers[c.column - history::ColRedA],
                  before.numbers[c.column - history::ColRedA]) << "nothing reached the store";

        // Enter again takes the limit, which is in range.
        QTest::keyClick(editor, Qt::Key_Return);
        // A second Enter takes the limit. The store then holds 33 or 16 in that slot.
        QCoreApplication::processEvents();
        EXPECT_EQ(editorAt(row, c.column), nullptr);
        EXPECT_EQ(storedDraw(store->main(), period).numbers[c.column - history::ColRedA], c.limit.toInt());
    }
}

TEST_F(HistoryEntryView, AnExistingPeriodIsRefusedAndTheTypedValueStays)
{
    const int rowsBefore = Count(store->main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录"));
    const int newRow = lastRow();

    // Period 3000 is already stored, so putting it on the new row is refused. The editor keeps the
    // typed text, and the row count stays the same.
    EXPECT_FALSE(typeInto(newRow, history::ColPeriod, QStringLiteral("3000")));

    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].title, history::PeriodErrorTitle);
    EXPECT_EQ(prompts.asked[0].text, history::PeriodExistsMessage);
    auto* editor = qobject_cast<QLineEdit*>(editorAt(newRow, history::ColPeriod));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("3000"));
    EXPECT_EQ(Count(store->main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录")), rowsBefore);

    // Escape drops the refused value.
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    // After Escape the new row's period cell is empty again.
    EXPECT_EQ(editorAt(newRow, history::ColPeriod), nullptr);
    EXPECT_EQ(text(newRow, history::ColPeriod), QString());
}

TEST_F(HistoryEntryView, ValuesNoDrawCanHoldAreRefusedWithAMessage)
{
    // The first red of draw 3000, typed into its fourth red cell, repeats a red the draw already
    // holds.
    const StoredDraw draw = storedDraw(store->main(), 3000);
    const QString repeatedRed = QString::number(draw.numbers[0]);
    struct Case {
        int period; // the stored row typed into; 0: the new row
        int column;
        QString typed;
        QString title;
        QString message; // empty: accepted
    };
    // Periods must lie between 1 and 99999. The 14-digit and 20-digit inputs go past the 32-bit
    // and 64-bit integer ranges, so they must be refused rather than wrap. Six nines is refused as
    // a label while seven nines is taken. The two accepted cases come last, so the row they add or
    // the label they change cannot disturb the earlier comparisons.
    const Case cases[] = {
        {0, history::ColPeriod, QStringLiteral("99999999999999"), history::PeriodErrorTitle, history::PeriodRangeMessage},
        {0, history::ColPeriod, QStringLiteral("100000"), history::PeriodErrorTitle, history::PeriodRangeMessage},
        {0, history::ColPeriod, QStringLiteral("0"), history::PeriodErrorTitle, history::PeriodRangeMessage},
        {3000, history::ColLabel, QStringLiteral("99999999999999999999"), history::PeriodErrorTitle,
         history::LabelRangeMessage},
        {3000, history::ColLabel, QStringLiteral("10000000"), history::PeriodErrorTitle, history::LabelRangeMessage},
        {3000, history::ColLabel, QStringLiteral("999999"), history::PeriodErrorTitle, history::LabelRangeMessage},
        {3000, history::ColRedA + 3, repeatedRed, history::NumberErrorTitle, history::RedRepeatedMessage},
        // The limits themselves are draws.
        {3000, history::ColLabel, QStringLiteral("9999999"), {}, {}},
        {0, history::ColPeriod, QStringLiteral("99999"), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " in column " + std::to_string(c.column));
        // Period 0 stands for the new, empty last row.
        const int row = c.period ? rowOf(c.period) : lastRow();
        ASSERT_GE(row, 0);
        const int rowsBefore = Count(store->main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录"));
        // For the new row this reads period 0, which gives the zeroed draw both before and after.
        const StoredDraw before = storedDraw(store->main(), c.period);
        prompts.asked.clear();

        const bool closed = typeInto(row, c.column, c.typed);

        // An accepted value must close the editor, raise no prompt and show exactly as typed.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(closed);
            EXPECT_TRUE(prompts.asked.empty()) << lastMessage().toStdString();
            EXPECT_EQ(text(row, c.column), c.typed);
            continue;
        }
        EXPECT_FALSE(closed) << "the editor stays open for a correction";
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].title, c.title);
        EXPECT_EQ(prompts.asked[0].text, c.message);
        EXPECT_EQ(prompts.asked[0].buttons, ui::PromptButtons::Ok);
        const StoredDraw after = storedDraw(store->main(), c.period);
        EXPECT_EQ(Count(store->main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录")), rowsBefore);
        EXPECT_EQ(after.label, before.label);
        EXPECT_TRUE(std::equal(after.numbers, after.numbers + 7, before.numbers));
        // Escape closes the editor left open, so the next case starts without one.
        QTest::keyClick(editorAt(row, c.column), Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
}

TEST_F(HistoryEntryView, ARepeatedRedInANewDrawIsRefusedBeforeItIsMeasured)
{
    const int row = lastRow();
    // The third red repeats the first. It must be refused even though the draw is still incomplete
    // and has no parameters yet.
    const char* reds[] = {"05", "08", "05"};
    ASSERT_TRUE(typeInto(row, history::ColRedA, QString::fromLatin1(reds[0])));
    ASSERT_TRUE(typeInto(row, history::ColRedA + 1, QString::fromLatin1(reds[1])));
    // The period is read only after the first value has numbered and stored the row.
    const int period = text(row, history::ColPeriod).toInt();

    EXPECT_FALSE(typeInto(row, history::ColRedA + 2, QString::fromLatin1(reds[2])));

    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, history::RedRepeatedMessage);
    QTest::keyClick(editorAt(row, history::ColRedA + 2), Qt::Key_Escape);
    // numbers[2] is still 0, so the refused red never reached the store.
    EXPECT_EQ(storedDraw(store->main(), period).numbers[2], 0) << "the repeated red never reached the store";
    // The draw goes on with a red it does not hold yet.
    EXPECT_TRUE(typeInto(row, history::ColRedA + 2, QStringLiteral("17")));
    EXPECT_EQ(storedDraw(store->main(), period).numbers[2], 17);
}

// 2147483647 is the largest 32-bit int, so numbering one past it would overflow. The test expects
// neither the cells nor the store to end up negative.
TEST_F(HistoryEntryView, NumberingAfterTheLargestStoredPeriodNeverWraps)
{
    // A store written before typed values were checked.
    Sql(store->main(), QStringLiteral("INSERT INTO 历史记录 (总期数,期数,已完成) VALUES (2147483647,2147483647,'N')"));
    // Selecting the view again brings the inserted row into the grid ahead of the new row.
    list->selectView(grid::GridViewList::History);
    const int row = lastRow();

    // The result is not checked; only the numbering the first value produces matters.
    typeInto(row, history::ColRedA, QStringLiteral("5"));

    // Read as a 64-bit value, a wrapped negative number shows up as below zero rather than being
    // misread.
    EXPECT_GE(text(row, history::ColPeriod).toLongLong(), 0);
    EXPECT_GE(text(row, history::ColLabel).toLongLong(), 0);
    EXPECT_EQ(Count(store->main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录 WHERE 总期数<0 OR 期数<0")), 0);
}

TEST_F(HistoryEntryView, CorrectingAnOlderDrawRemeasuresThatDrawOnly)
{
    const StoredDraw draw = storedDraw(store->main(), 3000);
    const StoredDraw next = storedDraw(store->main(), 3001);
    const int row = rowOf(3000);
    ASSERT_GE(row, 0);
    // A red that is not among the draw's numbers.
    int replacement = 1;
    // The smallest red from 1 up that the draw's six reds lack. For reds 1, 2, 4, 9, 20, 31 it is
    // 3.
    while (std::find(draw.numbers, draw.numbers + 6, replacement) != draw.numbers + 6)
        ++replacement;

    ASSERT_TRUE(typeInto(row, history::ColRedA, QString::number(replacement)));
    const StoredDraw corrected = storedDraw(store->main(), 3000);
    // Only the first red changes, so 码和 moves by replacement − old red. For a 码和 of 100, an old
    // red of 5 and a replacement of 3, the result is 98.
    EXPECT_EQ(corrected.params[0], draw.params[0] - draw.numbers[0] + replacement) << "码和 is the sum of the reds";
    EXPECT_EQ(corrected.done, QStringLiteral("Y"));
    EXPECT_EQ(corrected.label, draw.label) << "a stored draw keeps its label";
    // Draw 3001 is read again to show that correcting 3000 left every parameter of the next draw
    // as it was.
    const StoredDraw nextAfter = storedDraw(store->main(), 3001);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(nextAfter.params[i], next.params[i]) << "later draws keep their parameters, " << i;

    // Typing the old value back restores exactly what the import computed.
    ASSERT_TRUE(typeInto(row, history::ColRedA, QString::number(draw.numbers[0])));
    // Typing the first red back must give every parameter exactly as the import stored it.
    const StoredDraw restored = storedDraw(store->main(), 3000);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(restored.params[i], draw.params[i]) << i;
}

TEST_F(HistoryEntryView, ZeroTakesANumberOutAndTheDrawLeavesTheDistribution)
{
    const int row = rowOf(3000);
    // 0 is taken without any prompt and empties the blue slot.
    ASSERT_TRUE(typeInto(row, history::ColBlue, QStringLiteral("0")));
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(storedDraw(store->main(), 3000).done, QStringLiteral("N"));
    // With the blue gone the draw is marked N, and its 号码分布 row is removed. The key is compared as
    // text.
    EXPECT_EQ(Count(store->second(), QStringLiteral("SELECT COUNT(*) FROM 号码分布 WHERE 总期数='3000'")), 0);
}

TEST_F(HistoryEntryView, OnlyDigitsThePointAndBackspaceReachTheCells)
{
    const int row = rowOf(3000);
    const QString before = text(row, history::ColRedA);
    grid()->setCurrentIndex(cell(row, history::ColRedA));
    // A letter typed on the grid opens no editor, so the cell cannot be edited from it.
    QTest::keyClicks(grid(), QStringLiteral("a"));
    EXPECT_EQ(editorAt(row, history::ColRedA), nullptr) << "a letter opens no editor";

    QTest::keyClicks(grid(), QStringLiteral("1"));
    auto* editor = qobject_cast<QLineEdit*>(editorAt(row, history::ColRedA));
    ASSERT_NE(editor, nullptr);
    // Of "x2-. " only 2 and the point get through, so "1" becomes "12.".
    QTest::keyClicks(editor, QStringLiteral("x2-. "));
    EXPECT_EQ(editor->text(), QStringLiteral("12."));
    // Two backspaces take off the point and the 2, leaving "1".
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(editor->text(), QStringLiteral("1"));
    // Escape drops the edit, and the cell keeps the value it had before.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(text(row, history::ColRedA), before);
}

TEST_F(HistoryEntryView, ARowTheStoreRefusesStaysForCorrection)
{
    // The trigger aborts every insert into 历史记录, so writing the new draw fails inside the store.
    Sql(store->main(), QStringLiteral(
        "CREATE TRIGGER refuse_new BEFORE INSERT ON 历史记录 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const int rowsBefore = Count(store->main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录"));
    const int newRow = lastRow();

    // The editor still closes, so typeInto returns true. The failure is reported through an
    // information prompt instead.
    EXPECT_TRUE(typeInto(newRow, history::ColRedA, QStringLiteral("7")));

    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].title, ui::InfoTitle);
    EXPECT_EQ(prompts.asked[0].text, history::RowRefusedMessage);
    EXPECT_EQ(prompts.asked[0].icon, ui::PromptIcon::Information);
    // The cell keeps the refused 7 while the store gains no row.
    EXPECT_EQ(text(newRow, history::ColRedA), QStringLiteral("7"));
    EXPECT_EQ(Count(store->main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录")), rowsBefore);

    // Once the trigger is dropped, the next value on the same row writes the draw together with
    // the 7 kept earlier.
    Sql(store->main(), QStringLiteral("DROP TRIGGER refuse_new"));
    EXPECT_TRUE(typeInto(newRow, history::ColRedA + 1, QStringLiteral("9")));
    // The period is read back from the cell, which the successful write has numbered.
    const StoredDraw written = storedDraw(store->main(), text(newRow, history::ColPeriod).toInt());
    EXPECT_EQ(written.numbers[0], 7) << "the kept value is written with the next one";
    EXPECT_EQ(written.numbers[1], 9);
}

} // namespace
