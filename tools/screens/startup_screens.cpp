// Pictures of the start-up update for docs/screenshots (run under xvfb-run):
// the splash asking a source that never answers, with its 取消 button; the
// main window after 取消; the main window after a start-up update whose
// sources all refused, its bottom title telling so.
#include "ScreenGrab.h"

#include "history/SourceChain.h"
#include "store/Schema.h"
#include "store/Store.h"
#include "ui/PromptService.h"
#include "ui/main/Startup.h"
#include "ui/main/frmMain.h"
#include "ui/shell/frmInitapp.h"

#include <QDir>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

using cq::tools::Settle;

// A data folder laid down new, whose start-up update asks the given sources
// and whose new-version check asks nobody.
QString PreparedFolder(const QTemporaryDir& tmp, const QString& name, const QStringList& sources)
{
    const QString dir = tmp.path() + QLatin1Char('/') + name;
    cq::store::Store st(dir);
    if (!st.open({true}))
        return {};
    cq::history::SetSources(st.main(), sources);
    st.setSetting(cq::store::SettingUpdateAddress, QString());
    return dir;
}

bool WaitFor(const std::function<bool()>& done, int ms)
{
    for (int waited = 0; waited < ms && !done(); waited += 20)
        Settle(20);
    return done();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_screens OUTDIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QTemporaryDir tmp;
    cq::ui::MessageBoxPrompt prompts;

    // A source that takes the connection and never answers.
    QTcpServer silent;
    std::vector<std::unique_ptr<QTcpSocket>> held;
    if (!silent.listen(QHostAddress::LocalHost))
        return 1;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = silent.nextPendingConnection())
            held.emplace_back(s);
    });
    const QString silentUrl = QStringLiteral("http://127.0.0.1:%1/SSQhistory.txt").arg(silent.serverPort());
    {
        const QString folder = PreparedFolder(tmp, QStringLiteral("cancelled"),
                                              {silentUrl, silentUrl + QStringLiteral("?2"),
                                               silentUrl + QStringLiteral("?3"), silentUrl + QStringLiteral("?4")});
        cq::ui::Startup startup({folder, true, 0}, prompts);
        bool started = false;
        QObject::connect(&startup, &cq::ui::Startup::started, [&] { started = true; });
        if (folder.isEmpty() || !startup.begin())
            return 1;
        if (!WaitFor([&] { return startup.splash() && startup.splash()->cancelButton()->isVisible(); }, 10'000))
            return 1;
        Settle(400);
        cq::tools::SaveScreenAround(startup.splash()->frameGeometry(),
                                    out + QStringLiteral("/splash-update-cancel.png"));
        startup.splash()->cancelButton()->click();
        if (!WaitFor([&] { return started; }, 5000))
            return 1;
        Settle(500);
        cq::tools::SaveScreenAround(startup.mainWindow()->frameGeometry(),
                                    out + QStringLiteral("/main-update-cancelled.png"));
    }
    {
        // Nothing listens on these ports any more: every source refuses.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const QString refused = QStringLiteral("http://127.0.0.1:%1/SSQhistory.txt").arg(probe.serverPort());
        probe.close();
        const QString folder = PreparedFolder(
            tmp, QStringLiteral("failed"),
            {refused, refused + QStringLiteral("?2"), refused + QStringLiteral("?3"), refused + QStringLiteral("?4")});
        cq::ui::Startup startup({folder, true, 0}, prompts);
        bool started = false;
        QObject::connect(&startup, &cq::ui::Startup::started, [&] { started = true; });
        if (folder.isEmpty() || !startup.begin() || !WaitFor([&] { return started; }, 30'000))
            return 1;
        Settle(500);
        cq::tools::SaveScreenAround(startup.mainWindow()->frameGeometry(),
                                    out + QStringLiteral("/main-update-failed.png"));
    }
    return 0;
}
