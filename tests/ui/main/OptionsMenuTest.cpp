/*
 * Drives the options menu of a fully started program through its entries and checks what each one
 * leaves behind: the session's settings and defaults, the store, the prompts the script answered,
 * the visible panels and the busy state. Each test starts from a fresh RunningProgram on its own
 * scratch store. Online updates are pointed at a local TinyHttpServer through history::SetSources,
 * and the server's mode chooses a normal answer, a not-found answer or silence. p.waitIdle() holds
 * the test until the session's run ends, and only then are results checked.
 */
#include "RunningProgram.h"
#include "TinyHttpServer.h"
#include "ui/shell/frmTipBusy.h"

#include "analysis/Settings.h"
#include "history/SourceChain.h"
#include "store/Schema.h"
#include "store/Sql.h"
#include "ui/Session.h"
#include "ui/chart/ChartArea.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/GridViewList.h"
#include "ui/main/OptionsMenu.h"
#include "ui/select/SelectionPanel.h"
#include "ui/shell/LedNumberCTL.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;
using Entry = ui::OptionsMenu::Entry;

TEST(OptionsMenu, RestoreAndSaveDefaults)
{
    RunningProgram p;
    ui::Session& s = p.session();
    ui::OptionsMenu& menu = *p.window().options();

    // A changed mark goes away with the defaults restored.
    p.window().chartArea()->toggleMarker(0);
    ASSERT_TRUE(analysis::SettingsChanged(s.settings(), s.defaults()));
    menu.run(Entry::RestoreDefaults);
    EXPECT_FALSE(analysis::SettingsChanged(s.settings(), s.defaults()));
    ASSERT_EQ(p.prompts.asked.size(), 1u);
    EXPECT_EQ(p.prompts.asked[0].text, QStringLiteral("OK,现在参数已经恢复为默认值啦!"));
    // After an entry runs, the combo box shows its resting text again instead of the entry chosen.
    EXPECT_EQ(p.window().optionsMenu()->currentText(), ui::OptionsMenu::RestText);

    // Saved marks become the defaults and reach the store.
    p.window().chartArea()->toggleMarker(0);
    // The restore has just made settings equal defaults, so this toggle flips slot 1 away from its
    // default value.
    const bool marked = s.settings().params.kind[KindSum].slot[1].selected;
    menu.run(Entry::SaveDefaults);
    EXPECT_FALSE(analysis::SettingsChanged(s.settings(), s.defaults()));
    EXPECT_EQ(p.prompts.asked.back().text, QStringLiteral("好了,参数已经保存为默认值!"));
    FilterSettings stored;
    analysis::LoadSettings(s.store().main(), stored);
    // Reading the settings back from the store shows that the save was written out, not only kept
    // in memory.
    EXPECT_EQ(stored.params.kind[KindSum].slot[1].selected, marked);
    EXPECT_NE(marked, true) << "the sum chart's top marker was unmarked and saved";
}

// Arrow keys, page keys and the wheel on the closed menu never run an entry:
// they open the list, and only Enter there runs the chosen one.
TEST(OptionsMenu, KeysOnlyMoveThroughTheList)
{
    RunningProgram p;
    QComboBox* box = p.window().optionsMenu();
    int ran = 0;
    QObject::connect(box, &QComboBox::activated, [&ran] { ++ran; });
    p.window().chartArea()->toggleMarker(0);
    const auto defaultsBefore = p.session().defaults();
    box->setFocus();
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home}) {
        QTest::keyClick(box, key);
        EXPECT_EQ(ran, 0) << key;
        // Closing any list a key opened makes the next key land on the closed box again, as the
        // test requires.
        if (box->view()->isVisible())
            box->hidePopup();
    }
    EXPECT_FALSE(analysis::SettingsChanged(p.session().defaults(), defaultsBefore)) << "nothing was saved";
    EXPECT_TRUE(p.prompts.asked.empty());
    EXPECT_EQ(box->currentText(), ui::OptionsMenu::RestText);
}

// The list's closing line is no choice: a click on it leaves the list open.
TEST(OptionsMenu, TheClosingLineIsNoChoice)
{
    RunningProgram p;
    QComboBox* box = p.window().optionsMenu();
    const int last = box->count() - 1;
    // The closing line is the box's last item.
    ASSERT_EQ(box->itemText(last), QStringLiteral("------------"));
    box->showPopup();
    // showPopup may show the list later, so the test waits for the view itself.
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->view()->isVisible(); }, 2000));
    const QRect closing = box->view()->visualRect(box->model()->index(last, 0));
    // Moving the mouse first puts the hover on the row, as a real click would.
    QTest::mouseMove(box->view()->viewport(), closing.center());
    QTest::mouseClick(box->view()->viewport(), Qt::LeftButton, {}, closing.center());
    EXPECT_TRUE(QTest::qWaitFor([box] { return box->view()->isVisible(); }, 2000)) << "the list closed as on a choice";
    box->hidePopup();
    EXPECT_EQ(box->currentText(), ui::OptionsMenu::RestText);
    EXPECT_TRUE(p.prompts.asked.empty());
}

TEST(OptionsMenu, SaveDefaultsThatFailsIsNeverReportedAsSaved)
{
    RunningProgram p;
    ui::Session& s = p.session();
    p.window().chartArea()->toggleMarker(0);
    const FilterSettings changed = s.settings();
    // The flags' table refuses every write.
    store::Exec(s.store().main(), QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON 参数表 "
                                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    p.window().options()->run(Entry::SaveDefaults);

    ASSERT_FALSE(p.prompts.asked.empty());
    // A failed save must neither show the success text nor change the defaults.
    EXPECT_NE(p.prompts.asked.back().text, QStringLiteral("好了,参数已经保存为默认值!"));
    EXPECT_EQ(p.prompts.asked.back().icon, ui::PromptIcon::Warning);
    EXPECT_TRUE(analysis::SettingsChanged(s.settings(), s.defaults())) << "the defaults stay as they were";
    EXPECT_FALSE(analysis::SettingsChanged(s.settings(), changed)) << "the settings in use are kept";
}

TEST(OptionsMenu, ShowSelectionPanelAndTheLog)
{
    RunningProgram p;
    p.window().selectionPanel()->hide();
    p.window().options()->run(Entry::ShowSelection);
    EXPECT_TRUE(p.window().selectionPanel()->isVisible());
    EXPECT_EQ(p.window().gridPanel()->currentView(), ui::grid::GridPanel::LogView);
}

TEST(OptionsMenu, OnlineUpdateReportsAndReloadsTheHistory)
{
    struct Case {
        bool mirrorWorks;
        const char* message;
    };
    // The working mirror serves the shipped history and must report success. The broken one
    // answers not-found and must report failure. Only the start of each message is compared, since
    // more may follow it.
    for (const Case c : {Case{true, "更新完成！"}, Case{false, "扼哦,服务器繁忙,更新失败,请耐心的多试几次吧^_^"}}) {
        RunningProgram p;
        TinyHttpServer server;
        server.serve(c.mirrorWorks ? ShippedHistoryText() : QByteArray(),
                     c.mirrorWorks ? TinyHttpServer::Mode::Normal : TinyHttpServer::Mode::NotFound);
        history::SetSources(p.session().store().main(), {server.url().toString()});
        p.window().viewList()->selectView(ui::grid::GridViewList::Log);
        p.window().options()->run(Entry::OnlineUpdate);
        p.waitIdle();
        ASSERT_FALSE(p.prompts.asked.empty());
        EXPECT_TRUE(p.prompts.asked.back().text.startsWith(QString::fromUtf8(c.message)))
            << p.prompts.asked.back().text.toStdString();
        EXPECT_EQ(p.prompts.asked.back().title, QStringLiteral("信息提示"));
        EXPECT_EQ(p.window().gridPanel()->currentView(), ui::grid::GridPanel::HistoryView);
        EXPECT_FALSE(p.window().inputHeld()) << "the busy notice is off again";
    }
}

TEST(OptionsMenu, TheBusyNoticeStopsAnUpdateThatWaitsForASilentSource)
{
    RunningProgram p;
    TinyHttpServer silent;
    // The server accepts the request and never answers, so the update stays waiting until it is
    // stopped.
    silent.serve({}, TinyHttpServer::Mode::Silent);
    history::SetSources(p.session().store().main(), {silent.url().toString()});
    p.window().options()->run(Entry::OnlineUpdate);
    // The first request marks the update as truly waiting; only then are the notice and the held
    // input checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.requests() > 0; }, 5000));
    ui::frmTipBusy* notice = p.window().busy();
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(p.window().inputHeld());

    // Clicking the notice's stop label must end the run, hide the notice, release input and report
    // the stop.
    QTest::mouseClick(notice->stopLabel(), Qt::LeftButton);
    p.waitIdle();
    EXPECT_FALSE(notice->isVisible());
    EXPECT_FALSE(p.window().inputHeld());
    ASSERT_FALSE(p.prompts.asked.empty());
    EXPECT_TRUE(p.prompts.asked.back().text.startsWith(QStringLiteral("自动更新已停止。")))
        << p.prompts.asked.back().text.toStdString();
}

TEST(OptionsMenu, OnlineUpdateWithNewDrawsMovesTheCurrentDrawOn)
{
    RunningProgram p;
    ui::Session& s = p.session();
    const int before = s.currentPeriod();
    QSignalSpy changed(&s, &ui::Session::historyChanged);
    TinyHttpServer server;
    // The shipped history and one draw after it, in the mirror's own format.
    server.serve(ShippedHistoryText() + "2026097 01 02 03 04 05 06 07\n");
    history::SetSources(s.store().main(), {server.url().toString()});
    p.window().options()->run(Entry::OnlineUpdate);
    p.waitIdle();

    // One new draw past the shipped history moves the current period, the LED and the cursor on by
    // exactly one.
    EXPECT_EQ(s.currentPeriod(), before + 1);
    EXPECT_EQ(p.window().led()->value(), before + 1) << "the LED follows the current draw";
    EXPECT_EQ(s.cursor().currentPeriod(), before + 1) << "the period buttons step from the new draw";
    // A single update emits historyChanged once, even though several views follow it.
    EXPECT_EQ(changed.count(), 1);
}

TEST(OptionsMenu, AnUpdateChecksTheLogOfTheDrawItBroughtUnlessSwitchedOff)
{
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        RunningProgram p;
        ui::Session& s = p.session();
        const int period = s.currentPeriod(); // 3494, drawn next as 01 02 03 04 05 06 + 07
        Sql(s.store().main(), QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球) "
                                              "VALUES (1,1,?,1,2,3,4,5,6,7), (2,2,?,1,2,3,4,5,9,8)"),
            {period, period});
        if (!on) {
            // Running the entry flips the automatic check off, and the item's text changes to say
            // so.
            p.window().options()->run(Entry::CheckArrived);
            EXPECT_EQ(p.window().findChild<QComboBox*>(QStringLiteral("ComboMenu"))->itemText(Entry::CheckArrived),
                      QStringLiteral("开奖后自动核对：关"));
        }
        TinyHttpServer server;
        server.serve(ShippedHistoryText() + "2026097 01 02 03 04 05 06 07\n");
        history::SetSources(s.store().main(), {server.url().toString()});
        p.window().options()->run(Entry::OnlineUpdate);
        p.waitIdle();
        ASSERT_FALSE(p.prompts.asked.empty());
        const QString told = p.prompts.asked.back().text;
        EXPECT_EQ(told.contains(QStringLiteral("第 %1 期开奖已到，核对日志 2 注：中奖 一等奖 1 注，四等奖 1 注；").arg(period)), on)
            << told.toStdString();
        // The match column stays NULL unless the check ran, so the count is 2 when switched on and
        // 0 when off.
        EXPECT_EQ(Count(s.store().main(), QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE 红球中 IS NOT NULL")), on ? 2 : 0);
        EXPECT_EQ(Count(s.store().main(), QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE 红球A=1 AND 蓝球=7")), 1)
            << "the tickets stay as they were";
    }
}

TEST(OptionsMenu, OnlineQueryOpensOnlyWebAddresses)
{
    RunningProgram p;
    std::vector<QUrl> opened;
    QComboBox menuBox;
    // A menu of its own, with a spare combo box and an opener that records URLs instead of
    // launching anything.
    ui::OptionsMenu menu(p.session(), p.window(), menuBox, [&](const QUrl& url) { opened.push_back(url); });
    menu.run(Entry::OnlineQuery);
    // A file: address must be refused, so only the first, default https address is opened.
    p.session().store().setSetting(store::SettingQueryAddress, QStringLiteral("file:///etc/passwd"));
    menu.run(Entry::OnlineQuery);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("https"));
}
