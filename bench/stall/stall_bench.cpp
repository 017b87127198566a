// The longest time the window's thread goes without serving a 10 ms timer
// while the jobs that a big log makes long run, on a log of ROWS tickets:
//   - the start-up's last step (the distribution table rebuilt), from the
//     main window shown to the end of the start, the window's first painting
//     (the first wait) told apart;
//   - the log of one period of 50,000 tickets shown;
//   - 显示全部, from the click to the grid showing the log, then scrolling
//     the grid down page by page;
//   - 删除记录 of every row, from the click to the empty grid.
// Each round starts the real program offline on the filled folder; the worst
// gap of each job, the median and the largest over RUNS rounds, in ms.
// usage: stall_bench [ROWS [RUNS]]   (QT_QPA_PLATFORM=offscreen, or under xvfb-run)
#include "store/Sql.h"
#include "store/Store.h"
#include "ui/PromptService.h"
#include "ui/Session.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/GridViewList.h"
#include "ui/grid/LogCommandPanel.h"
#include "ui/main/Startup.h"
#include "ui/main/frmMain.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

namespace {

// Every question answered as a player who goes ahead would answer it.
class GoAheadPrompt : public cq::ui::PromptService {
public:
    cq::ui::PromptAnswer ask(QWidget*, const QString&, const QString&, cq::ui::PromptButtons buttons,
                             cq::ui::PromptIcon, std::optional<cq::ui::PromptAnswer>) override
    {
        switch (buttons) {
        case cq::ui::PromptButtons::YesNo:
        case cq::ui::PromptButtons::YesNoCancel: return cq::ui::PromptAnswer::Yes;
        default: return cq::ui::PromptAnswer::Ok;
        }
    }
};

// The longest wait between two turns of a 10 ms timer on this thread, from
// start() to stop(), and apart from it the first wait (from start() to the
// first turn).
class StallMeter : public QObject {
public:
    StallMeter()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { turn(); });
    }
    void start()
    {
        clock_.start();
        last_ = 0;
        worst_ = 0;
        first_ = -1;
        worstLater_ = 0;
        timer_.start();
    }
    double stop()
    {
        turn();
        timer_.stop();
        return worst_ / 1e6;
    }
    double firstWait() const { return first_ / 1e6; }
    double worstLaterWait() const { return worstLater_ / 1e6; }
    bool running() const { return timer_.isActive(); }

private:
    void turn()
    {
        const qint64 now = clock_.nsecsElapsed();
        const qint64 wait = now - last_;
        worst_ = std::max(worst_, wait);
        if (first_ < 0)
            first_ = wait;
        else
            worstLater_ = std::max(worstLater_, wait);
        last_ = now;
    }
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 worst_ = 0;
    qint64 first_ = -1;
    qint64 worstLater_ = 0;
};

// Starts the meter when the main window is first shown.
class ShowWatch : public QObject {
public:
    StallMeter* meter = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show && meter && qobject_cast<cq::ui::frmMain*>(watched)) {
            meter->start();
            meter = nullptr;
        }
        return false;
    }
};

// Serves events (in an event loop of this thread, never sleeping in between)
// until the condition holds; false after the time allowed.
bool serveUntil(const std::function<bool()>& done, int timeoutMs)
{
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QElapsedTimer clock;
    clock.start();
    bool met = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        met = done();
        if (met || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    poll.start(1);
    loop.exec();
    return met;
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
    const auto next = [&](int range) { return static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % range; };
    for (int i = 0; i < rows; ++i) {
        insert.addBindValue(i % 50000 + 1);
        insert.addBindValue(3400 + i / 50000);
        int red = 1 + next(6);
        for (int c = 0; c < 6; ++c) {
            insert.addBindValue(red);
            red += 1 + next(4);
        }
        insert.addBindValue(1 + next(16));
        if (!insert.exec())
            return false;
    }
    tx.commit();
    return true;
}

void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// One round: the worst gap of each job.
std::map<std::string, double> round(const QString& dataDir)
{
    std::map<std::string, double> worst;
    GoAheadPrompt prompts;
    StallMeter meter;
    ShowWatch watch;
    watch.meter = &meter;
    qApp->installEventFilter(&watch);
    cq::ui::Startup startup(cq::ui::Startup::Options{dataDir, false, 0, true}, prompts);
    bool started = false, finished = false;
    QObject::connect(&startup, &cq::ui::Startup::started, [&] {
        if (meter.running()) {
            meter.stop();
            // The first wait is the window painting itself for the first time.
            worst["start-up: the window's first painting"] = meter.firstWait();
            worst["start-up: the rebuild, after the first painting"] = meter.worstLaterWait();
        }
        started = true;
    });
    QObject::connect(&startup, &cq::ui::Startup::finished, [&](int) { finished = true; });
    if (!startup.begin() || !serveUntil([&] { return started || finished; }, 120'000) || !started)
        fail("the program did not start");
    qApp->removeEventFilter(&watch);

    cq::ui::frmMain& w = *startup.mainWindow();
    cq::ui::Session& session = *startup.session();
    const auto idle = [&] { return !session.running() && !w.inputHeld(); };
    cq::ui::grid::GridPanel& panel = *w.gridPanel();
    w.viewList()->selectView(cq::ui::grid::GridViewList::Log);
    if (!serveUntil(idle, 120'000))
        fail("the log view did not come");

    const auto job = [&](const char* name, const std::function<void()>& act, const std::function<bool()>& over) {
        meter.start();
        act();
        if (!serveUntil(over, 300'000))
            fail("a job did not end");
        worst[name] = meter.stop();
    };
    job("a period's log of 50,000 tickets", [&] { panel.ShowLogGrid(3400, 0); },
        [&] { return idle() && panel.logPanel()->tag() == QStringLiteral("3400"); });
    QAbstractItemModel* model = nullptr;
    job("显示全部", [&] { panel.logPanel()->button(cq::ui::grid::LogCommandPanel::ShowAll)->click(); },
        [&] {
            model = panel.grid()->model();
            return idle() && panel.logPanel()->tag() == QStringLiteral("All");
        });
    job("scrolling 显示全部 down 40 times", [&] {}, [&, turns = 0]() mutable {
        panel.grid()->scrollToBottom();
        return ++turns >= 40;
    });
    std::printf("  rows shown after scrolling: %d\n", model ? model->rowCount() - 1 : -1);
    job("删除记录 of every row", [&] { panel.logPanel()->button(cq::ui::grid::LogCommandPanel::DeleteShown)->click(); },
        [&] { return idle() && panel.grid()->model()->rowCount() <= 1; });

    w.close();
    serveUntil([&] { return finished; }, 60'000);
    return worst;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(0, std::atoi(argv[1])) : 700000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    QTemporaryDir dir;
    const QString dataDir = dir.path() + QStringLiteral("/data");

    std::map<std::string, std::vector<double>> gaps;
    for (int r = 0; r < runs; ++r) {
        if (!fillLog(dataDir, rows))
            fail("cannot fill the log");
        std::printf("round %d\n", r + 1);
        for (const auto& [name, ms] : round(dataDir)) {
            std::printf("  %-40s %7.1f ms\n", name.c_str(), ms);
            gaps[name].push_back(ms);
        }
        std::fflush(stdout);
    }
    std::printf("\nlongest wait of the window's 10 ms timer, log of %d rows, %d rounds\n", rows, runs);
    std::printf("| job | median ms | largest ms |\n|---|---|---|\n");
    for (auto& [name, v] : gaps) {
        std::sort(v.begin(), v.end());
        std::printf("| %s | %.1f | %.1f |\n", name.c_str(), v[v.size() / 2], v.back());
    }
    return 0;
}
