// Pictures of the real main window for the documentation: starts the program
// on a scratch data folder (offline), switches the grid's views, opens the
// about box and the busy notice, draws a trend chart with its reference line,
// replays a narrowed filter on the last 300 draws in the backtest window,
// puts the keyboard's focus on a number, and saves what the screen shows.
// usage: main_screens OUTDIR [ssq|dlt]   (run under xvfb-run; 大乐透's
// pictures are named dlt-…)
#include "history/WorkerThreads.h"
#include "ui/PromptService.h"
#include "ui/Session.h"
#include "ui/backtest/BacktestWindow.h"
#include "ui/chart/ChartArea.h"
#include "ui/chart/ChartList.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/GridViewList.h"
#include "ui/main/OptionsMenu.h"
#include "ui/main/Startup.h"
#include "ui/main/frmMain.h"
#include "ui/select/NumberBox.h"
#include "ui/select/SelectionPanel.h"
#include "ui/shell/frmTipBusy.h"

#include "ScreenGrab.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QEventLoop>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using cq::tools::Settle;

namespace {
void shoot(const QWidget& main, const QString& path)
{
    cq::tools::SaveScreenAround(main.frameGeometry(), path);
}
} // namespace

int main(int argc, char* argv[])
{
    cq::history::PrepareWorkerThreads();
    QApplication app(argc, argv);
    const cq::Game* game = argc == 3 ? cq::GameByKey(argv[2]) : &cq::SsqGame();
    if (argc < 2 || argc > 3 || !game) {
        std::fprintf(stderr, "usage: main_screens OUTDIR [ssq|dlt]\n");
        return 2;
    }
    const bool dlt = game->id == cq::GameId::Dlt;
    const QString out = QString::fromLocal8Bit(argv[1]) + (dlt ? QStringLiteral("/dlt-") : QStringLiteral("/"));
    QDir().mkpath(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir tmp;
    cq::ui::MessageBoxPrompt prompts;
    cq::ui::Startup::Options options{tmp.path() + QStringLiteral("/data"), false, 0};
    options.game = game;
    cq::ui::Startup startup(options, prompts);
    bool started = false;
    QObject::connect(&startup, &cq::ui::Startup::started, [&] { started = true; });
    if (!startup.begin())
        return 1;
    for (int i = 0; i < 300 && !started; ++i)
        Settle(20);
    if (!started)
        return 1;
    cq::ui::frmMain& w = *startup.mainWindow();
    Settle(300);
    shoot(w, out + QStringLiteral("main-history.png"));

    w.viewList()->selectView(cq::ui::grid::GridViewList::Distribution);
    Settle(300);
    shoot(w, out + QStringLiteral("main-distribution.png"));

    w.viewList()->selectView(cq::ui::grid::GridViewList::Log);
    Settle(300);
    shoot(w, out + QStringLiteral("main-log.png"));

    w.showAbout();
    Settle(300);
    shoot(w, out + QStringLiteral("main-about.png"));
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits("cq::ui::frmAbout"))
            top->close();
    }
    Settle(200);

    w.busy()->BusyNotice(true);
    Settle(300);
    shoot(w, out + QStringLiteral("main-busy.png"));
    w.busy()->BusyNotice(false);
    Settle(200);

    // The span chart in place of the number panel over the history: the
    // markers 29~30 and 25~26 chosen, the reference line shown.
    w.viewList()->selectView(cq::ui::grid::GridViewList::History);
    w.chartList()->selectKind(2);
    w.chartArea()->ShowParameterChart();
    Settle(300);
    cq::ui::chart::ChartArea& chart = *w.chartArea();
    for (int marker : {1, 3}) {
        if (chart.markerColour(marker) != QColor(255, 0, 0))
            chart.toggleMarker(marker);
    }
    if (!chart.referenceLineVisible())
        chart.toggleReferenceLine();
    Settle(300);
    shoot(w, out + QStringLiteral("main-chart.png"));

    // 回测 from the options menu with the middle sums, the upper half of the
    // backs and the first and last fronts left out (unsaved), over the last 300 draws.
    const cq::GameShape shape = game->shape;
    startup.session()->editSettings([shape](cq::FilterSettings& f) {
        for (int slot = 1; slot <= cq::SlotCount; ++slot) {
            f.params.kind[cq::KindSum].slot[slot].selected = slot >= 7 && slot <= 13;
            f.params.kind[cq::KindBlue].slot[slot].selected = slot > shape.backMax / 2;
        }
        f.marks.number[1].option = f.marks.number[shape.frontMax].option = cq::MarkExclude;
    });
    w.options()->run(cq::ui::OptionsMenu::Backtest);
    Settle(300);
    auto* backtest = w.findChild<cq::ui::backtest::BacktestWindow*>();
    if (!backtest)
        return 1;
    backtest->countBox()->setValue(300);
    backtest->start(300);
    for (int i = 0; i < 6000 && backtest->running(); ++i)
        Settle(50);
    Settle(300);
    cq::tools::SaveScreenAround(backtest->frameGeometry(), out + QStringLiteral("backtest-window.png"));
    backtest->close();
    Settle(200);
    // The keyboard's focus on a number of the panel, over the log view.
    w.showSelectionPanel();
    w.viewList()->selectView(cq::ui::grid::GridViewList::Log);
    w.activateWindow();
    Settle(300);
    w.selectionPanel()->redBox(7)->setFocus(Qt::TabFocusReason);
    Settle(300);
    shoot(w, out + QStringLiteral("main-keyboard.png"));
    return 0;
}
