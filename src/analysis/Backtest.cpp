#include "Backtest.h"

#include "PeriodSettings.h"

#include "core/FilterEfficiency.h"
#include "core/SearchTickets.h"
#include "store/FileSafety.h"
#include "store/HistoryWindowLoader.h"
#include "store/Schema.h"
#include "store/Sql.h"
#include "store/Store.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace cq::analysis {

std::vector<int> BacktestPeriods(const QSqlDatabase& db, int count, int last)
{
    std::vector<int> periods;
    QSqlQuery q = store::Exec(db,
                              QStringLiteral("SELECT 总期数 FROM 历史记录 WHERE 已完成='Y' AND (?=0 OR 总期数<=?) "
                                             "ORDER BY 总期数 DESC LIMIT ?"),
                              {last, last, count});
    while (q.next())
        periods.push_back(q.value(0).toInt());
    std::reverse(periods.begin(), periods.end());
    return periods;
}

std::vector<int> BacktestPeriodsAfter(const QSqlDatabase& db, int after)
{
    std::vector<int> periods;
    QSqlQuery q = store::Exec(
        db, QStringLiteral("SELECT 总期数 FROM 历史记录 WHERE 已完成='Y' AND 总期数>? ORDER BY 总期数 ASC"), {after});
    while (q.next())
        periods.push_back(q.value(0).toInt());
    return periods;
}

namespace {

// One period to replay: what the calling thread read for it, and once a
// worker has counted it, the count.
struct BacktestJob {
    BacktestDraw draw;
    const PrizeRule* rule = nullptr;
    PrizeOptions prizeOptions;
    FilterSettings settings;
    HistoryWindow window;
    SearchCount count;
    std::array<std::int64_t, BacktestTestCount> keptByTest{};
    bool counted = false;
};

// The periods are read from the store on the calling thread, a little ahead
// of the workers; the workers count them side by side, and the calling thread
// hands them out in order, tells the progress and asks it whether to stop,
// also while it waits.
class BacktestPipeline {
public:
    BacktestPipeline(std::size_t total, int workers, const GameShape& shape) : jobs_(total), shape_(shape)
    {
        for (int w = 0; w < workers; ++w)
            threads_.emplace_back([this] { work(); });
    }
    ~BacktestPipeline() { finish(); }

    // Called by the calling thread: a job to fill, then publish() hands it
    // (and those before it) to the workers; take() gives it back once counted.
    BacktestJob& create(std::size_t i)
    {
        jobs_[i] = std::make_unique<BacktestJob>();
        return *jobs_[i];
    }
    std::unique_ptr<BacktestJob> take(std::size_t i)
    {
        const std::lock_guard lock(mutex_);
        return std::move(jobs_[i]);
    }
    void publish(std::size_t prepared)
    {
        {
            const std::lock_guard lock(mutex_);
            prepared_ = prepared;
        }
        ready_.notify_all();
    }
    // Waits until job i is counted or the wait runs out; true when counted.
    bool waitFor(std::size_t i, std::chrono::milliseconds wait)
    {
        std::unique_lock lock(mutex_);
        return counted_.wait_for(lock, wait, [&] { return jobs_[i]->counted; });
    }
    // Jobs the workers have taken so far.
    std::size_t taken() const
    {
        const std::lock_guard lock(mutex_);
        return next_;
    }
    void finish()
    {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        ready_.notify_all();
        for (std::thread& t : threads_)
            if (t.joinable())
                t.join();
        threads_.clear();
    }

private:
    void work()
    {
        for (;;) {
            std::size_t i = 0;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return stop_ || next_ < prepared_; });
                if (stop_)
                    return;
                i = next_++;
            }
            BacktestJob& j = *jobs_[i];
            j.count = CountSearchTickets(j.settings, j.window, j.draw.draw, [this] { return stopping(); }, shape_);
            j.keptByTest = TicketsKeptByEachTest(j.settings, j.window, shape_);
            {
                const std::lock_guard lock(mutex_);
                j.counted = true;
            }
            counted_.notify_all();
        }
    }
    bool stopping()
    {
        const std::lock_guard lock(mutex_);
        return stop_;
    }

    std::vector<std::unique_ptr<BacktestJob>> jobs_;
    GameShape shape_;
    std::vector<std::thread> threads_;
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable counted_;
    std::size_t prepared_ = 0;
    std::size_t next_ = 0;
    bool stop_ = false;
};

// Workers counting side by side: one a core.
int BacktestWorkers()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, 16u));
}

constexpr std::size_t PrepareAhead = 32;              // periods read before the workers need them
constexpr std::size_t PublishEvery = 4;               // periods read between two hand-overs
constexpr std::chrono::milliseconds ProgressWait{50}; // the longest the progress goes unasked

} // namespace

BacktestRun RunBacktest(store::Store& store, const std::vector<int>& periods,
                        const std::unordered_map<std::int32_t, PrizeTable>& prizes, const BacktestProgress& progress,
                        const std::optional<FilterSettings>& base, const BacktestReplayed& replayed,
                        bool zhuijia)
{
    BacktestRun run;
    try {
        const QSqlDatabase db = store.main();
        const PeriodSettings settings = base ? PeriodSettings(store, *base) : PeriodSettings(store);
        const Game& game = store.game();
        const int columns = game.shape.columns();
        store::HistoryWindowLoader loader(db, game);
        QSqlQuery drawQuery(db);
        drawQuery.setForwardOnly(true);
        if (!drawQuery.prepare(QStringLiteral("SELECT 期数,%1 FROM 历史记录 WHERE 总期数=? AND 已完成='Y' LIMIT 1")
                                   .arg(store::NumberColumns(game).join(QLatin1Char(',')))))
            throw store::FailureOf(drawQuery.lastError());
        // The pool the draw before left, for a version whose fixed amounts rise after a large one.
        QSqlQuery poolQuery(db);
        poolQuery.setForwardOnly(true);
        if (!poolQuery.prepare(QStringLiteral("SELECT 开奖信息.奖池 FROM 历史记录 JOIN 开奖信息 "
                                              "ON 开奖信息.期数=历史记录.期数 WHERE 历史记录.总期数=? LIMIT 1")))
            throw store::FailureOf(poolQuery.lastError());
        const auto prepare = [&](BacktestJob& job, int period) {
            BacktestDraw& d = job.draw;
            d.period = period;
            store::Exec(drawQuery, {period});
            if (!drawQuery.next())
                throw store::SqlFailure{QStringLiteral("第%1期没有已完成的开奖记录").arg(period)};
            d.label = drawQuery.value(0).toInt();
            job.rule = &PrizeRuleFor(game, d.label);
            job.prizeOptions.zhuijia = zhuijia;
            if (job.rule->raisedFromPool) {
                store::Exec(poolQuery, {period - 1});
                if (poolQuery.next() && !poolQuery.isNull(0))
                    job.prizeOptions.previousPool = poolQuery.value(0).toLongLong();
                poolQuery.finish();
            }
            for (int c = 1; c <= columns; ++c)
                d.draw[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(drawQuery.value(c).toInt());
            drawQuery.finish();
            std::sort(d.draw.begin() + 1, d.draw.begin() + game.shape.firstBack());
            std::sort(d.draw.begin() + game.shape.firstBack(), d.draw.begin() + columns + 1);
            job.settings = settings.forPeriod(period);
            // Early draws, or draws after a gap, are measured against fewer
            // than ten draws: the tests of such a draw are not the tests of later ones.
            d.fullWindow = loader.load(job.window, period) == HistoryWindow::Rows - 1;
            for (int row = 1; row < HistoryWindow::Rows; ++row)
                for (int c = 1; c <= columns; ++c)
                    d.fullWindow = d.fullWindow && job.window.at(row, c) != 0;
            d.rejectedBy = RejectingTests(job.settings, job.window, d.draw, game.shape);
        };

        const std::size_t total = periods.size();
        const int totalDraws = static_cast<int>(total);
        BacktestPipeline pipeline(total, BacktestWorkers(), game.shape);
        const PrizeTable noTable;
        std::size_t prepared = 0;
        bool stop = progress && progress(0, totalDraws);
        for (std::size_t i = 0; i < total && !stop; ++i) {
            // Keep the workers fed, then wait for this period's count, asking
            // the progress now and then.
            for (;;) {
                const std::size_t wanted = std::min(total, pipeline.taken() + PrepareAhead);
                while (prepared < wanted) {
                    const std::size_t until = std::min(wanted, prepared + PublishEvery);
                    for (; prepared < until; ++prepared)
                        prepare(pipeline.create(prepared), periods[prepared]);
                    pipeline.publish(prepared);
                }
                if (pipeline.waitFor(i, ProgressWait))
                    break;
                if (progress && progress(static_cast<int>(run.draws.size()), totalDraws)) {
                    stop = true;
                    break;
                }
            }
            if (stop)
                break;
            const std::unique_ptr<BacktestJob> job = pipeline.take(i);
            BacktestDraw d = job->draw;
            d.tickets = job->count.tickets;
            d.keptByTest = job->keptByTest;
            const auto table = prizes.find(d.label);
            d.prizes = SummarisePrizes(job->count.hits, *job->rule, table == prizes.end() ? noTable : table->second,
                                       job->prizeOptions);
            run.draws.push_back(d);
            if (replayed)
                replayed(d);
            if (progress && progress(static_cast<int>(run.draws.size()), totalDraws))
                stop = true;
        }
        pipeline.finish();
        run.stopped = run.draws.size() < total;
        run.ok = true;
    } catch (const store::SqlFailure& failure) {
        run = {};
        run.error = failure.message;
    }
    return run;
}

QString ExportBacktestCsv(const QString& path, const QString& dataDir, const std::vector<BacktestDraw>& draws,
                          const Game& game)
{
    if (store::IsFileOfFolder(path, dataDir))
        return QStringLiteral("不能写到数据文件夹里的文件：%1").arg(path);
    const std::string csv = BacktestCsv(draws, SummariseBacktest(draws), game);
    QString error;
    if (!store::WriteFileAtomically(path, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())), &error))
        return error.isEmpty() ? QStringLiteral("无法写入 %1").arg(path) : error;
    return {};
}

} // namespace cq::analysis
