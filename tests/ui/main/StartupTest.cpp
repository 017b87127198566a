/*
 * Runs ui::Startup on a fresh or scratch data folder, with a ScriptedPrompt that records every
 * dialog instead of showing it, and waits on its started and finished signals. The tests then
 * check several outcomes: what the shown main window holds, how a second instance is refused, how
 * a lost or emptied store is handled, and that the distribution is rebuilt on a worker after the
 * window is up. The StartupUpdate test serves history from a local TinyHttpServer and reads the
 * result from the window's bottom title.
 */
#include "ScriptedPrompt.h"
#include "TestSupport.h"
#include "TinyHttpServer.h"

#include "history/Distribution.h"
#include "history/SourceChain.h"
#include "store/NumberMarksTable.h"
#include "store/Schema.h"

#include "store/Sql.h"
#include "ui/Session.h"
#include "ui/grid/GridPanel.h"
#include "ui/select/SelectionPanel.h"
#include "ui/main/Startup.h"
#include "ui/main/frmMain.h"
#include "ui/shell/LedNumberCTL.h"
#include "ui/shell/frmInitapp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

using namespace cq;
using namespace cq::test;

namespace {
// Runs the start-up until the main window is shown or the program ends.
struct Started {
    // Collects each dialog the start would have shown; tests read its asked list for titles and
    // texts.
    ScriptedPrompt prompts;
    std::unique_ptr<ui::Startup> startup;
    // Stays -1 until finished is emitted, which is why the wait below tests for a code of zero or
    // more.
    int exitCode = -1;
    bool shown = false;

    explicit Started(const QString& dataDir)
    {
        // The second option is false here; the StartupUpdate test passes true, and there the
        // start-up asks its sources.
        startup = std::make_unique<ui::Startup>(ui::Startup::Options{dataDir, false, 0}, prompts);
        // Both connections are made before begin(), so a signal sent during begin() is not missed.
        QObject::connect(startup.get(), &ui::Startup::finished, [this](int code) { exitCode = code; });
        QObject::connect(startup.get(), &ui::Startup::started, [this] { shown = true; });
        // The wait's own result is dropped: each test checks shown or exitCode itself, and after
        // 10 s the wait gives up with both unchanged.
        EXPECT_TRUE(startup->begin());
        // The start's last step runs on a worker.
        (void)QTest::qWaitFor([this] { return shown || exitCode >= 0; }, 10'000);
    }
};
} // namespace

// The folder under the temporary directory does not exist yet, so the start builds it from nothing
// and opens on draw 3494 with no dialog; zone index 2 is zone B.
TEST(Startup, NewFolderOpensOnTheDrawAfterTheLastComplete)
{
    QTemporaryDir tmp;
    Started s(tmp.path() + QStringLiteral("/data"));
    ASSERT_TRUE(s.shown) << "exit code " << s.exitCode;
    ui::frmMain* w = s.startup->mainWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(s.startup->splash()->isVisible());
    EXPECT_EQ(w->led()->value(), 3494);
    EXPECT_EQ(w->selectionPanel()->caption(), QStringLiteral("请选取第3494期的号码"));
    EXPECT_EQ(w->gridPanel()->currentView(), ui::grid::GridPanel::HistoryView);
    EXPECT_TRUE(s.prompts.asked.empty());
    EXPECT_EQ(s.startup->session()->settings().zones.zone[2].colour, 0xC0FFC0u) << "zone B's colour";
}

TEST(Startup, EmptyHistoryStartsOnDrawOne)
{
    // The store is closed again before Started, so the start opens it itself.
    ScratchStore scratch;
    {
        store::Store& st = scratch.open();
        Sql(st.main(), QStringLiteral("DELETE FROM 历史记录"));
        scratch.close();
    }
    Started s(scratch.dataDir());
    ASSERT_TRUE(s.shown);
    // With no history the LED shows 1 and the caption pads the draw to four digits, as 0001.
    EXPECT_EQ(s.startup->mainWindow()->led()->value(), 1);
    EXPECT_EQ(s.startup->mainWindow()->selectionPanel()->caption(), QStringLiteral("请选取第0001期的号码"));
}

namespace {
// What was in progress when the main window was first shown.
class ShownWatch : public QObject {
public:
    // Called once at the first Show of a frmMain; std::exchange empties it before the call, so
    // later shows find it empty and skip it.
    std::function<void()> atShow;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show && atShow && qobject_cast<ui::frmMain*>(watched))
            std::exchange(atShow, {})();
        // Returning false lets the Show event reach the window as usual.
        return false;
    }
};
} // namespace

// The distribution table is made anew from the history on a worker once the
// window is up, the window held meanwhile; the start is over when it is done.
TEST(Startup, TheDistributionIsRebuiltOnAWorkerBehindTheShownWindow)
{
    ScratchStore scratch;
    // Counts the distribution rows of draws 3400 and 3401, which live in the second database.
    const QString rows = QStringLiteral("SELECT COUNT(*) FROM 号码分布 WHERE 总期数 IN ('3400','3401')");
    {
        store::Store& st = scratch.open();
        // The full table is built first and then two draws' rows are deleted, so only a rebuild at
        // start-up can bring them back.
        history::RebuildDistribution(st, store::LoadNumberMarks(st.main()));
        Sql(st.second(), QStringLiteral("DELETE FROM 号码分布 WHERE 总期数 IN ('3400','3401')"));
        ASSERT_EQ(Count(st.second(), rows), 0);
        scratch.close();
    }
    ScriptedPrompt prompts;
    ui::Startup startup(ui::Startup::Options{scratch.dataDir(), false, 0}, prompts);
    bool started = false;
    QObject::connect(&startup, &ui::Startup::started, [&] { started = true; });
    // From the window's first showing on: each run as it begins or ends,
    // with whether the window was up and the start over then.
    struct Seen {
        ui::Session::Run run;
        bool windowShown;
        bool startOver;
    };
    std::vector<Seen> seen;
    ShownWatch watch;
    watch.atShow = [&] {
        // Connected only once the window is shown, so runs before that are never recorded.
        QObject::connect(startup.session(), &ui::Session::runChanged, [&](ui::Session::Run run) {
            seen.push_back({run, startup.mainWindow()->isVisible(), started});
        });
    };
    // Filtering on qApp lets the Show event of the main window pass through ShownWatch whenever it
    // is made.
    qApp->installEventFilter(&watch);
    ASSERT_TRUE(startup.begin());
    ASSERT_TRUE(QTest::qWaitFor([&] { return started; }, 10'000));
    qApp->removeEventFilter(&watch);

    // The two entries are the Rebuild run beginning and the run going back to None when it ends.
    ASSERT_EQ(seen.size(), 2u) << "one run after the window was shown";
    EXPECT_EQ(seen[0].run, ui::Session::Run::Rebuild);
    EXPECT_EQ(seen[1].run, ui::Session::Run::None);
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.windowShown);
        EXPECT_FALSE(s.startOver);
    }
    // Rebuild is a run that holds the main window, so the window took no input while it ran.
    EXPECT_TRUE(ui::Session::HoldsMainWindow(ui::Session::Run::Rebuild));
    EXPECT_EQ(Count(startup.store()->second(), rows), 2) << "rebuilt";
    EXPECT_TRUE(prompts.asked.empty());
}

TEST(Startup, SecondInstanceIsRefusedBeforeTouchingTheStore)
{
    ScratchStore scratch;
    // This open store stays open through the test and stands for the other program.
    store::Store& first = scratch.open(); // another program holds the folder
    const QString storeFile = scratch.dataDir() + QStringLiteral("/chengqiong.db");
    // The modification time is taken before the start, to show afterwards that the file was not
    // written.
    const QDateTime before = QFileInfo(storeFile).lastModified();
    Started s(scratch.dataDir());
    EXPECT_FALSE(s.shown);
    EXPECT_EQ(s.exitCode, 1);
    ASSERT_EQ(s.prompts.asked.size(), 1u);
    EXPECT_EQ(s.prompts.asked[0].title, QStringLiteral("--------信息提示"));
    EXPECT_EQ(s.prompts.asked[0].text, QStringLiteral("已经在运行啦^_^,如果没看见它,有可能它就在系统托盘里^_^"));
    EXPECT_EQ(QFileInfo(storeFile).lastModified(), before) << "no compaction";
    EXPECT_TRUE(first.main().isOpen());
}

TEST(Startup, LostStoreEndsWithAMessage)
{
    ScratchStore scratch;
    // With the store file gone, the start ends with code 1 after one message and does not create a
    // new file.
    QFile::remove(scratch.dataDir() + QStringLiteral("/chengqiong.db"));
    Started s(scratch.dataDir());
    EXPECT_EQ(s.exitCode, 1);
    ASSERT_EQ(s.prompts.asked.size(), 1u);
    EXPECT_TRUE(s.prompts.asked[0].text.contains(QStringLiteral("丢失")));
    EXPECT_FALSE(QFile::exists(scratch.dataDir() + QStringLiteral("/chengqiong.db")));
}

TEST(Startup, TheLedTellsTheNewestDrawAndItsDate)
{
    QTemporaryDir tmp;
    Started s(tmp.path() + QStringLiteral("/data"));
    ASSERT_TRUE(s.shown);
    const QString tip = s.startup->mainWindow()->led()->toolTip();
    // The tooltip must begin with the newest draw's number followed by its date in parentheses.
    EXPECT_TRUE(tip.startsWith(QStringLiteral("最新开奖：2026096（2026-08-20）"))) << tip.toStdString();
}

TEST(Startup, AnEmptyStoreIsRestoredFromTheBackupAndTheUserIsTold)
{
    ScratchStore scratch;
    {
        store::Store st(scratch.dataDir());
        // Opening with true writes the backup, as a start does; the store is closed at the end of
        // the block.
        ASSERT_TRUE(st.open({true})); // a start: the backup is written
    }
    // Truncated to zero bytes, the store counts as empty, so the start restores it from the
    // backup, says so once, and shows draw 3494.
    QFile(scratch.dataDir() + QStringLiteral("/chengqiong.db")).resize(0);
    Started s(scratch.dataDir());
    ASSERT_TRUE(s.shown) << "exit code " << s.exitCode;
    ASSERT_EQ(s.prompts.asked.size(), 1u);
    EXPECT_TRUE(s.prompts.asked[0].text.contains(QStringLiteral("已从备份"))) << s.prompts.asked[0].text.toStdString();
    EXPECT_EQ(s.startup->mainWindow()->led()->value(), 3494);
}

namespace {
// A scratch store whose start-up update asks the given sources and whose
// new-version check asks nobody.
void PrepareSources(ScratchStore& scratch, const QStringList& sources)
{
    // The settings are written and the store closed before the start opens the folder.
    store::Store& st = scratch.open();
    history::SetSources(st.main(), sources);
    st.setSetting(store::SettingUpdateAddress, QString());
    scratch.close();
}
} // namespace

TEST(StartupUpdate, TheOutcomeIsToldOnTheBottomTitleWithoutADialog)
{
    // Starts the program on the folder and returns what its bottom title says.
    const auto startOn = [](const QString& dataDir) {
        // Each call has its own prompts and Startup, so the two starts on one folder share only
        // the store.
        ScriptedPrompt prompts;
        ui::Startup startup(ui::Startup::Options{dataDir, true, 0}, prompts);
        bool shown = false;
        QObject::connect(&startup, &ui::Startup::started, [&] { shown = true; });
        EXPECT_TRUE(startup.begin());
        // Updating may reach the network, so the wait allows 30 s.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, 30'000));
        // An empty title makes the caller's comparison fail and print it.
        if (!shown)
            return QString();
        EXPECT_TRUE(startup.mainWindow()->led()->toolTip().startsWith(QStringLiteral("最新开奖：")))
            << "the freshness stays";
        EXPECT_TRUE(prompts.asked.empty()) << "no dialog";
        return startup.mainWindow()->statusText();
    };
    {
        TinyHttpServer server;
        // Both addresses answer NotFound, so the title reports that both of the 2 sources failed.
        server.serve({}, TinyHttpServer::Mode::NotFound);
        ScratchStore scratch;
        PrepareSources(scratch, {server.url().toString(), server.url(QStringLiteral("/second")).toString()});
        EXPECT_EQ(startOn(scratch.dataDir()), QStringLiteral("自动更新失败：2 个来源都无法连接"));
    }
    {
        TinyHttpServer server;
        // The served text is the shipped history plus one new draw, so the first start adds it;
        // the second start on the same folder finds it already stored.
        server.serve(ShippedHistoryText() + "2026097 01 02 03 04 05 06 07\n");
        ScratchStore scratch;
        PrepareSources(scratch, {server.url().toString()});
        EXPECT_TRUE(startOn(scratch.dataDir()).startsWith(QStringLiteral("自动更新：新增 ")));
        EXPECT_EQ(startOn(scratch.dataDir()), QStringLiteral("开奖数据已是最新")) << "the next start finds nothing new";
    }
}
