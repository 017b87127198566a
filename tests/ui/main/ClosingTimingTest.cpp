// The time limits the program keeps: closing ends it and frees its data
// folder within two seconds, whatever runs; the splash's 取消 brings the
// window up within the same two seconds. Timed, so labelled apart ("timed").
#include "ClosingWays.h"
#include "PermissiveSettings.h"
#include "TinyHttpServer.h"

#include "history/SourceChain.h"
#include "log/DrawCheck.h"
#include "log/LogExport.h"
#include "log/LogGeneration.h"
#include "log/LogShrink.h"
#include "store/Schema.h"
#include "store/StoreHealth.h"
#include "ui/StoreWork.h"
#include "ui/backtest/BacktestWindow.h"
#include "ui/generate/FormOption.h"
#include "ui/generate/GoCommand.h"
#include "ui/main/OptionsMenu.h"
#include "ui/shell/LedNumberCTL.h"
#include "ui/shell/frmInitapp.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace cq;
using namespace cq::test;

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

namespace {
// A scratch store whose start-up update asks the given sources and whose
// new-version check asks nobody.
void PrepareSources(ScratchStore& scratch, const QStringList& sources)
{
    store::Store& st = scratch.open();
    history::SetSources(st.main(), sources);
    st.setSetting(store::SettingUpdateAddress, QString());
    scratch.close();
}
} // namespace

TEST(StartupUpdate, CancelOnTheSplashOpensTheWindowAtOnceAndTheTitleSaysSo)
{
    TinyHttpServer silent;
    silent.serve({}, TinyHttpServer::Mode::Silent);
    ScratchStore scratch;
    PrepareSources(scratch, {silent.url().toString(), silent.url(QStringLiteral("/second")).toString()});

    ScriptedPrompt prompts;
    ui::Startup startup(ui::Startup::Options{scratch.dataDir(), true, 0}, prompts);
    bool shown = false;
    QObject::connect(&startup, &ui::Startup::started, [&] { shown = true; });
    ASSERT_TRUE(startup.begin());
    QPushButton* cancel = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            cancel = startup.splash() ? startup.splash()->cancelButton() : nullptr;
            return cancel && cancel->isVisible() && silent.requests() > 0;
        },
        10'000))
        << "the splash offers 取消 while the first source is asked";
    EXPECT_EQ(startup.splash()->tipText(), QStringLiteral("正在从来源 1/2 取开奖数据…"));
    EXPECT_FALSE(shown);

    QElapsedTimer sinceCancel;
    sinceCancel.start();
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 10'000));
    EXPECT_LT(sinceCancel.elapsed(), 2000) << "the window is up within the close rule's two seconds of 取消";
    ui::frmMain* w = startup.mainWindow();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(startup.splash()->isVisible());
    EXPECT_EQ(w->statusText(), QStringLiteral("自动更新已取消：开奖数据没有更新"));
    EXPECT_TRUE(w->led()->toolTip().startsWith(QStringLiteral("最新开奖："))) << "the freshness line stays";
    EXPECT_TRUE(prompts.asked.empty()) << "no dialog";
    EXPECT_EQ(silent.requests(), 1) << "the second source is never asked";
}

TEST(StartupUpdate, TheVersionCheckNeverHoldsTheWindow)
{
    TinyHttpServer refusing;
    refusing.serve({}, TinyHttpServer::Mode::NotFound);
    TinyHttpServer silent; // the new-version page never comes
    silent.serve({}, TinyHttpServer::Mode::Silent);
    ScratchStore scratch;
    PrepareSources(scratch, {refusing.url().toString()});
    {
        store::Store& st = scratch.open();
        st.setSetting(store::SettingUpdateAddress, silent.url(QStringLiteral("/version?")).toString());
        scratch.close();
    }
    ScriptedPrompt prompts;
    auto startup = std::make_unique<ui::Startup>(ui::Startup::Options{scratch.dataDir(), true, 0}, prompts);
    bool shown = false;
    int exitCode = -1;
    QObject::connect(startup.get(), &ui::Startup::started, [&] { shown = true; });
    QObject::connect(startup.get(), &ui::Startup::finished, [&](int code) { exitCode = code; });
    ASSERT_TRUE(startup->begin());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown && silent.requests() > 0; }, 20'000));
    // The page is still awaited; the window is served meanwhile.
    ui::frmMain* w = startup->mainWindow();
    w->stepPeriod(-1);
    EXPECT_EQ(w->led()->value(), 3493);
    EXPECT_TRUE(prompts.asked.empty());

    QElapsedTimer sinceClose;
    sinceClose.start();
    w->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return exitCode >= 0; }, 5000));
    startup.reset();
    EXPECT_LT(sinceClose.elapsed(), 2000) << "the fetch of the page is stopped at the end";
}
