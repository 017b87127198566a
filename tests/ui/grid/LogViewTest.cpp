// The log view: entering it, the period box, 显示全部 and 删除记录 with the
// busy notice, the size warning and tickets typed in by the user.
#include "GridFixture.h"

#include "log/LogTable.h"
#include "ui/grid/LogCommandPanel.h"
#include "ui/grid/GridStyle.h"
#include "ui/grid/LogModel.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <set>

using namespace cq;
using namespace cq::test;
namespace grid = cq::ui::grid;
using Panel = grid::LogCommandPanel;

namespace {

// The whole warning text, CRLF line breaks included, which
// TheSizeWarningStartsAboveFiftyThousandRows compares with the prompt; any change to its wording
// or line endings must be made here as well.
const QString sizeWarning = QStringLiteral(
    "数据库中日志记录太多!!请及时删除部分无用的记录以加快程序的启动和运行!!\r\n\r\n"
    "要删除全部日志记录先按'显示全部'再按'删除记录'即可.");

// Fixture for the log view tests: on top of GridFixture it records each busy notice call in busy
// and keeps the session's current period in current, so tests can check the notice's on/off order
// and build tickets around the current draw.
class LogView : public GridFixture {
protected:
    void SetUp() override
    {
        // The base set up runs before panel and session are used below.
        GridFixture::SetUp();
        // Each call appends its state, so a run that turns the notice on and then off leaves
        // {true, false}.
        panel->setBusyNotice([this](bool on) { busy.push_back(on); });
        // Read once, so every ticket a test adds refers to the period that was current at set up.
        current = session->currentPeriod();
    }
    // count tickets of a period, 序号 1..count, IDs continuing the log's.
    void addTickets(int period, int count, int mark = 0)
    {
        // The recursive CTE yields x = 1..count, and the three ? are bound in order to count,
        // period and mark. Each row gets ID = highest ID so far (0 in an empty log) + x, 序号 x,
        // balls 1..6 and blue 7. Example: log IDs up to 5 and count 3 give IDs 6, 7, 8 with 序号 1,
        // 2, 3. The CTE always starts at 1, so a count below 1 still inserts one ticket.
        Sql(store->main(), QStringLiteral(
            "INSERT INTO 日志表 (ID,序号,总期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球,缩水标记) "
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n WHERE x<?) "
            "SELECT (SELECT IFNULL(MAX(ID),0) FROM 日志表)+x, x, ?, 1,2,3,4,5,6,7, ? FROM n"),
            {count, period, mark});
    }
    // where is appended raw after the table name, so it must be a whole clause such as "WHERE
    // 总期数=100"; leaving it empty counts the whole log.
    int logRows(const QString& where = {}) const
    {
        return Count(store->main(), QStringLiteral("SELECT COUNT(*) FROM 日志表 ") + where);
    }
    int shownRows() const { return model()->rowCount() - 1; } // the empty entry row last
    Panel* commands() const { return panel->logPanel(); }
    // button is a Panel command index such as Panel::ShowAll.
    bool enabled(int button) const { return commands()->button(button)->isEnabled(); }
    // A click and the runs it starts.
    void click(int button)
    {
        // A real mouse click on the panel's button; waitIdle then lets every run the click started
        // finish before the test checks anything.
        QTest::mouseClick(commands()->button(button), Qt::LeftButton);
        waitIdle();
    }
    void enterInBox(const QString& keys)
    {
        QLineEdit* box = commands()->periodBox();
        // Cleared first so the keys replace the old period instead of being appended to it; empty
        // keys leave an empty box for Return to commit.
        box->clear();
        QTest::keyClicks(box, keys);
        QTest::keyClick(box, Qt::Key_Return);
        waitIdle();
    }
    std::set<int> shownPeriods() const
    {
        // A set, so many tickets of one period count once and an empty grid gives {}; the loop
        // stops before the entry row.
        std::set<int> periods;
        for (int r = 0; r < shownRows(); ++r)
            periods.insert(text(r, grid::LogModel::ColPeriod).toInt());
        return periods;
    }

    std::vector<bool> busy;
    int current = 0;
};

// Three tickets of the current period and two of the period before: entering the view must show
// only the current three.
TEST_F(LogView, EnteringShowsTheCurrentDrawsLogWithItsPanel)
{
    addTickets(current, 3);
    addTickets(current - 1, 2);
    list->selectView(grid::GridViewList::Log);
    waitIdle();

    ASSERT_EQ(panel->currentView(), grid::GridPanel::LogView);
    EXPECT_TRUE(commands()->isVisible());
    EXPECT_EQ(commands()->periodBox()->text(), QString::number(current));
    EXPECT_EQ(shownRows(), 3);
    EXPECT_EQ(shownPeriods(), std::set<int>{current});
    EXPECT_EQ(commands()->tag(), QString::number(current));
    EXPECT_TRUE(prompts.asked.empty()) << "a small log gives no warning";
    EXPECT_TRUE(grid()->isColumnHidden(grid::LogModel::ColId));
    EXPECT_TRUE(grid()->isColumnHidden(grid::LogModel::ColMark));
    // Checked by index; CancelShrink is checked on its own below and is expected to be disabled.
    for (int b : {0, 1, 2, 4, 5})
        EXPECT_TRUE(enabled(b)) << b;
    EXPECT_FALSE(enabled(Panel::CancelShrink));

    // The other views hide the panel again.
    list->selectView(grid::GridViewList::History);
    // No waitIdle before this check, so the panel must hide as soon as the view changes.
    EXPECT_FALSE(commands()->isVisible());
}

// Two tickets with mark 1 and one with mark -1 in the current period, plus four in period 1234.
// Called outside the log view, ShowLogGrid switches to it but shows the current period with every
// mark (2 + 1 = 3 rows) instead of the requested period.
TEST_F(LogView, ShowLogGridOutsideTheLogViewShowsTheCurrentDrawInstead)
{
    addTickets(current, 2, 1);
    addTickets(current, 1, -1);
    addTickets(1234, 4, 1);
    list->selectView(grid::GridViewList::History);

    // Called while the history view is shown.
    panel->ShowLogGrid(1234, 1);

    waitIdle();

    EXPECT_EQ(panel->currentView(), grid::GridPanel::LogView);
    EXPECT_EQ(list->currentRow(), grid::GridViewList::Log);
    EXPECT_EQ(shownPeriods(), std::set<int>{current});
    EXPECT_EQ(shownRows(), 3) << "every mark";

    // Inside the log view the same call applies both.
    panel->ShowLogGrid(1234, 1);
    waitIdle();
    EXPECT_EQ(shownPeriods(), std::set<int>{1234});
    EXPECT_EQ(shownRows(), 4);
}

TEST_F(LogView, ThePeriodBoxTakesNumbersAndRoundsHalvesToEven)
{
    addTickets(12, 1);
    addTickets(14, 2);
    addTickets(current, 3);
    list->selectView(grid::GridViewList::Log);
    waitIdle();
    // keys are typed into the box, boxText is what the box holds after Return, and periods are the
    // periods of the rows then shown.
    struct Case {
        const char* keys;
        const char* boxText;
        std::set<int> periods;
    };
    // "12.5" and "13.5" stay as typed but round half to even, to 12 and 14. The letter in "1a4" is
    // refused, leaving 14. "123456" is cut to its first five characters, and period 12345 has no
    // tickets, so the grid shows none.
    const Case cases[] = {
        {"12.5", "12.5", {12}},
        {"13.5", "13.5", {14}},
        {"1a4", "14", {14}},
        {"123456", "12345", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        enterInBox(QString::fromLatin1(c.keys));
        EXPECT_EQ(commands()->periodBox()->text(), QString::fromLatin1(c.boxText));
        EXPECT_EQ(shownPeriods(), c.periods);
    }
}

// A period holds up to C(33,6) × 16 tickets: 序号 of five to eight digits
// show whole, the column as wide as the widest value in sight.
TEST_F(LogView, SerialsOfEveryLengthShowWhole)
{
    list->selectView(grid::GridViewList::Log);
    waitIdle();
    // Each round adds three more tickets and gives only the newest one the serial, so rows pile up
    // across rounds: 3, 6, then 9. 17721088 is C(33,6) × 16, the eight-digit maximum.
    for (int serial : {10234, 99999, 17721088}) {
        SCOPED_TRACE(serial);
        addTickets(current, 3);
        // Rewrites the ticket with the highest ID, which is the last one addTickets just inserted.
        Sql(store->main(), QStringLiteral("UPDATE 日志表 SET 序号=? WHERE ID=(SELECT MAX(ID) FROM 日志表)"), {serial});
        panel->ShowLogGrid(current, 0);
        waitIdle();
        // Gives queued events a turn, so the widths checked are those after the reload.
        QCoreApplication::processEvents();
        bool seen = false;
        for (int r = 0; r < shownRows(); ++r) {
            for (int c : {grid::LogModel::ColSerial, grid::LogModel::ColPeriod}) {
                const QModelIndex cell = model()->index(r, c);
                // A cell whose size hint is wider than its column would be shown cut.
                EXPECT_LE(grid()->sizeHintForIndex(cell).width(), grid()->columnWidth(c))
                    << "row " << r << " \"" << cell.data().toString().toStdString() << "\" is cut";
            }
            seen |= text(r, grid::LogModel::ColSerial) == QString::number(serial);
        }
        EXPECT_TRUE(seen);
    }
}

TEST_F(LogView, OpensOnItsFirstRowBesideItsPanelInTheMainWindowsWidth)
{
    // The panel as wide as the main window makes it.
    panel->setFixedWidth(ui::grid::Twips(7810));
    addTickets(current, 40);
    list->selectView(grid::GridViewList::History);
    grid()->scrollToBottom();
    // Precondition: the history must be scrolled away from row 0, or the log's first-row check
    // below would prove nothing.
    ASSERT_GT(grid()->rowAt(0), 40) << "the history is scrolled to its end";

    list->selectView(grid::GridViewList::Log);

    waitIdle();
    QCoreApplication::processEvents();

    EXPECT_EQ(grid()->rowAt(0), 0) << "the log starts at its first row";
    EXPECT_EQ(grid()->horizontalScrollBar()->maximum(), 0) << "every column in sight";
    const QRect gridArea = grid()->geometry();
    for (int b = 0; b < Panel::CommandCount; ++b) {
        QPushButton* button = commands()->button(b);
        SCOPED_TRACE(button->text().toStdString());
        // The button's rectangle in panel coordinates, so it can be compared with the grid's
        // geometry.
        const QRect area(button->mapTo(panel, QPoint(0, 0)), button->size());
        EXPECT_FALSE(area.intersects(gridArea)) << "the buttons stand beside the grid";
        EXPECT_LE(area.right(), panel->width() - 1) << "and inside the panel";
        // TextInset is taken off both sides of the button, leaving the width the caption may use.
        EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()),
                  button->width() - 2 * Panel::TextInset) << "the caption fits";
    }
    const QRect box(commands()->periodBox()->mapTo(panel, QPoint(0, 0)), commands()->periodBox()->size());
    EXPECT_FALSE(box.intersects(gridArea));
}

TEST_F(LogView, ThePeriodBoxNamesThePeriodTheGridShows)
{
    addTickets(current, 2);
    addTickets(1234, 3);
    list->selectView(grid::GridViewList::Log);
    waitIdle();
    ASSERT_EQ(commands()->periodBox()->text(), QString::number(current));

    // A run for another period shows that period's log.
    panel->ShowLogGrid(1234, 0);
    waitIdle();
    EXPECT_EQ(shownPeriods(), std::set<int>{1234});
    EXPECT_EQ(commands()->periodBox()->text(), QStringLiteral("1234"));

    // A ticket typed in now belongs to the period shown.
    const int row = lastRow();
    // The typed ticket takes its 总期数 from the period now shown, 1234, not from the session's
    // current one.
    ASSERT_TRUE(typeInto(row, grid::LogModel::ColRedA, QStringLiteral("9")));
    EXPECT_EQ(text(row, grid::LogModel::ColPeriod), QStringLiteral("1234"));
}

TEST_F(LogView, PastedTextKeepsOnlyWhatTheKeysLetThrough)
{
    list->selectView(grid::GridViewList::Log);
    waitIdle();
    // Goes through the box's own context menu paste, so the same input filtering applies as when a
    // user pastes. The caption is matched with its '&' accelerator removed, in English or Chinese.
    const auto pasteInto = [](QLineEdit* box, const QString& text) {
        box->clear();
        QGuiApplication::clipboard()->setText(text);
        // What 粘贴 of the box's own context menu does.
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        QAction* paste = nullptr;
        for (QAction* a : menu->actions()) {
            const QString caption = a->text().remove(QLatin1Char('&'));
            if (caption.startsWith(QStringLiteral("Paste")) || caption.startsWith(QStringLiteral("粘贴")))
                paste = a;
        }
        ASSERT_NE(paste, nullptr);
        ASSERT_TRUE(paste->isEnabled());
        paste->trigger();
    };
    const struct {
        QString pasted;
        QString kept;
    } cases[] = {
        {QStringLiteral("中文abc"), QString()},
        {QStringLiteral("a1b2."), QStringLiteral("12.")},
        {QStringLiteral("１2"), QStringLiteral("2")}, // a full-width digit is no key either
        {QStringLiteral("3494"), QStringLiteral("3494")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        pasteInto(commands()->periodBox(), c.pasted);
        EXPECT_EQ(commands()->periodBox()->text(), c.kept);

        // A cell's editor in the grid.
        grid()->setFocus();
        grid()->setCurrentIndex(cell(lastRow(), grid::LogModel::ColRedA));
        // Typing a key on the current cell opens its editor; the paste then replaces the "1"
        // because pasteInto clears the editor first.
        QTest::keyClicks(grid(), QStringLiteral("1"));
        auto* editor = qobject_cast<QLineEdit*>(editorAt(lastRow(), grid::LogModel::ColRedA));
        ASSERT_NE(editor, nullptr);
        pasteInto(editor, c.pasted);
        EXPECT_EQ(editor->text(), c.kept);
        // Escape cancels the edit, so no ticket is stored and the next case starts again from the
        // empty entry row.
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
}

// Five tickets: two in period 100 and three in the current period.
TEST_F(LogView, AnEmptyBoxShowsEveryPeriodAndKeepsTheTagForDeletion)
{
    addTickets(100, 2);
    addTickets(current, 3);
    list->selectView(grid::GridViewList::Log);
    waitIdle();
    ASSERT_EQ(commands()->tag(), QString::number(current));

    // An empty box shows every period but leaves the tag on the current period, and deletion
    // follows the tag.
    enterInBox(QString());
    EXPECT_EQ(shownPeriods(), (std::set<int>{100, current}));
    EXPECT_EQ(commands()->tag(), QString::number(current));

    prompts.answerNext(ui::PromptAnswer::Yes);
    click(Panel::DeleteShown);
    // The three current tickets are gone and period 100's two remain, although all five were
    // shown.
    EXPECT_EQ(logRows(), 2) << "only the tagged period is deleted";
    EXPECT_EQ(logRows(QStringLiteral("WHERE 总期数=100")), 2);
}

TEST_F(LogView, ShowAllThenDeleteEmptiesTheWholeLog)
{
    addTickets(100, 2);
    addTickets(current, 3);
    list->selectView(grid::GridViewList::Log);
    waitIdle();

    // 显示全部 sets the tag to AllPeriodsTag, which makes the following 删除记录 cover the whole log.
    click(Panel::ShowAll);
    EXPECT_EQ(shownRows(), 5);
    EXPECT_EQ(commands()->tag(), log::AllPeriodsTag);
    EXPECT_TRUE(enabled(Panel::ShowAll));
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));

    // No keeps everything.
    busy.clear();
    // Answered No, the confirmation changes nothing; its default answer is No, so pressing Enter
    // keeps the rows.
    prompts.answerNext(ui::PromptAnswer::No);
    click(Panel::DeleteShown);
    EXPECT_EQ(logRows(), 5);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].title, ui::InfoTitle);
    EXPECT_EQ(prompts.asked[0].text, QStringLiteral("真的确认要删除记录吗？"));
    EXPECT_EQ(prompts.asked[0].buttons, ui::PromptButtons::YesNo);
    EXPECT_EQ(prompts.asked[0].icon, ui::PromptIcon::Warning);
    EXPECT_EQ(prompts.asked[0].defaultAnswer, ui::PromptAnswer::No) << "Enter must not delete the rows";

    prompts.answerNext(ui::PromptAnswer::Yes);
    click(Panel::DeleteShown);
    EXPECT_EQ(logRows(), 0);
    EXPECT_EQ(shownRows(), 0);
    // With the log empty the tag falls back to EmptyLogPeriod.
    EXPECT_EQ(commands()->tag(), QString::number(log::EmptyLogPeriod));
    // Every index from DeleteShown through CheckDraw must be disabled, so these buttons must keep
    // consecutive indices; any button placed between them is checked too.
    for (int b = Panel::DeleteShown; b <= Panel::CheckDraw; ++b)
        EXPECT_FALSE(enabled(b)) << b;
    EXPECT_TRUE(enabled(Panel::ShowAll));
    EXPECT_TRUE(enabled(Panel::Export));
    EXPECT_FALSE(busy.empty());
    EXPECT_FALSE(busy.back()) << "the busy notice ends off";
}

TEST_F(LogView, TheBusyNoticeWindowMakesWayForTheDeletionQuestion)
{
    addTickets(current, 1);
    list->selectView(grid::GridViewList::Log);
    waitIdle();
    // Each entry pairs the window's new state with the number of questions asked by then.
    std::vector<std::pair<bool, size_t>> windowShown; // shown, questions asked by then
    panel->setBusyNoticeWindow([&](bool shown) { windowShown.push_back({shown, prompts.asked.size()}); });
    prompts.answerNext(ui::PromptAnswer::No);
    click(Panel::DeleteShown);
    // The window is hidden before the confirmation is asked (0 questions) and shown again after it
    // (1 question), so it never covers the question.
    EXPECT_EQ(windowShown, (std::vector<std::pair<bool, size_t>>{{false, 0}, {true, 1}}));
}

TEST_F(LogView, AFailingCommandEndsInTheCommonMessage)
{
    addTickets(current, 2);
    // The trigger aborts every DELETE on the log, so the confirmed deletion fails with both rows
    // still in place.
    Sql(store->main(), QStringLiteral(
        "CREATE TRIGGER keep_log BEFORE DELETE ON 日志表 BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    list->selectView(grid::GridViewList::Log);
    waitIdle();
    // Disabled by hand, so the check below shows that the failure path turns Export back on.
    commands()->button(Panel::Export)->setEnabled(false);

    prompts.answerNext(ui::PromptAnswer::Yes);
    click(Panel::DeleteShown);

    // Two prompts: the confirmation first, then the failure message.
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].title, ui::AppTitle);
    EXPECT_EQ(prompts.asked[1].text, QStringLiteral("无法正常导出数据！需要你的系统安装有Excel！"));
    EXPECT_EQ(prompts.asked[1].icon, ui::PromptIcon::None);
    EXPECT_TRUE(enabled(Panel::Export));
    EXPECT_FALSE(busy.back());
    EXPECT_EQ(logRows(), 2);
}

TEST_F(LogView, LaterCommandsRunInsideTheCommonFrame)
{
    list->selectView(grid::GridViewList::Log);
    waitIdle();
    // The later commands start jobs whose runs show the busy notice: the
    // frame leaves it to them. Its own branches show it themselves.
    std::vector<int> ran;
    // Both handlers are replaced by recorders, so the clicks run only the common frame around
    // them.
    panel->setLogCommand(Panel::Export, [&] { ran.push_back(Panel::Export); });
    panel->setLogCommand(Panel::CheckDraw, [&] { ran.push_back(Panel::CheckDraw); });
    // Enabled by hand so the click reaches the command.
    commands()->button(Panel::CheckDraw)->setEnabled(true);
    click(Panel::Export);
    click(Panel::CheckDraw);
    // The frame shows no busy notice of its own for these commands; 显示全部, handled in the frame's
    // own branch, shows it once.
    EXPECT_TRUE(busy.empty());
    EXPECT_EQ(ran, (std::vector<int>{Panel::Export, Panel::CheckDraw}));
    click(Panel::ShowAll);
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
}

// A log may hold millions of rows: 显示全部 and 删除记录 leave the window's
// thread at once and work on a worker as runs of the session, and the grid
// reads the rows' values a page at a time as it is scrolled down.
TEST_F(LogView, ShowAllAndDeleteWorkOnAWorkerAndTheGridReadsItsRowsInPages)
{
    // 1000 tickets in all: 600 of period 100 and 400 of the current period.
    addTickets(100, 600);
    addTickets(current, 400);
    list->selectView(grid::GridViewList::Log);
    waitIdle();
    std::vector<ui::Session::Run> runs;
    // Records every run change from here on; window.get() is the receiver, so the slot runs on the
    // window's thread.
    QObject::connect(session.get(), &ui::Session::runChanged, window.get(),
                     [&](ui::Session::Run run) { runs.push_back(run); });

    // No waitIdle yet: the run must still be going when the click returns.
    QTest::mouseClick(commands()->button(Panel::ShowAll), Qt::LeftButton);
    EXPECT_EQ(session->run(), ui::Session::Run::ShowLog) << "the click returns while the rows are read";
    waitIdle();
    EXPECT_EQ(commands()->tag(), log::AllPeriodsTag);
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    // The order the grid must show, used to check every row once all are read.
    const std::vector<log::LogRow> expected = log::LoadLogRows(store->main(), 0, 0);
    ASSERT_EQ(expected.size(), 1000u);
    EXPECT_LT(shownRows(), 1000) << "only the first rows are read";
    EXPECT_TRUE(model()->canFetchMore({}));

    // Scrolled to the bottom again and again, the grid reads on to the last row.
    for (int pages = 0; pages < 10 && model()->canFetchMore({}); ++pages) {
        grid()->scrollToBottom();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(shownRows(), 1000);
    for (int r = 0; r < shownRows(); ++r) {
        ASSERT_EQ(text(r, grid::LogModel::ColId).toInt(), expected[static_cast<std::size_t>(r)].id) << r;
        ASSERT_EQ(text(r, grid::LogModel::ColSerial).toInt(), expected[static_cast<std::size_t>(r)].serial) << r;
    }
    // A ticket typed in stays below every row of the log.
    ASSERT_TRUE(typeInto(lastRow(), grid::LogModel::ColRedA, QStringLiteral("9")));
    // Row 1000 is the row after the last of the 1000 log rows.
    EXPECT_EQ(text(1000, grid::LogModel::ColRedA), QStringLiteral("9"));

    busy.clear();
    prompts.answerNext(ui::PromptAnswer::Yes);
    QTest::mouseClick(commands()->button(Panel::DeleteShown), Qt::LeftButton);
    EXPECT_EQ(session->run(), ui::Session::Run::DeleteLog) << "the click returns while the rows are deleted";
    waitIdle();
    EXPECT_EQ(logRows(), 0);
    EXPECT_EQ(shownRows(), 0);
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    // Each run goes back to None; the deletion's run is followed by a ShowLog run that reloads the
    // now empty grid.
    const std::vector<ui::Session::Run> expectedRuns = {
        ui::Session::Run::ShowLog, ui::Session::Run::None,      ui::Session::Run::DeleteLog,
        ui::Session::Run::None,    ui::Session::Run::ShowLog, ui::Session::Run::None};
    EXPECT_EQ(runs, expectedRuns);
}

TEST_F(LogView, TheSizeWarningStartsAboveFiftyThousandRows)
{
    struct Case {
        int rows;
        bool warned;
    };
    // The limit itself gives no warning; one row more gives one.
    for (const Case c : {Case{50000, false}, Case{50001, true}}) {
        SCOPED_TRACE(c.rows);
        // Each case starts from an empty log, so the count is exactly c.rows.
        Sql(store->main(), QStringLiteral("DELETE FROM 日志表"));
        addTickets(77, c.rows);
        prompts.asked.clear();
        // Leaving the log view and entering it again makes the view load again, where the size
        // check is made.
        list->selectView(grid::GridViewList::History);
        list->selectView(grid::GridViewList::Log);
        waitIdle();
        ASSERT_EQ(prompts.asked.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(prompts.asked[0].title, ui::InfoTitle);
            EXPECT_EQ(prompts.asked[0].text, sizeWarning);
            EXPECT_EQ(prompts.asked[0].icon, ui::PromptIcon::Information);
        }
        EXPECT_EQ(panel->currentView(), grid::GridPanel::LogView) << "the warning never blocks the view";
    }
}

TEST_F(LogView, TypedTicketsContinueOneCounterForTheWholeRun)
{
    // Twelve tickets in the current period and three in period current - 5.
    addTickets(current, 12);
    addTickets(current - 5, 3);
    list->selectView(grid::GridViewList::Log);
    waitIdle();

    const auto typeTicket = [&](const QString& red) {
        const int row = lastRow();
        EXPECT_TRUE(typeInto(row, grid::LogModel::ColRedA, red));
        return std::pair{text(row, grid::LogModel::ColSerial).toInt(), text(row, grid::LogModel::ColPeriod).toInt()};
    };
    // The first typed ticket follows the current period's twelve; the ball value 40 is stored
    // unchecked.
    EXPECT_EQ(typeTicket(QStringLiteral("3")), std::pair(13, current));
    EXPECT_EQ(typeTicket(QStringLiteral("40")), std::pair(14, current)) << "no range test in the log";
    // The generated tickets themselves take no typing.
    EXPECT_FALSE(cell(0, grid::LogModel::ColRedA).flags() & Qt::ItemIsEditable);

    enterInBox(QString::number(current - 5));
    // Period current - 5 holds only serials 1..3, yet the typed ticket gets 15: it goes on from
    // the earlier typed ticket, not from this period's own tickets.
    EXPECT_EQ(typeTicket(QStringLiteral("8")), std::pair(15, current - 5)) << "the counter runs on";

    enterInBox(QStringLiteral("4321"));
    // Period 4321 has no tickets, so its first typed ticket is 1.
    EXPECT_EQ(typeTicket(QStringLiteral("9")), std::pair(1, 4321)) << "a period without tickets starts at 1";

    // The out-of-range ticket was stored as serial 14 of the current period.
    EXPECT_EQ(Count(store->main(), QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE 总期数=? AND 序号=14 AND 红球A=40"),
                    {current}),
              1);
}

} // namespace
