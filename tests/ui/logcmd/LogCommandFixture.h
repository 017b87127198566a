#pragma once
#include "ScriptedPrompt.h"
#include "TestSupport.h"

#include "ui/Session.h"
#include "ui/chart/ChartArea.h"
#include "ui/chart/ChartList.h"
#include "ui/chart/ZoneList.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/GridViewList.h"
#include "ui/grid/LogCommandPanel.h"
#include "ui/logcmd/LogCommands.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace cq::test {

struct Ticket {
    std::array<int, 6> reds;
    int blue;
};

// A scratch store of the game with its full history, a session, and a main
// window holding the grid panel in the log view, the chart area and the log
// commands. The busy notice and its window are recorded, the export file's
// opener too.
class LogCommandFixture : public ::testing::Test {
protected:
    using Panel = ui::grid::LogCommandPanel;

    LogCommandFixture() = default;
    explicit LogCommandFixture(const Game& g) : game(&g) {}

    void SetUp() override;
    void TearDown() override;

    // Tickets of a period in the given order (序号 1..n, IDs continuing the log's).
    void addTickets(int period, const std::vector<Ticket>& tickets);
    // The confirmed draw of a period from the history.
    Ticket drawOf(int period) const;
    // The same in the game's shape: tickets written, the draw read.
    void addCombinations(int period, const std::vector<Combination>& tickets);
    Combination drawNumbers(int period) const;

    QTableView* grid() const { return panel->grid(); }
    Panel* commands() const { return panel->logPanel(); }
    bool enabled(int button) const { return commands()->button(button)->isEnabled(); }
    // Clicks a command button and waits until the run it started has ended;
    // the command's dialog, if any, is handled by what whenShown has queued.
    void click(int button);
    // Waits until no run of the session is in progress.
    void settle();
    int shownRows() const { return grid()->model()->rowCount() - 1; } // the entry row last
    QString cellText(int row, int column) const { return grid()->model()->index(row, column).data().toString(); }
    std::set<int> shownPeriods() const;
    int rows(const QString& where) const;
    // Types into a cell of the grid as a user would, then Enter; true when the value left the editor.
    bool typeInto(int row, int column, const QString& keys);
    QString lastMessage() const { return prompts.asked.empty() ? QString() : prompts.asked.back().text; }
    // Whether the last busy-notice call left it on.
    bool busyLeftOn() const { return !busy.empty() && busy.back(); }

    // Runs act on the dialog of type T as soon as it is up (from inside its
    // own event loop); seen records that it came.
    template <class T>
    void whenShown(std::function<void(T*)> act)
    {
        auto* timer = new QTimer(watchers.get());
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [this, timer, act] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<T*>(w); dialog && dialog->isVisible()) {
                    timer->stop();
                    ++dialogsSeen;
                    act(dialog);
                    return;
                }
            }
        });
        timer->start();
    }

    const Game* game = &SsqGame();
    ScratchStore scratch;
    store::Store* store = nullptr;
    ScriptedPrompt prompts;
    std::unique_ptr<ui::Session> session;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<QObject> watchers;
    ui::grid::GridPanel* panel = nullptr;
    ui::grid::GridViewList* viewList = nullptr;
    ui::chart::ChartArea* charts = nullptr;
    ui::logcmd::LogCommands* logCommands = nullptr;
    int current = 0;      // the session's current draw (no draw yet)
    int ledPeriod = 0;    // what the LED shows
    int dialogsSeen = 0;
    std::vector<bool> busy;        // BusyNotice(on) calls
    std::vector<bool> busyWindow;  // the notice's window hidden (false) or shown (true)
    std::vector<QUrl> opened;      // files handed to the desktop
};

} // namespace cq::test
