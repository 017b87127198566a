#include "Backtest.h"

#include "PeriodSettings.h"

#include "core/SearchTickets.h"
#include "store/FileSafety.h"
#include "store/HistoryWindowLoader.h"
#include "store/Sql.h"
#include "store/Store.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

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

BacktestRun RunBacktest(store::Store& store, const std::vector<int>& periods,
                        const std::unordered_map<std::int32_t, PrizeTable>& prizes, const BacktestProgress& progress,
                        const std::optional<FilterSettings>& base, const BacktestReplayed& replayed)
{
    BacktestRun run;
    try {
        const QSqlDatabase db = store.main();
        const PeriodSettings settings = base ? PeriodSettings(store, *base) : PeriodSettings(store);
        store::HistoryWindowLoader loader(db);
        QSqlQuery drawQuery(db);
        drawQuery.setForwardOnly(true);
        if (!drawQuery.prepare(QStringLiteral("SELECT 期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球 FROM 历史记录 "
                                              "WHERE 总期数=? AND 已完成='Y' LIMIT 1")))
            throw store::SqlFailure{drawQuery.lastError().text()};
        const PrizeTable noTable;
        for (const int period : periods) {
            BacktestDraw d;
            d.period = period;
            store::Exec(drawQuery, {period});
            if (!drawQuery.next())
                throw store::SqlFailure{QStringLiteral("第%1期没有已完成的开奖记录").arg(period)};
            d.label = drawQuery.value(0).toInt();
            for (int c = 1; c <= 7; ++c)
                d.draw[c] = static_cast<std::int16_t>(drawQuery.value(c).toInt());
            drawQuery.finish();
            std::sort(d.draw.begin() + 1, d.draw.begin() + 7);

            const FilterSettings s = settings.forPeriod(period);
            HistoryWindow window;
            loader.load(window, period);
            d.rejectedBy = RejectingTests(s, window, d.draw);
            const SearchCount count = CountSearchTickets(s, window, d.draw, [&] {
                return progress && progress(static_cast<int>(run.draws.size()), static_cast<int>(periods.size()));
            });
            if (count.stopped) {
                run.stopped = true;
                break;
            }
            d.tickets = count.tickets;
            const auto table = prizes.find(d.label);
            d.prizes = SummarisePrizes(count.hits, table == prizes.end() ? noTable : table->second);
            run.draws.push_back(d);
            if (replayed)
                replayed(d);
            if (progress && progress(static_cast<int>(run.draws.size()), static_cast<int>(periods.size()))) {
                run.stopped = run.draws.size() < periods.size();
                break;
            }
        }
        run.ok = true;
    } catch (const store::SqlFailure& failure) {
        run = {};
        run.error = failure.message;
    }
    return run;
}

QString ExportBacktestCsv(const QString& path, const QString& dataDir, const std::vector<BacktestDraw>& draws)
{
    if (store::IsFileOfFolder(path, dataDir))
        return QStringLiteral("不能写到数据文件夹里的文件：%1").arg(path);
    const std::string csv = BacktestCsv(draws, SummariseBacktest(draws));
    QString error;
    if (!store::WriteFileAtomically(path, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())), &error))
        return error.isEmpty() ? QStringLiteral("无法写入 %1").arg(path) : error;
    return {};
}

} // namespace cq::analysis
