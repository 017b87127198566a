// The keyboard path through the main window: the order Tab goes in, the grid
// as one stop, the number panel's arrows, the picture buttons pressed by
// Space or Enter, and the accelerators.
#include "RunningProgram.h"

#include "ui/art/NightSky.h"
#include "ui/chart/ChartArea.h"
#include "ui/chart/ChartList.h"
#include "ui/chart/ZoneList.h"
#include "ui/generate/FormOption.h"
#include "ui/generate/GoCommand.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/GridTable.h"
#include "ui/grid/GridViewList.h"
#include "ui/grid/LogCommandPanel.h"
#include "ui/logcmd/LogCommands.h"
#include "ui/logcmd/frmToFile.h"
#include "ui/logcmd/frmcompressOption.h"
#include "ui/select/NumberBox.h"
#include "ui/select/NumberColours.h"
#include "ui/select/SelectionPanel.h"
#include "ui/shell/LedNumberCTL.h"
#include "ui/shell/PictureButton.h"
#include "ui/shell/PictureButtonStrip.h"
#include "ui/shell/cSysTray_ro.h"

#include "store/Schema.h"
#include "store/Sql.h"
#include "store/Store.h"

#include <QApplication>
#include <QScreen>
#include <QGuiApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;
using Strip = ui::PictureButtonStrip;
using LogPanel = ui::grid::LogCommandPanel;

namespace {

// The key goes where a keyboard's would: to the widget with the focus, or
// to the active window when none has it. As a person's next key comes a
// moment later, a window that is getting the keyboard back has that moment.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::qWaitFor([] { return QApplication::activeWindow() && QApplication::activeWindow()->isVisible(); }, 2000);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no window takes the keys";
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

std::string Name(const QWidget* w)
{
    if (!w)
        return "(nothing)";
    if (!w->objectName().isEmpty())
        return w->objectName().toStdString();
    return w->metaObject()->className();
}

// Presses keys in the first visible window of type T once it has the keyboard
// (from inside its own event loop, for a modal dialog); seen counts it.
template <class T>
void AnswerByKeys(QObject* owner, std::vector<std::pair<int, Qt::KeyboardModifiers>> keys, int* seen)
{
    auto* timer = new QTimer(owner);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, keys, seen] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<T*>(w);
            if (!dialog || !dialog->isVisible() || QApplication::activeWindow() != dialog)
                continue;
            timer->stop();
            timer->deleteLater();
            ++*seen;
            for (const auto& [key, modifiers] : keys)
                Press(key, modifiers);
            return;
        }
    });
    timer->start();
}

// Whether a cell of the grid is open for typing.
bool typingIn(const QTableView* grid)
{
    for (const QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>()) {
        if (editor->isVisible())
            return true;
    }
    return false;
}

// The games the walk-throughs go on: each keeps the same path.
const Game* const Games[] = {&SsqGame(), &DltGame()};

struct Keyboard : RunningProgram {
    explicit Keyboard(const Game& game = SsqGame()) : RunningProgram(game)
    {
        window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
    }
    QWidget* button(int index) { return window().buttons()->button(index); }
    // The widgets Tab visits from `from`, `count` presses long.
    std::vector<QWidget*> tabs(QWidget* from, int count, bool back = false)
    {
        from->setFocus(Qt::OtherFocusReason);
        std::vector<QWidget*> seen;
        for (int i = 0; i < count; ++i) {
            Press(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            seen.push_back(QApplication::focusWidget());
        }
        return seen;
    }
};

} // namespace

TEST(Keyboard, TabGoesRoundTheWindowAsItIsRead)
{
    for (const Game* game : Games) {
        SCOPED_TRACE(std::string(game->name));
        Keyboard k(*game);
        ui::frmMain& w = k.window();
        QWidget* firstBox = w.selectionPanel()->redBox(1);
        ui::grid::GridPanel& grid = *w.gridPanel();
        const std::vector<QWidget*> right = {k.button(Strip::Back),
                                             k.button(Strip::Forward),
                                             w.chartList(),
                                             w.zoneList(),
                                             w.viewList(),
                                             w.optionsMenu(),
                                             k.button(Strip::Go),
                                             k.button(Strip::ToTray),
                                             k.button(Strip::Help),
                                             k.button(Strip::Exit),
                                             firstBox};
        std::vector<QWidget*> history = {grid.grid()};
        history.insert(history.end(), right.begin(), right.end());

        // The log view puts its commands after the grid (the disabled ones are passed over).
        w.viewList()->selectView(ui::grid::GridViewList::Log);
        k.waitIdle(); // the log's rows are read on a worker
        std::vector<QWidget*> log = {grid.grid()};
        for (int i = LogPanel::ShowAll; i <= LogPanel::CheckDraw; ++i) {
            if (grid.logPanel()->button(i)->isEnabled())
                log.push_back(grid.logPanel()->button(i));
        }
        log.push_back(grid.logPanel()->periodBox());
        log.push_back(grid.logPanel()->button(LogPanel::Export));
        log.insert(log.end(), right.begin(), right.end());

        for (const auto& [view, expected] :
             {std::pair{ui::grid::GridViewList::History, history}, std::pair{ui::grid::GridViewList::Log, log}}) {
            SCOPED_TRACE(view);
            w.viewList()->selectView(view);
            k.waitIdle();
            QCoreApplication::processEvents();
            const auto names = [](const std::vector<QWidget*>& widgets) {
                std::string all;
                for (const QWidget* w : widgets)
                    all += Name(w) + " ";
                return all;
            };
            EXPECT_EQ(names(k.tabs(firstBox, int(expected.size()))), names(expected)) << "Tab";
            // Shift+Tab goes the same way back.
            std::vector<QWidget*> expectedBack(expected.rbegin() + 1, expected.rend());
            expectedBack.push_back(firstBox);
            EXPECT_EQ(names(k.tabs(firstBox, int(expected.size()), true)), names(expectedBack)) << "Shift+Tab";
        }
    }
}

// The chart drawn in the number panel's place is a stop of its own, between
// the right-hand column and the grid, and wears the gold frame while it has
// the keyboard; under the number panel it is passed over.
TEST(Keyboard, TheChartIsAStopWithTheGoldFrame)
{
    Keyboard k;
    ui::frmMain& w = k.window();
    ui::chart::ChartArea& chart = *w.chartArea();
    QWidget* canvas = chart.canvas();
    QWidget* grid = w.gridPanel()->grid();
    // The gold pixels of the band just inside the chart's viewport, as the screen shows it.
    const auto goldRim = [&] {
        QCoreApplication::processEvents();
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(w.winId()).toImage();
        const QRect area(chart.mapTo(&w, QPoint(0, 0)), chart.size());
        int gold = 0;
        for (int x = area.left() + 4; x < area.right() - 4; ++x)
            gold += QColor(shown.pixel(x, area.top() + 1)) == ui::art::sky::FocusGold;
        for (int y = area.top() + 4; y < area.bottom() - 4; ++y)
            gold += QColor(shown.pixel(area.left() + 1, y)) == ui::art::sky::FocusGold;
        return gold;
    };
    const int rim = (chart.width() - 9) + (chart.height() - 9); // the pixels looked at

    w.chartList()->selectKind(2);
    k.waitIdle();
    ASSERT_FALSE(w.selectionPanel()->isVisible()) << "the chart took the panel's place";
    grid->setFocus(Qt::OtherFocusReason);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), canvas) << "Shift+Tab from the grid";
    EXPECT_EQ(goldRim(), rim) << "the frame runs round the chart";
    const int left = chart.canvasLeft();
    Press(Qt::Key_Home);
    EXPECT_NE(chart.canvasLeft(), left) << "the keys move the chart";
    EXPECT_EQ(QApplication::focusWidget(), canvas);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), grid) << "Tab goes on to the grid";
    EXPECT_EQ(goldRim(), 0) << "no frame without the keyboard";
    k.button(Strip::Exit)->setFocus(Qt::OtherFocusReason);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), canvas) << "the stop after the bottom bar";

    // The number panel back in the chart's place: the chart is no stop.
    w.showSelectionPanel();
    grid->setFocus(Qt::OtherFocusReason);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), canvas);
    EXPECT_TRUE(w.selectionPanel()->isAncestorOf(QApplication::focusWidget()));
}

// Hidden to the tray by its button's key, the program comes back by the keys
// of the icon's menu, with the keyboard where it was.
TEST(Keyboard, TheTrayGivesTheWindowBackByKeys)
{
    Keyboard k;
    ui::frmMain& w = k.window();
    QWidget* toTray = k.button(Strip::ToTray);
    toTray->setFocus(Qt::OtherFocusReason);
    Press(Qt::Key_Space);
    ASSERT_TRUE(w.tray()->InTray());
    ASSERT_TRUE(!w.isVisible() || w.isMinimized()) << "off the screen";

    QMenu* menu = w.tray()->systemIcon()->contextMenu();
    menu->popup(QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::keyClick(menu, Qt::Key_S);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.isVisible() && !w.isMinimized(); }, 2000));
    EXPECT_FALSE(w.tray()->InTray());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == toTray; }, 2000))
        << Name(QApplication::focusWidget());
}

// The whole flow of a player, by keys alone: tick numbers in the panel, Go
// for a drawn period, shrink, check against the draw and export.
TEST(Keyboard, TheWholeFlowGoesByKeysAlone)
{
    for (const Game* game : Games) {
        SCOPED_TRACE(std::string(game->name));
        RunningProgram r(*game); // the window is not activated by the test: the program does it
        ui::frmMain& w = r.window();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << "the main window takes the keyboard at start";
        ASSERT_EQ(QApplication::focusWidget(), w.buttons()->button(Strip::Go)) << "Go has the focus first";
        const int period = r.session().currentPeriod() - 1; // drawn already: the check has a draw
        std::vector<QUrl> exported;
        auto* commands = w.gridPanel()->findChild<ui::logcmd::LogCommands*>();
        ASSERT_NE(commands, nullptr);
        commands->setFileOpener([&](const QUrl& url) { exported.push_back(url); });

        // Round from Go to the number panel, then one plain front more than a
        // ticket holds and as many plain backs as it holds: a ticket for each
        // front left out (双色球: seven reds and a blue; 大乐透: six fronts and two backs).
        const GameShape& shape = game->shape;
        const int wantFronts = shape.frontCount + 1, wantBacks = shape.backCount;
        const int tickets = wantFronts;
        for (int i = 0; i < 4; ++i)
            Press(Qt::Key_Tab);
        ui::SelectionPanel& panel = *w.selectionPanel();
        ASSERT_EQ(QApplication::focusWidget(), panel.redBox(1));
        int reds = 0, blues = 0;
        for (int i = 0; i < shape.frontMax + shape.backMax && (reds < wantFronts || blues < wantBacks); ++i) {
            auto* box = qobject_cast<ui::select::NumberBox*>(QApplication::focusWidget());
            ASSERT_NE(box, nullptr) << "the arrows stay in the panel";
            const bool plain = box->colour() == (box->isRed() ? ui::select::PlainRed : ui::select::PlainBlue);
            if (plain && (box->isRed() ? reds < wantFronts : blues < wantBacks)) {
                Press(Qt::Key_Space);
                ASSERT_TRUE(box->isChecked());
                ++(box->isRed() ? reds : blues);
            }
            Press(Qt::Key_Right);
        }
        ASSERT_EQ(panel.ComboCount(), tickets);

        // F5: the dialog takes the period typed over the one it shows, Enter starts.
        int dialogs = 0;
        AnswerByKeys<ui::FormOption>(&w, {{Qt::Key_A, Qt::ControlModifier}}, &dialogs);
        Press(Qt::Key_F5);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs == 1; }, 5000)) << "F5 opened no dialog";
        QTest::keyClicks(QApplication::focusWidget(), QString::number(period));
        Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.goCommand()->running(); }, 60'000));
        r.waitIdle();
        const auto rows = [&](const char* where) {
            return Count(r.startup->store()->main(),
                         QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE 总期数=? %1").arg(QString::fromUtf8(where)),
                         {period});
        };
        ASSERT_EQ(rows(""), tickets);
        ASSERT_EQ(w.gridPanel()->currentView(), ui::grid::GridPanel::LogView);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, 5000))
            << "the keyboard comes back to the window";

        // Alt+S: the options as they open, Enter confirms; the question whether
        // to delete what the shrink removed keeps them (否 is its default).
        const std::size_t asked = r.prompts.asked.size();
        AnswerByKeys<ui::logcmd::frmcompressOption>(&w, {{Qt::Key_Return, Qt::NoModifier}}, &dialogs);
        Press(Qt::Key_S, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs == 2; }, 5000)) << "Alt+S opened no dialog";
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.prompts.asked.size() > asked; }, 30'000))
            << "the shrink told nothing";
        r.waitIdle();
        EXPECT_EQ(rows(""), tickets) << "the removed tickets are kept unless 是 is chosen";

        // Alt+C: every ticket scored against the draw (大乐透 asks about 追加 first).
        if (game->zhuijiaYuan > 0)
            r.prompts.answerNext(ui::PromptAnswer::No);
        Press(Qt::Key_C, Qt::AltModifier);
        const QByteArray checked = "AND " + store::FrontHitsColumn(*game).toUtf8() + " IS NOT NULL";
        ASSERT_TRUE(QTest::qWaitFor([&] { return rows(checked.constData()) == tickets; }, 10'000))
            << "Alt+C checked nothing";
        r.waitIdle();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, 5000))
            << "the keyboard comes back to the window after the check";

        // Alt+E: the export dialog names the period; Enter confirms.
        AnswerByKeys<ui::logcmd::frmToFile>(&w, {{Qt::Key_Return, Qt::NoModifier}}, &dialogs);
        Press(Qt::Key_E, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs == 3; }, 5000)) << "Alt+E opened no dialog";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !exported.empty(); }, 10'000)) << "nothing was exported";
        QFile file(exported.front().toLocalFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().count('+'), tickets) << "one line per ticket";
        EXPECT_FALSE(w.inputHeld());
    }
}

TEST(Keyboard, TheGridIsASingleStopOfTab)
{
    Keyboard k;
    ui::frmMain& w = k.window();
    ui::grid::GridTable* grid = w.gridPanel()->grid();
    w.viewList()->selectView(ui::grid::GridViewList::History);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 2, 2));
    // The arrows move inside it.
    Press(Qt::Key_Right);
    EXPECT_EQ(grid->currentIndex().column(), 3);
    Press(Qt::Key_Up);
    EXPECT_EQ(grid->currentIndex().row(), grid->model()->rowCount() - 3);
    // PageUp pages through its rows, and leaves the period alone.
    const int period = k.session().currentPeriod();
    const int scrolled = grid->verticalScrollBar()->value();
    Press(Qt::Key_PageUp);
    EXPECT_LT(grid->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(k.session().currentPeriod(), period);
    // Tab and Shift+Tab leave it, also from a cell being typed into.
    for (const bool typing : {false, true}) {
        SCOPED_TRACE(typing ? "typing" : "moving");
        for (const bool back : {false, true}) {
            grid->setFocus();
            if (typing) {
                grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 2));
                Press(Qt::Key_5);
                ASSERT_TRUE(typingIn(grid)) << "typing opens the cell";
            }
            Press(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            EXPECT_EQ(Name(QApplication::focusWidget()),
                      Name(back ? static_cast<QWidget*>(w.selectionPanel()->redBox(1)) : k.button(Strip::Back)))
                << (back ? "Shift+Tab" : "Tab");
            EXPECT_FALSE(typingIn(grid));
        }
    }
}

TEST(Keyboard, TheArrowsMoveThroughTheNumberPanel)
{
    Keyboard k;
    ui::SelectionPanel& panel = *k.window().selectionPanel();
    const auto red = [&](int n) -> QWidget* { return panel.redBox(n); };
    const auto blue = [&](int n) -> QWidget* { return panel.blueBox(n); };
    const struct {
        QWidget* from;
        int key;
        QWidget* to;
    } cases[] = {
        {red(1), Qt::Key_Right, red(2)},     {red(11), Qt::Key_Right, red(12)}, {red(12), Qt::Key_Left, red(11)},
        {red(1), Qt::Key_Left, red(1)},      {red(1), Qt::Key_Up, red(1)},      {red(5), Qt::Key_Down, red(16)},
        {red(27), Qt::Key_Up, red(16)},      {red(23), Qt::Key_Down, blue(1)},  {red(33), Qt::Key_Down, blue(8)},
        {red(33), Qt::Key_Right, blue(1)},   {blue(1), Qt::Key_Up, red(23)},    {blue(12), Qt::Key_Up, blue(4)},
        {blue(16), Qt::Key_Right, blue(16)}, {blue(9), Qt::Key_Down, blue(9)},  {red(20), Qt::Key_Home, red(1)},
        {red(2), Qt::Key_End, red(33)},      {blue(3), Qt::Key_Home, blue(1)},  {blue(3), Qt::Key_End, blue(16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Name(c.from) + " key " + std::to_string(c.key));
        c.from->setFocus();
        Press(c.key);
        EXPECT_EQ(Name(QApplication::focusWidget()), Name(c.to));
    }
    // The panel is one stop: Tab leaves it from any box, and comes back to
    // the box last visited.
    blue(5)->setFocus();
    Press(Qt::Key_Tab);
    EXPECT_EQ(Name(QApplication::focusWidget()), Name(k.window().gridPanel()->grid()));
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Name(QApplication::focusWidget()), Name(blue(5)));
    // Space ticks, as a click does.
    Press(Qt::Key_Space);
    EXPECT_TRUE(panel.blueBox(5)->isChecked());
    EXPECT_EQ(panel.blueCountLabel()->text(), QStringLiteral("1"));
}

// On 大乐透 the panel holds 35 fronts and 12 backs: Tab leaves it from each
// of them and comes back to it.
TEST(Keyboard, EveryFrontAndBackOfDaLeTouIsOnThePath)
{
    Keyboard k(DltGame());
    ui::SelectionPanel& panel = *k.window().selectionPanel();
    ASSERT_EQ(&panel.game(), &DltGame());
    QWidget* grid = k.window().gridPanel()->grid();
    for (QWidget* box : {static_cast<QWidget*>(panel.redBox(1)), static_cast<QWidget*>(panel.redBox(35)),
                         static_cast<QWidget*>(panel.blueBox(1)), static_cast<QWidget*>(panel.blueBox(12))}) {
        SCOPED_TRACE(Name(box));
        box->setFocus();
        Press(Qt::Key_Tab);
        EXPECT_EQ(Name(QApplication::focusWidget()), Name(grid));
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(Name(QApplication::focusWidget()), Name(box));
    }
    // The arrows reach the last front and the last back.
    panel.redBox(1)->setFocus();
    Press(Qt::Key_End);
    EXPECT_EQ(Name(QApplication::focusWidget()), Name(panel.redBox(35)));
    Press(Qt::Key_Right);
    Press(Qt::Key_End);
    EXPECT_EQ(Name(QApplication::focusWidget()), Name(panel.blueBox(12)));
}

TEST(Keyboard, AcceleratorsRunTheMainCommands)
{
    Keyboard k;
    ui::frmMain& w = k.window();
    ui::grid::LogCommandPanel* log = w.gridPanel()->logPanel();
    const int period = k.session().currentPeriod();
    int dialogs = 0;
    const struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        int view; // the grid's view first
        std::function<void()> answer;
        std::function<bool()> happened;
    } cases[] = {
        {"PageUp steps back",
         Qt::Key_PageUp,
         Qt::NoModifier,
         ui::grid::GridViewList::History,
         {},
         [&] { return k.session().currentPeriod() == period - 1; }},
        {"PageDown steps forward",
         Qt::Key_PageDown,
         Qt::NoModifier,
         ui::grid::GridViewList::History,
         {},
         [&] { return k.session().currentPeriod() == period; }},
        {"F5 is Go", Qt::Key_F5, Qt::NoModifier, ui::grid::GridViewList::History,
         [&] {
             AnswerByKeys<ui::FormOption>(&w, {{Qt::Key_Escape, Qt::NoModifier}}, &dialogs);
         },
         [&] { return dialogs == 1 && !w.goCommand()->running() && !w.inputHeld(); }},
        {"Ctrl+Q asks before it exits", Qt::Key_Q, Qt::ControlModifier, ui::grid::GridViewList::History,
         [&] { k.prompts.answerNext(ui::PromptAnswer::Cancel); },
         [&] {
             return !k.prompts.asked.empty() && k.prompts.asked.back().text == QStringLiteral("真的要退出吗^_^？");
         }},
        {"Alt+P is the period box",
         Qt::Key_P,
         Qt::AltModifier,
         ui::grid::GridViewList::Log,
         {},
         [&] { return QApplication::focusWidget() == log->periodBox(); }},
        {"Alt+S is 号码缩水", Qt::Key_S, Qt::AltModifier, ui::grid::GridViewList::Log,
         [&] {
             AnswerByKeys<ui::logcmd::frmcompressOption>(&w, {{Qt::Key_Escape, Qt::NoModifier}}, &dialogs);
         },
         [&] { return dialogs == 2; }},
        {"Alt+E is 导出数据", Qt::Key_E, Qt::AltModifier, ui::grid::GridViewList::Log,
         [&] {
             AnswerByKeys<ui::logcmd::frmToFile>(&w, {{Qt::Key_Escape, Qt::NoModifier}}, &dialogs);
         },
         [&] { return dialogs == 3; }},
    };
    // Tickets for the log commands to act on.
    for (int serial = 1; serial <= 3; ++serial)
        Sql(k.startup->store()->main(),
            QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球) "
                           "VALUES ((SELECT IFNULL(MAX(ID),0)+1 FROM 日志表),?,?,1,2,3,4,5,?,7)"),
            {serial, period - 1, 5 + serial});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.viewList()->selectView(c.view);
        if (c.view == ui::grid::GridViewList::Log) {
            log->setBoxPeriod(period - 1);
            w.gridPanel()->ShowLogGrid(period - 1, 0);
        }
        k.waitIdle();
        k.button(Strip::Help)->setFocus(); // a control that pages nothing
        if (c.answer)
            c.answer();
        Press(c.key, c.modifiers);
        EXPECT_TRUE(QTest::qWaitFor(c.happened, 5000));
        k.waitIdle();
        EXPECT_TRUE(w.isVisible());
    }
    // The log's accelerators do nothing while the log view is not shown.
    w.viewList()->selectView(ui::grid::GridViewList::History);
    k.button(Strip::Help)->setFocus();
    Press(Qt::Key_S, Qt::AltModifier);
    QTest::qWait(300);
    EXPECT_EQ(dialogs, 3);
}
