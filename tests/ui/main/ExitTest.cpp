#include "PermissiveSettings.h"
#include "RunningProgram.h"
#include "TinyHttpServer.h"

#include "history/SourceChain.h"
#include "log/DrawCheck.h"
#include "log/LogExport.h"
#include "log/LogGeneration.h"
#include "log/LogShrink.h"
#include "ui/backtest/BacktestWindow.h"
#include "ui/generate/FormOption.h"
#include "ui/generate/GoCommand.h"
#include "ui/main/OptionsMenu.h"

#include "analysis/Settings.h"
#include "store/Schema.h"
#include "store/StoreHealth.h"
#include "ui/Session.h"
#include "ui/StoreWork.h"
#include "ui/shell/PictureButton.h"
#include "ui/shell/PictureButtonStrip.h"
#include "ui/shell/cSysTray_ro.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

using namespace cq;
using namespace cq::test;

namespace {
// The ways a user ends the program.
enum class Way { ExitButton, CtrlQ, TrayExit, WindowManager };
constexpr Way AllWays[] = {Way::ExitButton, Way::CtrlQ, Way::TrayExit, Way::WindowManager};

const char* WayName(Way way)
{
    switch (way) {
    case Way::ExitButton: return "退出程序 button";
    case Way::CtrlQ: return "Ctrl+Q";
    case Way::TrayExit: return "the tray's 退出程序";
    case Way::WindowManager: return "the window manager";
    }
    return "";
}

struct Running : RunningProgram {
    void clickExit()
    {
        ui::PictureButton* exit = window().buttons()->button(ui::PictureButtonStrip::Exit);
        QTest::mousePress(exit, Qt::LeftButton);
        QTest::mouseRelease(exit, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Whatever window has the keyboard (the busy notice, the search's
    // progress window, the main window) gets the keys.
    void pressCtrlQ()
    {
        QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, 2000);
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(target, nullptr) << "no window takes the keys";
        QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    void closeBy(Way way)
    {
        switch (way) {
        case Way::ExitButton: clickExit(); break;
        case Way::CtrlQ: pressCtrlQ(); break;
        case Way::TrayExit: window().tray()->exitAction()->trigger(); break;
        case Way::WindowManager: {
            // What a window manager's close (Alt+F4) does: a close request to
            // the window that has the keyboard (the busy notice or the
            // search's progress window while a job runs).
            QWindow* active = QGuiApplication::focusWindow();
            (active ? active : window().windowHandle())->close();
            break;
        }
        }
        QCoreApplication::processEvents();
    }
    int storedSlotFlag()
    {
        FilterSettings s;
        analysis::LoadSettings(startup->store()->main(), s);
        return s.params.kind[KindSum].slot[1].selected;
    }
};
} // namespace

TEST(ExitCommand, UnchangedSettingsAskOnce)
{
    Running r;
    r.prompts.answerNext(ui::PromptAnswer::Cancel);
    r.clickExit();
    ASSERT_EQ(r.prompts.asked.size(), 1u);
    EXPECT_EQ(r.prompts.asked[0].title, QStringLiteral("注意!!"));
    EXPECT_EQ(r.prompts.asked[0].text, QStringLiteral("真的要退出吗^_^？"));
    EXPECT_EQ(r.prompts.asked[0].buttons, ui::PromptButtons::OkCancel);
    EXPECT_EQ(r.exitCode, -1) << "Cancel keeps the program running";
    EXPECT_TRUE(r.window().isVisible());

    r.prompts.answerNext(ui::PromptAnswer::Ok);
    r.clickExit();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(r.window().tray()->InTray());
}

TEST(ExitCommand, ChangedSettingsOfferToSave)
{
    struct Case {
        ui::PromptAnswer answer;
        bool ends;
        bool saved;
    };
    for (const Case c : {Case{ui::PromptAnswer::Cancel, false, false}, Case{ui::PromptAnswer::No, true, false},
                         Case{ui::PromptAnswer::Yes, true, true}}) {
        Running r;
        r.startup->session()->editSettings([](FilterSettings& f) { f.params.kind[KindSum].slot[1].selected = false; });
        r.prompts.answerNext(c.answer);
        r.clickExit();
        ASSERT_EQ(r.prompts.asked.size(), 1u);
        EXPECT_EQ(r.prompts.asked[0].text, QStringLiteral("参数设置已经改变！要保存吗？"));
        EXPECT_EQ(r.prompts.asked[0].buttons, ui::PromptButtons::YesNoCancel);
        EXPECT_EQ(r.exitCode == 0, c.ends);
        EXPECT_EQ(r.storedSlotFlag() == 0, c.saved);
    }
}

TEST(ExitCommand, WhileSearchingAsksFirst)
{
    Running r;
    // A search that runs until it is told to stop. The exit command comes
    // from outside the disabled window meanwhile.
    ASSERT_TRUE(r.session().runJob(ui::Session::Run::Search, nullptr,
                                   [](const ui::WorkContext& work) {
                                       while (!work.stopWanted())
                                           QThread::msleep(2);
                                   },
                                   {}));
    EXPECT_TRUE(r.window().inputHeld()) << "the run holds the window";
    r.prompts.answerNext(ui::PromptAnswer::No);
    EXPECT_FALSE(r.window().confirmExit());
    ASSERT_EQ(r.prompts.asked.size(), 1u);
    EXPECT_EQ(r.prompts.asked[0].text, QStringLiteral("号码正在搜索中！确实要退出吗^_^?"));
    EXPECT_EQ(r.prompts.asked[0].defaultAnswer, ui::PromptAnswer::No) << "Enter must not drop the search";
    EXPECT_EQ(r.exitCode, -1);
    EXPECT_TRUE(r.session().searching());
    r.session().stopRun();
    r.waitIdle();
    EXPECT_FALSE(r.window().inputHeld());
}

// However the program is closed, it asks the same questions: a chart mark
// not saved is offered for saving, 取消 keeps the program running.
TEST(Closing, EveryWayAsksTheSameQuestions)
{
    for (const Way way : AllWays) {
        SCOPED_TRACE(WayName(way));
        for (const bool marked : {false, true}) {
            Running r;
            if (marked)
                r.session().editSettings([](FilterSettings& f) { f.params.kind[KindSum].slot[1].selected = false; });
            r.prompts.answerNext(ui::PromptAnswer::Cancel);
            r.closeBy(way);
            ASSERT_EQ(r.prompts.asked.size(), 1u);
            EXPECT_EQ(r.prompts.asked[0].title, QStringLiteral("注意!!"));
            EXPECT_EQ(r.prompts.asked[0].text,
                      marked ? QStringLiteral("参数设置已经改变！要保存吗？") : QStringLiteral("真的要退出吗^_^？"));
            EXPECT_EQ(r.exitCode, -1) << "取消 keeps the program running";
            EXPECT_TRUE(r.window().isVisible());
            EXPECT_TRUE(r.session().cursor().isOpen());

            r.prompts.answerNext(marked ? ui::PromptAnswer::Yes : ui::PromptAnswer::Ok);
            r.closeBy(way);
            EXPECT_EQ(r.prompts.asked.size(), 2u);
            EXPECT_EQ(r.exitCode, 0);
            EXPECT_FALSE(r.session().cursor().isOpen());
            EXPECT_FALSE(r.window().tray()->InTray());
            if (marked)
                EXPECT_EQ(r.storedSlotFlag(), 0) << "the mark was saved";
        }
    }
}

namespace {
// Every ticket of reds 1..16 and blues 1..13 in the log of the period: a
// log large enough that the log commands take a while over it.
void FillLargeLog(store::Store& st, int period)
{
    NumberSelection selection;
    for (int n = 1; n <= 16; ++n)
        selection.reds |= std::uint64_t{1} << n;
    for (int b = 1; b <= 13; ++b)
        selection.blues |= std::uint32_t{1} << b;
    ASSERT_TRUE(log::RunCombine(st, period, selection, log::ExistingRows::Delete).ok);
}
} // namespace

// Closing the main window while a long job runs stops it: the program has
// ended and its data folder is free again within two seconds, whatever the
// job was doing (here a server that never answers, a search over the whole
// space, a large log).
TEST(CloseWindow, DuringEveryLongJobTheProgramEndsAndFreesTheFolderWithinTwoSeconds)
{
    TinyHttpServer silent;
    silent.serve({}, TinyHttpServer::Mode::Silent);
    using Run = ui::Session::Run;
    // Closes the program the way the case asks, once the job is at work.
    std::function<void()> closeNow;
    const struct {
        const char* name;
        std::function<void(Running&)> start;
        Run run;
        std::function<bool()> ready = [] { return true; };
    } cases[] = {
        {"自动更新",
         [&](Running& r) {
             history::SetSources(r.session().store().main(), {silent.url().toString()});
             r.window().options()->run(ui::OptionsMenu::OnlineUpdate);
         },
         Run::Update, [&] { return silent.requests() > 0; }},
        {"搜索",
         [&](Running& r) {
             // Only the lowest sums: the search walks the whole space and
             // keeps few tickets, so it never ends at the ticket limit.
             r.session().editSettings([](FilterSettings& f) {
                 AllowEverything(f);
                 for (int i = 2; i <= KindSlotCount(KindSum); ++i)
                     f.params.kind[KindSum].slot[i].selected = false;
             });
             QObject::connect(r.window().goCommand(), &ui::GoCommand::formOptionShown, [](ui::FormOption* form) {
                 form->searchOption()->click();
                 form->accept();
             });
             // The moment the search is under way, its progress window up.
             QObject::connect(&r.session(), &ui::Session::runChanged, [&](Run run) {
                 if (run == Run::Search)
                     QTimer::singleShot(0, [&] { closeNow(); });
             });
             r.window().goCommand()->Go();
         },
         Run::Search, [] { return false; }},
        {"号码缩水",
         [](Running& r) {
             FillLargeLog(r.session().store(), 3000);
             r.session().runJob(Run::Shrink, nullptr,
                                [](const ui::WorkContext& work) {
                                    FilterSettings settings;
                                    AllowEverything(settings);
                                    ReductionChoice choice;
                                    choice.abandon = [&work] { return work.stopWanted(); };
                                    CompressFilters filters{};
                                    filters.fill(true);
                                    log::ShrinkLog(work.store(), 3000, 4, filters, settings, choice);
                                },
                                {});
         },
         Run::Shrink},
        {"最少注数缩水",
         [](Running& r) {
             FillLargeLog(r.session().store(), 3000);
             r.session().runJob(Run::LeastShrink, nullptr,
                                [](const ui::WorkContext& work) {
                                    FilterSettings settings;
                                    AllowEverything(settings);
                                    ReductionChoice choice;
                                    choice.kind = ReductionKind::Least;
                                    choice.abandon = [&work] { return work.stopWanted(); };
                                    log::ShrinkLog(work.store(), 3000, 4, CompressFilters{}, settings, choice);
                                },
                                {});
         },
         Run::LeastShrink},
        {"开奖核对",
         [](Running& r) {
             FillLargeLog(r.session().store(), 3000);
             r.session().runJob(Run::Check, nullptr,
                                [](const ui::WorkContext& work) {
                                    log::CheckDraw(work.store(), 3000, [&work] { return work.stopWanted(); });
                                },
                                {});
         },
         Run::Check},
        {"导出数据",
         [](Running& r) {
             FillLargeLog(r.session().store(), 3000);
             r.session().runJob(Run::Export, nullptr,
                                [](const ui::WorkContext& work) {
                                    log::ExportLogText(work.store(), 3000, ExportOptions{true, true, true, true, true},
                                                       log::DefaultExportPath(), [&work] { return work.stopWanted(); });
                                },
                                {});
         },
         Run::Export},
        {"回测",
         [](Running& r) {
             auto* w = new ui::backtest::BacktestWindow(r.session(), &r.window(), [] { return QString(); });
             w->allBox()->setChecked(true);
             w->show();
             w->startButton()->click();
         },
         Run::Backtest},
    };
    for (const auto& c : cases) {
        // The backtest window holds the main window by its modality: only
        // the tray reaches past it, and closing the main window as a program would.
        const bool modal = c.run == Run::Backtest;
        for (const Way way : AllWays) {
            if (modal && way != Way::TrayExit && way != Way::WindowManager)
                continue;
            SCOPED_TRACE(std::string(c.name) + " / " + WayName(way));
            auto r = std::make_unique<Running>();
            const QString dataDir = r->scratch.dataDir();
            QElapsedTimer sinceClose;
            bool closed = false;
            closeNow = [&] {
                if (closed)
                    return;
                closed = true;
                EXPECT_TRUE(r->session().running()) << "the job is still at work when the program is closed";
                sinceClose.start();
                // 是 drops a running search; 确定 ends the program otherwise.
                r->prompts.answerNext(c.run == Run::Search ? ui::PromptAnswer::Yes : ui::PromptAnswer::Ok);
                if (modal && way == Way::WindowManager)
                    r->window().close();
                else
                    r->closeBy(way);
            };
            c.start(*r);
            ASSERT_TRUE(QTest::qWaitFor([&] { return closed || (r->session().run() == c.run && c.ready()); }, 5000));
            closeNow();
            // A job that ends just then may tell its end first (a window
            // manager's close reaches the main window a moment later).
            const auto exitQuestions = std::count_if(r->prompts.asked.begin(), r->prompts.asked.end(),
                                                     [](const auto& a) { return a.title == QStringLiteral("注意!!"); });
            EXPECT_EQ(exitQuestions, 1) << "the exit question, asked once";
            EXPECT_TRUE(QTest::qWaitFor([&] { return r->exitCode >= 0; }, 5000)) << "the program never ended";
            EXPECT_EQ(r->exitCode, 0);
            EXPECT_FALSE(r->startup->workLeftRunning()) << "the job stopped in time";
            r->startup.reset(); // what is left of main(): the windows, the session and the store go
            const qint64 ended = sinceClose.elapsed();
            EXPECT_LT(ended, 2000) << "ms from the close to the end";

            EXPECT_EQ(store::StoreFileProblem(QDir(dataDir).filePath(store::MainStoreFile), store::MainStoreTables()),
                      QString())
                << "the store is whole";
            store::Store next(dataDir);
            EXPECT_TRUE(next.open()) << "the folder's lock is released: " << next.errorString().toStdString();
        }
    }
}
