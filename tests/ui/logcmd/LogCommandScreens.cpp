// Pictures of the log view's commands in the real main window: the shrink
// options over the window, the progress window of 最少注数, the log after a
// shrink, the log after 开奖核对, the export dialog.
// usage: logcmd_screens DATADIR OUTDIR PERIOD [ssq|dlt]   (run under xvfb-run;
// the folder's log should hold tickets of PERIOD, a drawn one, e.g. from
// chengqiong-cli generate; 大乐透's pictures are named dlt-…)
#include "ui/PromptService.h"
#include "ui/Session.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/GridViewList.h"
#include "ui/grid/LogCommandPanel.h"
#include "ui/logcmd/frmToFile.h"
#include "ui/logcmd/frmcompressOption.h"
#include "ui/main/Startup.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <functional>

#include "ScreenGrab.h"

namespace {
// Answers every question with No and tells what was asked.
class AnsweringPrompt : public cq::ui::PromptService {
public:
    cq::ui::PromptAnswer ask(QWidget*, const QString& title, const QString& text, cq::ui::PromptButtons buttons,
                             cq::ui::PromptIcon, std::optional<cq::ui::PromptAnswer>) override
    {
        std::printf("[%s] %s\n", qPrintable(title), qPrintable(text));
        return buttons == cq::ui::PromptButtons::YesNo || buttons == cq::ui::PromptButtons::YesNoCancel
                   ? cq::ui::PromptAnswer::No
                   : cq::ui::PromptAnswer::Ok;
    }
};

// Runs act on the dialog of type T once it is up and painted.
template <class T>
void whenShown(std::function<void(T*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<T*>(w); d && d->isVisible()) {
                timer->stop();
                timer->deleteLater();
                cq::tools::Settle(400);
                act(d);
                return;
            }
        }
    });
    timer->start();
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const cq::Game* game = argc == 5 ? cq::GameByKey(argv[4]) : &cq::SsqGame();
    if (argc < 4 || argc > 5 || !game) {
        std::fprintf(stderr, "usage: logcmd_screens DATADIR OUTDIR PERIOD [ssq|dlt]\n");
        return 2;
    }
    QDir().mkpath(QString::fromLocal8Bit(argv[2]));
    const QString out =
        QString::fromLocal8Bit(argv[2]) + (game->id == cq::GameId::Dlt ? QStringLiteral("/dlt-") : QStringLiteral("/"));
    const int period = QString::fromLocal8Bit(argv[3]).toInt();
    AnsweringPrompt prompts;
    cq::ui::Startup::Options options{QString::fromLocal8Bit(argv[1]), false, 0};
    options.game = game;
    cq::ui::Startup startup(options, prompts);
    bool started = false;
    QObject::connect(&startup, &cq::ui::Startup::started, [&] { started = true; });
    if (!startup.begin())
        return 1;
    for (int i = 0; i < 300 && !started; ++i)
        cq::tools::Settle(20);
    if (!started)
        return 1;
    cq::ui::frmMain& w = *startup.mainWindow();
    cq::ui::grid::GridPanel& grid = *w.gridPanel();
    w.viewList()->selectView(cq::ui::grid::GridViewList::Log);
    grid.ShowLogGrid(period, 0);
    cq::tools::Settle(300);

    using Panel = cq::ui::grid::LogCommandPanel;
    whenShown<cq::ui::logcmd::frmcompressOption>([&w, &out](cq::ui::logcmd::frmcompressOption* d) {
        // The reduction alone, so that the picture shows survivors.
        for (int i = 0; i < 10; ++i)
            d->filterBox(i)->setChecked(false);
        d->levelOption(1)->click();
        d->reductionOption(1)->click();
        cq::tools::Settle(100);
        cq::tools::SaveScreenAround(w.frameGeometry(), out + QStringLiteral("logcmd-shrink-options.png"));
        d->confirmButton()->click();
    });
    whenShown<QProgressDialog>([&w, &out](QProgressDialog*) {
        cq::tools::SaveScreenAround(w.frameGeometry(), out + QStringLiteral("logcmd-shrink-least-progress.png"));
    });
    grid.logPanel()->button(Panel::Shrink)->click();
    const auto settleRun = [&startup] {
        for (int i = 0; i < 3000 && startup.session()->running(); ++i)
            cq::tools::Settle(20);
        cq::tools::Settle(400);
    };
    settleRun();
    cq::tools::SaveScreenAround(w.frameGeometry(), out + QStringLiteral("logcmd-log-after-shrink.png"));

    grid.logPanel()->button(Panel::CheckDraw)->click();
    settleRun();
    cq::tools::SaveScreenAround(w.frameGeometry(), out + QStringLiteral("log-winnings.png"));

    whenShown<cq::ui::logcmd::frmToFile>([&out](cq::ui::logcmd::frmToFile* d) {
        cq::tools::SaveScreenAround(d->frameGeometry(), out + QStringLiteral("logcmd-export-dialog.png"));
        d->cancelButton()->click();
    });
    grid.logPanel()->button(Panel::Export)->click();
    cq::tools::Settle(200);
    return 0;
}
