// The log's long jobs on a big period, 大乐透 beside 双色球, in-process:
// writing every combination of a selection (generate), scoring the rows
// against the draw (check), writing the text export (export), and shrinking
// (all ten filters, then the reduction at level 6). Each game's
// selection gives over 600,000 rows (双色球 20 reds × 16 blues = 620,160;
// 大乐透 24 fronts × 6 backs = 637,560); the median of RUNS rounds (the games
// alternating, each first every other round), in ms and
// per million rows, and 大乐透's time per row over 双色球's.
// usage: log_bench [RUNS]   (3 by default)
#include "analysis/PeriodSettings.h"
#include "log/DrawCheck.h"
#include "log/LogExport.h"
#include "log/LogGeneration.h"
#include "log/LogShrink.h"
#include "store/Sql.h"
#include "store/Store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace cq;

namespace {

void require(bool ok, const QString& what)
{
    if (!ok) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(what));
        std::exit(1);
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct GameCase {
    const Game* game;
    int fronts; // 1..fronts ticked
    int backs;  // 1..backs ticked
    bool shrinks; // time the shrink too
};

struct Timings {
    std::int64_t rows = 0;
    std::map<std::string, std::vector<double>> ms;
};

double timed(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// One game's store with its big period, run one round at a time so that the
// two games' rounds alternate and a machine busy for a while slows both alike.
class GameRun {
public:
    GameRun(const GameCase& c, const QString& dir) : c_(c), store_(dir, *c.game), exportPath_(dir + QStringLiteral("-export.txt"))
    {
        require(store_.open(), store_.errorString());
        // A past draw, so that the check has its numbers.
        period_ = store::Scalar(store_.main(), QStringLiteral("SELECT MAX(总期数) FROM 历史记录 WHERE 已完成='Y'")).toInt() - 10;
        for (int n = 1; n <= c.fronts; ++n)
            selection_.reds |= std::uint64_t{1} << n;
        for (int n = 1; n <= c.backs; ++n)
            selection_.blues |= std::uint32_t{1} << n;
        filters_.fill(true);
    }

    void round()
    {
        t_.ms["generate"].push_back(timed([&] {
            const log::GenerationRun run = log::RunCombine(store_, period_, selection_, log::ExistingRows::Delete);
            require(run.ok, run.error);
            t_.rows = run.written;
        }));
        t_.ms["check"].push_back(timed([&] {
            const log::DrawCheckRun run = log::CheckDraw(store_, period_);
            require(run.ok && run.scored == t_.rows, run.error);
        }));
        t_.ms["export"].push_back(timed([&] {
            const log::ExportRun run = log::ExportLogText(store_, period_, ExportOptions{}, exportPath_);
            require(run.ok && run.rows == t_.rows, run.error);
        }));
        if (c_.shrinks) {
            const FilterSettings settings = analysis::SettingsForPeriod(store_, analysis::CurrentDraw(store_));
            t_.ms["shrink"].push_back(timed([&] {
                const log::ShrinkRun run = log::ShrinkLog(store_, period_, 6, filters_, settings);
                require(run.ok && run.rows == t_.rows, run.error);
            }));
        }
    }
    const Timings& timings() const { return t_; }

private:
    GameCase c_;
    store::Store store_;
    QString exportPath_;
    int period_ = 0;
    NumberSelection selection_;
    CompressFilters filters_{};
    Timings t_;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QTemporaryDir tmp;
    require(tmp.isValid(), QStringLiteral("a scratch folder"));
    const GameCase ssq{&SsqGame(), 20, 16, true};
    const GameCase dlt{&DltGame(), 24, 6, true};
    GameRun ssqRun(ssq, tmp.path() + QStringLiteral("/ssq"));
    GameRun dltRun(dlt, tmp.path() + QStringLiteral("/dlt"));
    for (int r = 0; r < runs; ++r) {
        // Each game goes first every other round.
        GameRun& first = r % 2 == 0 ? ssqRun : dltRun;
        GameRun& second = r % 2 == 0 ? dltRun : ssqRun;
        first.round();
        second.round();
    }
    const Timings& a = ssqRun.timings();
    const Timings& b = dltRun.timings();
    std::printf("| job | 双色球 ms (%lld rows) | per million rows | 大乐透 ms (%lld rows) | per million rows | "
                "大乐透 / 双色球 per row |\n|---|---|---|---|---|---|\n",
                static_cast<long long>(a.rows), static_cast<long long>(b.rows));
    for (const char* job : {"generate", "check", "export", "shrink"}) {
        const auto ia = a.ms.find(job);
        if (ia == a.ms.end())
            continue;
        const double ma = median(ia->second);
        const double pa = ma * 1e6 / static_cast<double>(a.rows);
        const auto ib = b.ms.find(job);
        if (ib == b.ms.end()) {
            std::printf("| %s | %.1f | %.1f | - | - | - |\n", job, ma, pa);
            continue;
        }
        const double mb = median(ib->second);
        const double pb = mb * 1e6 / static_cast<double>(b.rows);
        std::printf("| %s | %.1f | %.1f | %.1f | %.1f | %.2f |\n", job, ma, pa, mb, pb, pb / pa);
    }
    std::printf("(median of %d runs)\n", runs);
    return 0;
}
