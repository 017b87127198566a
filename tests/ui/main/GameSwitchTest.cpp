// The switch between the two games while the program runs: by the key and by
// the options menu, with a job running or not, remembered for the next start.
#include "ClosingWays.h"

#include "core/Game.h"
#include "history/UnlikelyForPeriod.h"
#include "store/GameChoice.h"
#include "store/Store.h"
#include "ui/main/OptionsMenu.h"
#include "ui/select/NumberBox.h"
#include "ui/select/NumberColours.h"
#include "ui/select/SelectionPanel.h"
#include "ui/shell/LedNumberCTL.h"
#include "ui/shell/cSysTray_ro.h"
#include "ui/shell/frmTipBusy.h"

#include "ui/StoreWork.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QThread>

using namespace cq;
using namespace cq::test;

namespace {
// Running fixture that counts program starts through Startup::started. Each finished game switch
// emits a new start, so starts goes from 1 to 2 after the first switch and to 3 after the second.
struct Switching : Running {
    int starts = 1; // the program's start, before the count was connected
    Switching()
    {
        QObject::connect(startup.get(), &ui::Startup::started, [this] { ++starts; });
    }
    // Ctrl+G to whatever window has the keys.
    void pressCtrlG()
    {
        // After a switch the window taking the keys may be a new one, so this waits up to two
        // seconds for any active window.
        QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, 2000);
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(target, nullptr) << "no window takes the keys";
        QTest::keyClick(target, Qt::Key_G, Qt::ControlModifier);
        // The shortcut's handler runs here, before the caller looks at the prompts or the game.
        QCoreApplication::processEvents();
    }
    // The other game's window is up and every start step has run.
    bool switched(int startsBefore)
    {
        // This waits up to thirty seconds for either a later start or an end of the program. Only
        // a new start with the program still running counts as switched.
        const bool up = QTest::qWaitFor([&] { return starts > startsBefore || exitCode >= 0; }, 30'000);
        if (up && exitCode < 0)
            return true;
        // When no switch came, each question the program asked is reported as a failure to show
        // what stopped it.
        for (const ScriptedPrompt::Asked& a : prompts.asked)
            ADD_FAILURE() << "asked: " << a.text.toStdString();
        return false;
    }
    // The game of the store that is open at the moment, which changes with every switch.
    GameId game() const { return startup->store()->game().id; }
    // A job that runs until it is told to stop.
    void startEndlessSearch()
    {
        ASSERT_TRUE(session().runJob(ui::Session::Run::Search, nullptr,
                                     [](const ui::WorkContext& work) {
                                         while (!work.stopWanted())
                                             QThread::msleep(2);
                                     },
                                     {}));
    }
};

// Checks that the window shows `game` at period currentDraw: the LED's tooltip and value, the
// colouring of the number panel, the game name in every title, the game remembered for the next
// start, and an open cursor.
void ExpectOpen(Switching& r, const Game& game, int currentDraw)
{
    // The newest draw and the numbers unlikely next, read from the game's own store.
    const QString newest = game.id == GameId::Ssq ? QStringLiteral("最新开奖：2026096") : QStringLiteral("最新开奖：2026095");
    EXPECT_TRUE(r.window().led()->toolTip().startsWith(newest)) << r.window().led()->toolTip().toStdString();
    // Bit n of reds marks front n as unlikely. For example, with bit 5 set, redBox(5) must wear
    // UnlikelyRed, and every box whose bit is clear must not.
    const UnlikelyMarks unlikely = history::UnlikelyForPeriod(r.startup->store()->main(), currentDraw, game);
    ASSERT_NE(unlikely.reds, 0u);
    for (int n = 1; n <= game.shape.frontMax; ++n)
        EXPECT_EQ(r.window().selectionPanel()->redBox(n)->colour() == ui::select::UnlikelyRed,
                  (unlikely.reds >> n & 1) != 0)
            << "front " << n;
    // The title is the fixed prefix followed by the game's name, converted from UTF-8 bytes.
    const QString title = QStringLiteral("澄穹 · ") + QString::fromUtf8(game.name.data(), game.name.size());
    EXPECT_EQ(r.game(), game.id);
    EXPECT_TRUE(r.window().isVisible());
    EXPECT_EQ(r.window().windowTitle(), title);
    EXPECT_EQ(r.window().titleLabel()->text(), title);
    EXPECT_EQ(r.window().tray()->TrayTip(), title);
    EXPECT_EQ(r.window().busy()->gameLabel()->text(), title);
    EXPECT_TRUE(r.window().led()->toolTip().endsWith(title)) << r.window().led()->toolTip().toStdString();
    EXPECT_EQ(r.window().led()->value(), currentDraw);
    EXPECT_EQ(store::RememberedGame(r.scratch.dataDir()).id, game.id) << "the next start opens it";
    EXPECT_TRUE(r.session().cursor().isOpen());
}
} // namespace

TEST(GameSwitch, GoesBothWaysByTheKeyAndTheMenuAndIsRemembered)
{
    Switching r;
    ExpectOpen(r, SsqGame(), 3494);
    QComboBox* menu = r.window().optionsMenu();
    EXPECT_EQ(menu->itemText(ui::OptionsMenu::SwitchGame), QStringLiteral("切换到大乐透"));
    EXPECT_EQ(menu->itemData(ui::OptionsMenu::SwitchGame, Qt::ToolTipRole).toString(),
              QStringLiteral("切换到大乐透（Ctrl+G）"));

    r.pressCtrlG();
    // The argument is the start count before the switch: 1 for the first switch and 2 for the
    // second.
    ASSERT_TRUE(r.switched(1));
    ExpectOpen(r, DltGame(), 2914);
    EXPECT_EQ(r.window().optionsMenu()->itemText(ui::OptionsMenu::SwitchGame), QStringLiteral("切换到双色球"));

    // The way back goes through the options menu's SwitchGame entry instead of the key.
    r.window().options()->run(ui::OptionsMenu::SwitchGame);
    ASSERT_TRUE(r.switched(2));
    ExpectOpen(r, SsqGame(), 3494);
    EXPECT_TRUE(r.prompts.asked.empty()) << "nothing to ask without a job or a changed setting";
    EXPECT_EQ(r.exitCode, -1);
}

TEST(GameSwitch, AJobRunningIsStoppedOnlyWhenThePlayerAgrees)
{
    Switching r;
    r.startEndlessSearch();
    ASSERT_TRUE(r.window().inputHeld());

    r.prompts.answerNext(ui::PromptAnswer::No);
    r.pressCtrlG();
    ASSERT_EQ(r.prompts.asked.size(), 1u);
    EXPECT_EQ(r.prompts.asked[0].text, QStringLiteral("号码正在搜索中！确实要停止搜索并切换到大乐透吗？"));
    EXPECT_EQ(r.prompts.asked[0].defaultAnswer, ui::PromptAnswer::No) << "Enter must not drop the search";
    // A short wait gives a switch that went ahead anyway the time to show itself before the game
    // is checked.
    QTest::qWait(50);
    EXPECT_TRUE(r.session().searching()) << "否 keeps the search";
    EXPECT_EQ(r.game(), GameId::Ssq);

    r.prompts.answerNext(ui::PromptAnswer::Yes);
    r.pressCtrlG();
    ASSERT_TRUE(r.switched(1));
    ExpectOpen(r, DltGame(), 2914);
    // Agreeing stops the search, so the new window's input is no longer held.
    EXPECT_FALSE(r.window().inputHeld());
}

TEST(GameSwitch, ChangedSettingsAreOfferedForSavingAsClosingDoes)
{
    Switching r;
    r.session().editSettings([](FilterSettings& f) { f.params.kind[KindSum].slot[1].selected = false; });
    r.prompts.answerNext(ui::PromptAnswer::Cancel);
    r.pressCtrlG();
    ASSERT_EQ(r.prompts.asked.size(), 1u);
    EXPECT_EQ(r.prompts.asked[0].text, QStringLiteral("参数设置已经改变！要保存吗？"));
    QTest::qWait(50);
    EXPECT_EQ(r.game(), GameId::Ssq) << "取消 stays";

    r.prompts.answerNext(ui::PromptAnswer::Yes);
    r.pressCtrlG();
    ASSERT_TRUE(r.switched(1));
    // The flag is read from 大乐透's store, which is now the open one, so a value of 1 means its own
    // slot kept its value.
    EXPECT_EQ(r.storedSlotFlag(), 1) << "大乐透's own settings are untouched";
    r.pressCtrlG();
    ASSERT_TRUE(r.switched(2));
    EXPECT_EQ(r.storedSlotFlag(), 0) << "双色球's change was saved before the switch";
}

TEST(GameSwitch, AGameWhoseStoreCannotOpenLeavesTheOtherOpen)
{
    Switching r;
    // 大乐透's store was never laid down in this folder: a file that is no
    // store stands in its place.
    {
        // 8192 bytes of 'x' under 大乐透's store file name, in the data folder the program reads, so
        // opening that store fails.
        QFile damaged(QDir(r.scratch.dataDir()).filePath(QStringLiteral("chengqiong-dlt.db")));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(8192, 'x'));
    }
    r.pressCtrlG();
    // This waits directly instead of calling switched(), because a warning is expected here and
    // switched() would report it as a failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.starts > 1 || r.exitCode >= 0; }, 30'000));
    EXPECT_EQ(r.exitCode, -1) << "the program goes on";
    ASSERT_EQ(r.prompts.asked.size(), 1u);
    EXPECT_EQ(r.prompts.asked[0].icon, ui::PromptIcon::Warning);
    // 双色球 stays open and remembered, with the same draw it started on.
    ExpectOpen(r, SsqGame(), 3494);
}
