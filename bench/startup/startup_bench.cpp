// Times the desktop program's start on a data folder whose log holds ROWS
// tickets, and on the same folder with an empty log: from the splash
// (Startup::begin) to the main window shown, and to the end of every start
// step. Each size is started both ways: with the backup and the compaction
// before the window ("upkeep first", as the program once started) and with
// them after it ("upkeep later", as it starts now). Medians of RUNS starts,
// each a fresh Startup on the same folder, offline.
// usage: startup_bench [ROWS [RUNS]]   (QT_QPA_PLATFORM=offscreen, or under xvfb-run)
#include "store/Sql.h"
#include "store/Store.h"
#include "ui/PromptService.h"
#include "ui/main/Startup.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class SilentPrompt : public cq::ui::PromptService {
public:
    cq::ui::PromptAnswer ask(QWidget*, const QString&, const QString& text, cq::ui::PromptButtons,
                             cq::ui::PromptIcon, std::optional<cq::ui::PromptAnswer>) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return cq::ui::PromptAnswer::Ok;
    }
};

// Notes when the main window is first shown.
class ShowWatch : public QObject {
public:
    QElapsedTimer* clock = nullptr;
    qint64 shownAt = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show && shownAt < 0 && qobject_cast<cq::ui::frmMain*>(watched))
            shownAt = clock->elapsed();
        return false;
    }
};

qint64 median(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// Fills the log with `rows` tickets spread over draws of 50,000 tickets each,
// in one transaction, as generation runs leave them.
bool fillLog(const QString& dataDir, int rows)
{
    cq::store::Store store(dataDir);
    if (!store.open({false}))
        return false;
    QSqlDatabase db = store.main();
    cq::store::Exec(db, QStringLiteral("DELETE FROM 日志表"));
    cq::store::Transaction tx(db);
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO 日志表 (序号, 总期数, 红球A, 红球B, 红球C, 红球D, 红球E, 红球F, 蓝球) "
                                  "VALUES (?,?,?,?,?,?,?,?,?)"));
    unsigned seed = 12345;
    for (int i = 0; i < rows; ++i) {
        const int period = 3400 + i / 50000;
        insert.addBindValue(i % 50000 + 1);
        insert.addBindValue(period);
        int red = 1 + static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % 6;
        for (int c = 0; c < 6; ++c) {
            insert.addBindValue(red);
            red += 1 + static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % 4;
        }
        insert.addBindValue(1 + static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % 16);
        if (!insert.exec())
            return false;
    }
    tx.commit();
    return true;
}

struct Timing {
    qint64 shown = -1;
    qint64 started = -1;
};

Timing startOnce(const QString& dataDir, bool upkeepLater)
{
    SilentPrompt prompts;
    QElapsedTimer clock;
    ShowWatch watch;
    watch.clock = &clock;
    qApp->installEventFilter(&watch);
    Timing t;
    {
        cq::ui::Startup startup(cq::ui::Startup::Options{dataDir, false, 0, upkeepLater}, prompts);
        bool done = false;
        QObject::connect(&startup, &cq::ui::Startup::started, [&] {
            t.started = clock.elapsed();
            done = true;
        });
        QObject::connect(&startup, &cq::ui::Startup::finished, [&](int) { done = true; });
        clock.start();
        if (startup.begin()) {
            QEventLoop loop;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (done)
                    loop.quit();
            });
            poll.start(1);
            loop.exec();
        }
    }
    qApp->removeEventFilter(&watch);
    t.shown = watch.shownAt;
    return t;
}

void measure(const QString& label, const QString& dataDir, int runs, bool upkeepLater)
{
    std::vector<qint64> shown, started;
    for (int r = 0; r < runs; ++r) {
        const Timing t = startOnce(dataDir, upkeepLater);
        if (t.shown < 0 || t.started < 0) {
            std::fprintf(stderr, "the program did not start\n");
            std::exit(1);
        }
        shown.push_back(t.shown);
        started.push_back(t.started);
    }
    const qint64 size = QFileInfo(dataDir + QStringLiteral("/chengqiong.db")).size();
    std::printf("%-36s store %6.1f MB   window shown %5lld ms   every step %5lld ms\n",
                qPrintable(label + (upkeepLater ? QStringLiteral(", upkeep later") : QStringLiteral(", upkeep first"))),
                size / 1e6, static_cast<long long>(median(shown)), static_cast<long long>(median(started)));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(0, std::atoi(argv[1])) : 700000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QTemporaryDir dir;
    const QString dataDir = dir.path() + QStringLiteral("/data");

    std::printf("start-up, median of %d starts (offline)\n", runs);
    if (!fillLog(dataDir, 0)) {
        std::fprintf(stderr, "cannot lay down the store\n");
        return 1;
    }
    for (bool later : {false, true})
        measure(QStringLiteral("empty log"), dataDir, runs, later);
    if (!fillLog(dataDir, rows)) {
        std::fprintf(stderr, "cannot fill the log\n");
        return 1;
    }
    for (bool later : {false, true})
        measure(QStringLiteral("log of %1 rows").arg(rows), dataDir, runs, later);
    return 0;
}
