// What a player met in the main window: where the keyboard lands after a
// message or a run, and the unlikely numbers after new draws.
#include "RunningProgram.h"

#include "history/HistoryImport.h"
#include "history/UnlikelyForPeriod.h"
#include "ui/art/NightSky.h"
#include "ui/chart/ChartList.h"
#include "ui/generate/FormOption.h"
#include "ui/generate/GoCommand.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/GridTable.h"
#include "ui/grid/GridViewList.h"
#include "ui/grid/LogCommandPanel.h"
#include "ui/select/NumberBox.h"
#include "ui/select/NumberColours.h"
#include "ui/select/SelectionPanel.h"
#include "ui/shell/PictureButton.h"
#include "ui/shell/PictureButtonStrip.h"

#include "store/Store.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;
using Strip = ui::PictureButtonStrip;
using LogPanel = ui::grid::LogCommandPanel;

namespace {

std::string Name(const QWidget* w)
{
    if (!w)
        return "(nothing)";
    return w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName().toStdString();
}

// The program as a player has it: every question shown in a real modal box
// that takes the keyboard, answered a moment later.
struct Player : RunningProgram {
    Player()
    {
        prompts.whileOpen = [](const ScriptedPrompt::Asked& asked) {
            QMessageBox box(QMessageBox::Information, asked.title, asked.text, QMessageBox::Ok,
                            QApplication::activeWindow());
            QTimer::singleShot(100, &box, &QMessageBox::accept);
            box.exec();
        };
        window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
    }
    // Waits for the run to end and the window to settle with the keyboard.
    QWidget* focusAfter()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window().goCommand()->running(); }, 30'000));
        waitIdle();
        QTest::qWaitFor([this] { return QApplication::activeWindow() == &window() && !window().inputHeld(); }, 5000);
        QTest::qWait(50);
        return QApplication::focusWidget();
    }
};

} // namespace

TEST(PlayerMet, TheKeyboardComesBackToWhereItWasAfterAMessageOrARun)
{
    Player p;
    ui::frmMain& w = p.window();
    QWidget* go = w.buttons()->button(Strip::Go);
    QWidget* grid = w.gridPanel()->grid();

    // A mouse Go from the keyboard's place on Go, twice: the second asks whether to delete the first's tickets.
    ui::SelectionPanel& panel = *w.selectionPanel();
    int reds = 0;
    for (int n = 1; n <= 33 && reds < 7; ++n) {
        if (panel.redBox(n)->colour() == ui::select::PlainRed) {
            panel.setTicked(panel.redBox(n), true);
            ++reds;
        }
    }
    for (int n = 1; n <= 16 && panel.blueCountLabel()->text() == QStringLiteral("0"); ++n) {
        if (panel.blueBox(n)->colour() == ui::select::PlainBlue)
            panel.setTicked(panel.blueBox(n), true);
    }
    ASSERT_EQ(panel.ComboCount(), 7);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "a mouse Go" : "a mouse Go and its delete question");
        go->setFocus(Qt::OtherFocusReason);
        // The options come up; 确定 takes the ticked numbers.
        auto answered = std::make_shared<QMetaObject::Connection>();
        *answered = QObject::connect(w.goCommand(), &ui::GoCommand::formOptionShown, [answered](ui::FormOption* form) {
            QObject::disconnect(*answered);
            QTimer::singleShot(50, form, [form] { form->accept(); });
        });
        QTest::mouseClick(go, Qt::LeftButton);
        EXPECT_EQ(Name(p.focusAfter()), Name(go));
    }

    // 开奖核对 by its key from the grid, on a period not drawn yet: the message
    // it ends with hands the keyboard back to the grid.
    grid->setFocus(Qt::OtherFocusReason);
    const std::size_t asked = p.prompts.asked.size();
    QTest::keyClick(grid, Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.prompts.asked.size() > asked; }, 10'000)) << "the check told nothing";
    EXPECT_EQ(Name(p.focusAfter()), Name(grid));

    // 开奖核对 by a click: the keyboard stays on the command clicked.
    QWidget* check = w.gridPanel()->logPanel()->button(LogPanel::CheckDraw);
    const std::size_t before = p.prompts.asked.size();
    QTest::mouseClick(check, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.prompts.asked.size() > before; }, 10'000)) << "the check told nothing";
    EXPECT_EQ(Name(p.focusAfter()), Name(check));
}

// New draws move the current period on: the numbers darkened are those of
// the new period, without a step of the period buttons.
TEST(PlayerMet, TheUnlikelyNumbersFollowNewDraws)
{
    RunningProgram r;
    ui::SelectionPanel& panel = *r.window().selectionPanel();
    const QSqlDatabase db = r.startup->store()->main();
    const int before = r.session().currentPeriod();
    const auto imported = history::ImportHistoryText(*r.startup->store(), QStringLiteral("期号 红球 蓝球\n2026096 01 04 16 22 26 31 04\n"
                                                                                          "2026097 09 13 17 25 29 33 11\n"));
    ASSERT_TRUE(imported.ok) << imported.error.toStdString();
    r.session().historyUpdated();
    ASSERT_EQ(r.session().currentPeriod(), before + 1);
    const UnlikelyMarks old = history::UnlikelyForPeriod(db, before);
    const UnlikelyMarks now = history::UnlikelyForPeriod(db, before + 1);
    ASSERT_TRUE(old.reds != now.reds || old.blues != now.blues) << "the two periods must differ for the test to tell: " << old.reds << ' ' << now.reds;
    for (int n = 1; n <= 33; ++n)
        EXPECT_EQ(panel.redBox(n)->colour() == ui::select::UnlikelyRed, bool(now.reds >> n & 1)) << "red " << n;
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(panel.blueBox(n)->colour() == ui::select::UnlikelyBlue, bool(now.blues >> n & 1)) << "blue " << n;
}

// The chart list and the view list show the keyboard's focus with the gold
// frame the window's other controls wear, and only while they have it.
TEST(PlayerMet, TheListsShowTheKeyboardsFocus)
{
    RunningProgram r;
    ui::frmMain& w = r.window();
    const auto goldPixels = [](QWidget* list) {
        const QImage shot = list->grab().toImage();
        int gold = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                gold += shot.pixelColor(x, y) == ui::art::sky::FocusGold;
        return gold;
    };
    for (QWidget* list : std::initializer_list<QWidget*>{w.chartList(), w.viewList()}) {
        SCOPED_TRACE(Name(list));
        w.buttons()->button(Strip::Go)->setFocus(Qt::OtherFocusReason);
        QTest::qWait(20);
        EXPECT_EQ(goldPixels(list), 0);
        list->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->hasFocus(); }, 2000));
        EXPECT_GT(goldPixels(list), 2 * list->height()) << "no frame round the list";
    }
}
