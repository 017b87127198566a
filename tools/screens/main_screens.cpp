// Pictures of the real main window for the documentation: starts the program
// on a scratch data folder (offline), switches the grid's views, opens the
// about box and the busy notice, and saves what the screen shows.
// usage: main_screens OUTDIR   (run under xvfb-run)
#include "ui/PromptService.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/GridViewList.h"
#include "ui/main/Startup.h"
#include "ui/main/frmMain.h"
#include "ui/shell/frmTipBusy.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The part of the screen around the main window (top-level windows included).
void shoot(const QWidget& main, const QString& path)
{
    const QRect r = main.frameGeometry().adjusted(-10, -10, 10, 10);
    QApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
    std::printf("%s\n", qPrintable(path));
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: main_screens OUTDIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QTemporaryDir tmp;
    cq::ui::MessageBoxPrompt prompts;
    cq::ui::Startup startup({tmp.path() + QStringLiteral("/data"), false, 0}, prompts);
    bool started = false;
    QObject::connect(&startup, &cq::ui::Startup::started, [&] { started = true; });
    if (!startup.begin())
        return 1;
    for (int i = 0; i < 300 && !started; ++i)
        settle(20);
    if (!started)
        return 1;
    cq::ui::frmMain& w = *startup.mainWindow();
    settle(300);
    shoot(w, out + QStringLiteral("/main-history.png"));

    w.viewList()->selectView(cq::ui::grid::GridViewList::Distribution);
    settle(300);
    shoot(w, out + QStringLiteral("/main-distribution.png"));

    w.viewList()->selectView(cq::ui::grid::GridViewList::Log);
    settle(300);
    shoot(w, out + QStringLiteral("/main-log.png"));

    w.showAbout();
    settle(300);
    shoot(w, out + QStringLiteral("/main-about.png"));
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits("cq::ui::frmAbout"))
            top->close();
    }
    settle(200);

    w.busy()->BusyNotice(true);
    settle(300);
    shoot(w, out + QStringLiteral("/main-busy.png"));
    w.busy()->BusyNotice(false);
    return 0;
}
