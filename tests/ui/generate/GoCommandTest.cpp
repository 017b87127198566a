/*
 * Runs the whole program offline on a scratch data folder and drives the Go command end to end. Go
 * shows the mode dialog and then either writes every combination of the selected numbers or
 * searches all combinations against the filter settings; the tickets go into the log table for one
 * period, and the run ends on the log view. ScriptedPrompt answers questions in order and records
 * them, answerDialog fills the mode dialog when it appears, and waitForGo blocks until the command
 * and the session are both idle. The tests cover the rows written, the questions and their order,
 * stopping and closing mid-search, transaction visibility, and the main window's release.
 */
#include "PermissiveSettings.h"
#include "ScriptedPrompt.h"
#include "TestSupport.h"

#include "store/Sql.h"
#include "store/Store.h"
#include "ui/Session.h"
#include "ui/generate/FormOption.h"
#include "ui/generate/GoCommand.h"
#include "ui/generate/frmTip_ro.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/LogModel.h"
#include "ui/main/Startup.h"
#include "ui/main/frmMain.h"
#include "ui/select/NumberBox.h"
#include "ui/select/SelectionPanel.h"
#include "ui/shell/PictureButtonStrip.h"
#include "ui/shell/frmTipBusy.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>

using namespace cq;
using namespace cq::test;
using ui::PromptAnswer;

namespace {
// Asked when the target period already has rows in the log; Yes deletes them, No keeps them.
const QString ExistingQuestion = QStringLiteral("该期数已有记录存在日志表中!要删除它吗？\n按'是',删除它;按'否'保留它!");
// Shown once a search passes its row limit.
const QString LimitMessage = QStringLiteral("哇,已经超过50000注了!再选也没什么实际意义,不如缩小参数范围再重来^_^");
// Start of the final message; finalCount reads the number between it and the last three
// characters.
const QString FinalPrefix = QStringLiteral("符合条件的号码共有：");

// The real program, started offline on a scratch folder with the full history.
class GoTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Startup gets its own data folder and the scripted prompts, so no real message box can
        // block the test.
        startup = std::make_unique<ui::Startup>(ui::Startup::Options{scratch.dataDir(), false, 0}, prompts);
        bool shown = false;
        QObject::connect(startup.get(), &ui::Startup::started, [&] { shown = true; });
        ASSERT_TRUE(startup->begin());
        // The start's last step runs on a worker.
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 10'000));
        w = startup->mainWindow();
        session = startup->session();
        period = session->currentPeriod();
        // Questions asked while starting are dropped, so each test sees only its own.
        prompts.asked.clear();
    }

    ui::SelectionPanel& panel() const { return *w->selectionPanel(); }
    QSqlDatabase db() const { return startup->store()->main(); }
    // Counts one period's log rows through the main window's own connection.
    int rows(int p) const { return Count(db(), QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE 总期数=?"), {p}); }

    // Answers the mode dialog when it comes up.
    void answerDialog(bool search, const QString& typedPeriod = QString(), bool cancel = false)
    {
        // The connection lives in a shared pointer so the handler can disconnect itself: it
        // answers only the first dialog shown after the call, and every Go needs its own
        // answerDialog.
        auto conn = std::make_shared<QMetaObject::Connection>();
        *conn = QObject::connect(w->goCommand(), &ui::GoCommand::formOptionShown, [=](ui::FormOption* form) {
            QObject::disconnect(*conn);
            // A null text leaves the period the dialog filled in; search is clicked before accept
            // so the chosen mode goes out with it.
            if (!typedPeriod.isNull())
                form->periodBox()->setText(typedPeriod);
            if (search)
                form->searchOption()->click();
            if (cancel)
                form->reject();
            else
                form->accept();
        });
    }
    // Releases the Go button as the user does, and waits until the command is over.
    void releaseGo()
    {
        // Releasing the picture button goes through the strip's click handling, unlike go(), which
        // calls the command directly.
        QTest::mouseClick(w->buttons()->button(ui::PictureButtonStrip::Go), Qt::LeftButton);
        waitForGo();
    }
    // Go as the program calls it, then the wait for its end.
    void go()
    {
        w->goCommand()->Go();
        waitForGo();
    }
    void waitForGo()
    {
        // The log view Go ends on reads its rows on a worker.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w->goCommand()->running() && !session->running(); }, 120'000))
            << "Go never ended";
    }

    // Reds 01..07 with bankers 03 and 05, blues 01 and 02: ten tickets.
    void tickSmallSelection()
    {
        panel().ResetNumberColours(); // no unlikely questions here
        for (int n = 1; n <= 7; ++n)
            panel().redBox(n)->click();
        // Clicking 03 and 05 again, each after queueing a Yes, turns them into bankers.
        for (int n : {3, 5}) {
            prompts.answerNext(PromptAnswer::Yes);
            panel().redBox(n)->click();
        }
        panel().blueBox(1)->click();
        panel().blueBox(2)->click();
        // With 03 and 05 fixed, the other four reds come from five: C(5,4) = 5, times two blues,
        // gives 10.
        ASSERT_EQ(panel().ComboCount(), 10);
        prompts.asked.clear();
    }

    void allowEverything() { session->editSettings([](FilterSettings& f) { AllowEverything(f); }); }

    // The final message's count.
    int finalCount() const
    {
        for (const auto& a : prompts.asked) {
            if (a.text.startsWith(FinalPrefix))
                return a.text.mid(FinalPrefix.size()).chopped(3).toInt();
        }
        // -1 when no final message was shown.
        return -1;
    }
    bool asked(const QString& text) const
    {
        return std::any_of(prompts.asked.begin(), prompts.asked.end(), [&](const auto& a) { return a.text == text; });
    }

    // The rows the log view lists (its model adds a row for typing).
    int shownLogRows() const
    {
        const auto* model = qobject_cast<const ui::grid::LogModel*>(w->gridPanel()->grid()->model());
        // -1 when the grid holds another model.
        return model ? model->shownRowCount() : -1;
    }

    void expectSettled() const
    {
        // Every busy flag, the busy notice and the progress window must be down after a run, or
        // the main window would stay held.
        EXPECT_FALSE(w->inputHeld());
        EXPECT_FALSE(session->searching());
        EXPECT_FALSE(session->logTaskRunning());
        EXPECT_FALSE(w->busy()->isVisible());
        EXPECT_FALSE(w->goCommand()->progressWindow()->isVisible());
        EXPECT_FALSE(w->goCommand()->running());
    }

    ScriptedPrompt prompts;
    ScratchStore scratch;
    std::unique_ptr<ui::Startup> startup;
    ui::frmMain* w = nullptr;
    ui::Session* session = nullptr;
    int period = 0;
};
} // namespace

TEST_F(GoTest, SelectedNumbersWriteEveryCombinationWithTheBankersAndShowTheLog)
{
    tickSmallSelection();
    answerDialog(false);
    releaseGo();
    EXPECT_TRUE(prompts.asked.empty());
    ASSERT_EQ(rows(period), 10);
    // All ten rows must hold both bankers and one of the two ticked blues.
    EXPECT_EQ(Count(db(), QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE 总期数=? AND 红球F<=7 AND 蓝球 IN (1,2) "
                                         "AND 3 IN (红球A,红球B,红球C,红球D,红球E,红球F) "
                                         "AND 5 IN (红球A,红球B,红球C,红球D,红球E,红球F)"),
                    {period}),
              10);
    EXPECT_EQ(w->gridPanel()->currentView(), ui::grid::GridPanel::LogView);
    EXPECT_EQ(shownLogRows(), 10);
    expectSettled();
}

TEST_F(GoTest, SelectedNumbersGoToTheTypedPeriod)
{
    tickSmallSelection();
    answerDialog(false, QStringLiteral("3400"));
    // The typed 3400 replaces the current period as the target.
    go();
    EXPECT_EQ(rows(3400), 10);
    EXPECT_EQ(rows(period), 0);
    EXPECT_EQ(shownLogRows(), 10) << "the log shows the typed period";
}

TEST_F(GoTest, ExistingRowsAreDeletedOrKeptAsAnswered)
{
    tickSmallSelection();
    answerDialog(false);
    go();
    ASSERT_EQ(rows(period), 10);
    const int firstMaxId = Count(db(), QStringLiteral("SELECT MAX(ID) FROM 日志表"));

    struct Case {
        PromptAnswer answer;
        int rowsAfter;
    };
    // No first keeps the ten rows and adds ten more (20); Yes then deletes all twenty before
    // writing ten.
    for (const Case& c : {Case{PromptAnswer::No, 20}, Case{PromptAnswer::Yes, 10}}) {
        SCOPED_TRACE(c.answer == PromptAnswer::Yes ? "Yes" : "No");
        const int maxIdBefore = Count(db(), QStringLiteral("SELECT MAX(ID) FROM 日志表"));
        prompts.asked.clear();
        prompts.answerNext(c.answer);
        answerDialog(false);
        go();
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text, ExistingQuestion);
        EXPECT_EQ(prompts.asked[0].title, QStringLiteral("信息提示"));
        EXPECT_EQ(prompts.asked[0].buttons, ui::PromptButtons::YesNo);
        EXPECT_EQ(prompts.asked[0].defaultAnswer, PromptAnswer::No) << "Enter must not delete the period's tickets";
        EXPECT_EQ(rows(period), c.rowsAfter);
        // New rows continue the IDs, and the 序号 of the rows kept.
        EXPECT_EQ(Count(db(), QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE 总期数=? AND ID>?"), {period, maxIdBefore}),
                  10);
        // Serial numbers continue after kept rows (11..20 after No) and restart at 1 after a
        // delete.
        const int firstSerial = c.answer == PromptAnswer::No ? 11 : 1;
        EXPECT_EQ(Count(db(), QStringLiteral("SELECT MIN(序号) FROM 日志表 WHERE ID>?"), {maxIdBefore}), firstSerial);
        EXPECT_EQ(Count(db(), QStringLiteral("SELECT MAX(序号) FROM 日志表 WHERE ID>?"), {maxIdBefore}), firstSerial + 9);
        expectSettled();
    }
    EXPECT_GT(Count(db(), QStringLiteral("SELECT MIN(ID) FROM 日志表 WHERE 总期数=?"), {period}), firstMaxId)
        << "after Yes only the newest rows are left";
}

TEST_F(GoTest, TheExistingRowsQuestionComesBeforeTheProgressWindow)
{
    tickSmallSelection();
    answerDialog(false);
    go(); // ten rows of the period already in the log
    allowEverything();
    // Only blue 1 stays allowed, so the search reports progress early, and the first report clicks
    // stop.
    for (int i = 1; i <= SlotCount; ++i)
        session->editSettings([&](FilterSettings& f) { f.params.kind[KindBlue].slot[i].selected = i == 1; });
    ui::frmTip_ro* progress = w->goCommand()->progressWindow();
    bool asked = false, progressUp = true, searching = true, pictureMoving = true;
    // Runs while the existing-rows question is up; it repaints the main window, which during a
    // search brings the progress window back, and samples the state to show no search has started
    // yet.
    prompts.whileOpen = [&](const ScriptedPrompt::Asked& a) {
        if (a.text != ExistingQuestion)
            return;
        asked = true;
        // The main window repaints under the question.
        w->repaint();
        QCoreApplication::processEvents();
        progressUp = progress->isVisible();
        searching = session->searching();
        pictureMoving = !progress->movingPicture()->isHidden();
    };
    QObject::connect(w->goCommand(), &ui::GoCommand::searchProgress, progress,
                     [&] { QTest::mouseClick(progress->stopLabel(), Qt::LeftButton); });
    prompts.answerNext(PromptAnswer::No);
    answerDialog(true);
    go();

    ASSERT_TRUE(asked);
    EXPECT_FALSE(progressUp) << "nothing stands over the question";
    EXPECT_FALSE(searching);
    EXPECT_FALSE(pictureMoving);
    EXPECT_GE(rows(period), 10) << "No keeps the rows";
    expectSettled();
}

TEST_F(GoTest, TooFewNumbersWriteNothing)
{
    panel().ResetNumberColours(); // no unlikely questions here
    for (int n = 1; n <= 5; ++n)
        panel().redBox(n)->click();
    panel().blueBox(1)->click();
    answerDialog(false);
    go();
    // Five reds are one short, so Go stops at an error message, writes nothing and leaves the
    // selection panel up.
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, QStringLiteral("出错啦^_^红球号码至少要有6个,蓝球号码至少要有1个才可以!"));
    EXPECT_EQ(rows(period), 0);
    EXPECT_FALSE(panel().isHidden());
    EXPECT_EQ(w->gridPanel()->currentView(), ui::grid::GridPanel::LogView);
    expectSettled();
}

TEST_F(GoTest, CancelGeneratesNothing)
{
    tickSmallSelection();
    answerDialog(false, QString(), true);
    releaseGo();
    EXPECT_TRUE(prompts.asked.empty());
    // Cancel leaves the whole log table empty and asks nothing.
    EXPECT_EQ(Count(db(), QStringLiteral("SELECT COUNT(*) FROM 日志表")), 0);
    expectSettled();
}

TEST_F(GoTest, SearchEndsAtTheLimitKeepingTheEarlierRowsWhenAsked)
{
    tickSmallSelection();
    answerDialog(false);
    go(); // ten rows of the period already in the log
    const int oldMaxId = Count(db(), QStringLiteral("SELECT MAX(ID) FROM 日志表"));

    allowEverything();
    prompts.asked.clear();
    // Queued for the existing-rows question: No keeps the ten rows.
    prompts.answerNext(PromptAnswer::No); // keep them
    answerDialog(true);
    releaseGo();

    // Three prompts in order: the existing rows, the limit, then the final count.
    ASSERT_EQ(prompts.asked.size(), 3u);
    EXPECT_EQ(prompts.asked[0].text, ExistingQuestion);
    EXPECT_EQ(prompts.asked[1].text, LimitMessage);
    EXPECT_EQ(prompts.asked[1].icon, ui::PromptIcon::Information);
    const int shown = finalCount();
    EXPECT_GT(shown, 50000);
    const int newRows = rows(period) - 10;
    // The count shown passes 50000 and equals the rows written after the ten kept.
    EXPECT_EQ(shown, newRows) << "the limit is checked where the counter is shown";
    // The first new row takes the next ID after the old ones and carries serial 11, following the
    // ten kept.
    EXPECT_EQ(Count(db(), QStringLiteral("SELECT MIN(ID) FROM 日志表 WHERE 总期数=? AND 序号=11 AND ID>?"),
                    {period, oldMaxId}),
              oldMaxId + 1);
    EXPECT_EQ(w->gridPanel()->currentView(), ui::grid::GridPanel::LogView);
    EXPECT_EQ(shownLogRows(), rows(period));
    expectSettled();
}

TEST_F(GoTest, StopLabelEndsTheSearchKeepingWhatWasWritten)
{
    allowEverything();
    // One blue only: the run polls long before it could reach the limit.
    for (int i = 1; i <= SlotCount; ++i)
        session->editSettings([&](FilterSettings& f) { f.params.kind[KindBlue].slot[i].selected = i == 1; });
    bool clicked = false;
    bool progressUp = false;
    // The first report with rows written clicks stop, after sampling that the progress window is
    // up and input is held.
    QObject::connect(w->goCommand(), &ui::GoCommand::searchProgress, [&](std::int32_t written) {
        if (!clicked && written > 0) {
            clicked = true;
            progressUp = w->goCommand()->progressWindow()->isVisible() && w->inputHeld();
            QTest::mouseClick(w->goCommand()->progressWindow()->stopLabel(), Qt::LeftButton);
        }
    });
    answerDialog(true);
    go();
    ASSERT_TRUE(clicked);
    EXPECT_FALSE(asked(LimitMessage));
    const int shown = finalCount();
    const int written = rows(period);
    EXPECT_TRUE(progressUp) << "the progress window is up over the disabled main window while it runs";
    EXPECT_GT(written, 0);
    EXPECT_LT(written, 50000);
    EXPECT_GE(shown, 0);
    EXPECT_LE(shown, written) << "the counter lags the rows written";
    EXPECT_EQ(w->gridPanel()->currentView(), ui::grid::GridPanel::LogView);
    expectSettled();
}

TEST_F(GoTest, RepaintDuringASearchBringsTheProgressWindowBack)
{
    allowEverything();
    for (int i = 1; i <= SlotCount; ++i)
        session->editSettings([&](FilterSettings& f) { f.params.kind[KindBlue].slot[i].selected = i == 1; });
    int calls = 0;
    bool hidden = false, back = false;
    // On the first report only: hide the progress window, repaint the main window, check that the
    // progress window is shown again, then stop.
    QObject::connect(w->goCommand(), &ui::GoCommand::searchProgress, [&](std::int32_t) {
        ui::frmTip_ro* progress = w->goCommand()->progressWindow();
        if (++calls == 1) {
            progress->hide();
            hidden = !progress->isVisible();
            w->repaint();
            QCoreApplication::processEvents();
            back = progress->isVisible();
            QTest::mouseClick(progress->stopLabel(), Qt::LeftButton);
        }
    });
    answerDialog(true);
    go();
    ASSERT_GE(calls, 1);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(back) << "the main window's repaint shows the progress window again";
    expectSettled();
}

TEST_F(GoTest, TheWindowIsServedWhileTheSearchWritesOnItsOwnThread)
{
    allowEverything();
    for (int i = 1; i <= SlotCount; ++i)
        session->editSettings([&](FilterSettings& f) { f.params.kind[KindBlue].slot[i].selected = i == 1; });
    // A timer of the window's thread: it fires while the search runs, and
    // each time it reads the log through the window's own connection.
    int fires = 0;
    // Each distinct row count the window's connection read while the search ran.
    std::set<int> rowsSeen;
    std::int32_t reported = 0;
    QObject::connect(w->goCommand(), &ui::GoCommand::searchProgress, [&](std::int32_t written) { reported = written; });
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!session->searching())
            return;
        rowsSeen.insert(rows(period));
        w->repaint();
        // Stopped once the run has reported rows and the timer has read the log after that.
        if (++fires >= 3 && reported > 0)
            QTest::mouseClick(w->goCommand()->progressWindow()->stopLabel(), Qt::LeftButton);
    });
    // The timer starts when the mode dialog shows, before the search begins; its handler skips
    // fires until the session is searching.
    QObject::connect(w->goCommand(), &ui::GoCommand::formOptionShown, [&] { timer.start(); });
    answerDialog(true);
    go();
    timer.stop();

    EXPECT_GE(fires, 1) << "the timer fired during the run";
    EXPECT_GT(reported, 0);
    // The run may reach its limit and commit before the window hears that it
    // ended; a read sees all of its rows or none, never a part.
    const int kept = rows(period);
    EXPECT_GT(kept, 0) << "what the stopped run wrote is kept";
    for (int seen : rowsSeen)
        EXPECT_TRUE(seen == 0 || seen == kept)
            << "read " << seen << " of " << kept
            << " rows: the run's writes stay in its own transaction on its own connection until it ends";
    expectSettled();
}

TEST_F(GoTest, ClosingTheWindowGivesTheSearchUpAndLeavesTheStoreFree)
{
    allowEverything();
    for (int i = 1; i <= SlotCount; ++i)
        session->editSettings([&](FilterSettings& f) { f.params.kind[KindBlue].slot[i].selected = i == 1; });
    bool closed = false;
    QObject::connect(w->goCommand(), &ui::GoCommand::searchProgress, [&](std::int32_t written) {
        if (!closed && written > 0) {
            closed = true;
            prompts.answerNext(PromptAnswer::Yes); // 号码正在搜索中！确实要退出吗: 是
            w->close();
        }
    });
    answerDialog(true);
    go();

    // The quit question was answered Yes, so the run is given up with nothing written and no final
    // or limit message.
    ASSERT_TRUE(closed);
    EXPECT_TRUE(std::any_of(prompts.asked.begin(), prompts.asked.end(), [](const auto& a) {
        return a.text == QStringLiteral("号码正在搜索中！确实要退出吗^_^?");
    })) << "closing asks first";
    EXPECT_FALSE(w->goCommand()->running());
    EXPECT_FALSE(session->running());
    EXPECT_FALSE(w->goCommand()->progressWindow()->isVisible());
    EXPECT_FALSE(std::any_of(prompts.asked.begin(), prompts.asked.end(),
                             [](const auto& a) { return a.text.startsWith(FinalPrefix) || a.text == LimitMessage; }))
        << "nothing is said to a closed window";
    EXPECT_EQ(rows(period), 0) << "a run given up writes nothing";
    // No transaction is left open anywhere: the window's connection writes at once.
    EXPECT_NO_THROW({
        store::Exec(db(), QStringLiteral("BEGIN IMMEDIATE"));
        store::Exec(db(), QStringLiteral("ROLLBACK"));
    });
}

// A window manager activates the program's windows in its own order, and
// late: the progress window or the busy notice may be activated after its
// run has ended and it was hidden. Whatever the order, the main window is
// usable after every run.
TEST_F(GoTest, TheMainWindowIsEnabledAfterEveryRunWhateverTheWindowManagerActivates)
{
    tickSmallSelection();
    // Sends WindowActivate straight to a window, as a window manager's activation would arrive.
    const auto activate = [](QWidget* window) {
        QEvent e(QEvent::WindowActivate);
        QCoreApplication::sendEvent(window, &e);
    };
    // During every run and right after it, both windows are activated as a
    // window manager would do it.
    QObject::connect(session, &ui::Session::runChanged, w, [&](ui::Session::Run run) {
        activate(w->goCommand()->progressWindow());
        activate(w->busy());
        // The zero-time single shot repeats the activations after the run change has been handled;
        // the main window is activated too once no run is left.
        QTimer::singleShot(0, w, [&, run] {
            activate(w->goCommand()->progressWindow());
            activate(w->busy());
            if (run == ui::Session::Run::None)
                activate(w);
        });
    });
    QObject::connect(w->goCommand(), &ui::GoCommand::searchProgress, w,
                     [&] { QTest::mouseClick(w->goCommand()->progressWindow()->stopLabel(), Qt::LeftButton); });
    for (int i = 1; i <= SlotCount; ++i)
        session->editSettings([&](FilterSettings& f) { f.params.kind[KindBlue].slot[i].selected = i == 1; });
    int runs = 0;
    // 24 rounds alternate combine (even) and search (odd); from the second round on, the period
    // already holds the previous round's rows, and Yes deletes them first.
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        const bool search = round % 2 == 1;
        if (search)
            allowEverything();
        if (rows(period) > 0)
            prompts.answerNext(PromptAnswer::Yes); // the period's rows of the round before go
        answerDialog(search);
        releaseGo();
        // The late activations of the window manager come after the run.
        QTest::qWait(5);
        EXPECT_FALSE(w->inputHeld());
        EXPECT_FALSE(w->busy()->isVisible());
        EXPECT_FALSE(w->goCommand()->progressWindow()->isVisible());
        // Counts rounds that left rows for the period; all 24 must.
        runs += rows(period) > 0;
    }
    EXPECT_EQ(runs, 24);
}
