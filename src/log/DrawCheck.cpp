#include "DrawCheck.h"

#include "PrizeTables.h"

#include "core/DrawScore.h"
#include "store/BulkValues.h"
#include "store/Sql.h"
#include "store/Store.h"

#include <QSqlQuery>
#include <QVariant>

namespace cq::log {

using store::Exec;

QString MissingDrawMessage(int period)
{
    return QStringLiteral("第%1期的日志记录或历史记录不完整！\r\n\r\n          无法核对哦^_^！！").arg(period);
}

DrawCheckRun CheckDraw(store::Store& store, int period, const std::function<bool()>& abandon)
{
    DrawCheckRun run;
    try {
        const QSqlDatabase db = store.main();
        store::Transaction tx(db);
        QSqlQuery drawQuery = Exec(db, QStringLiteral("SELECT 总期数,已完成 ,红球A,红球B,红球C,红球D,红球E,红球F,蓝球 "
                                                      "FROM 历史记录  WHERE 总期数=? AND 已完成='Y'"),
                                   {period});
        Combination draw{};
        const bool haveDraw = drawQuery.next();
        for (int c = 1; haveDraw && c <= 7; ++c)
            draw[c] = static_cast<std::int16_t>(drawQuery.value(c + 1).toInt());
        drawQuery.finish();

        std::vector<std::pair<std::int32_t, Combination>> tickets;
        {
            QSqlQuery q = Exec(db, QStringLiteral("SELECT ID,红球A,红球B,红球C,红球D,红球E,红球F,蓝球 FROM 日志表 "
                                                  "WHERE 总期数=?"),
                               {period});
            while (q.next()) {
                if (abandon && tickets.size() % 4096 == 0 && abandon()) {
                    run.abandoned = true;
                    return run;
                }
                Combination t{};
                for (int c = 1; c <= 7; ++c)
                    t[c] = static_cast<std::int16_t>(q.value(c).toInt());
                tickets.emplace_back(q.value(0).toInt(), t);
            }
        }
        if (!haveDraw || tickets.empty()) {
            run.missing = true;
            return run;
        }
        // Rows grouped by score: one statement per (red hits, blue hit).
        std::vector<std::int32_t> idsByScore[7][2];
        for (const auto& [id, ticket] : tickets) {
            const DrawScore score = ScoreTicket(ticket, draw);
            idsByScore[score.redHits][score.blueHit].push_back(id);
            ++run.hits[score.redHits][score.blueHit];
        }
        if (abandon && abandon()) {
            run = {};
            run.abandoned = true;
            return run;
        }
        QSqlQuery update(db);
        update.prepare(QStringLiteral(
            "UPDATE 日志表 SET 蓝球中=?, 红球中=? WHERE ID IN (SELECT value FROM json_each(?))"));
        for (int red = 0; red <= 6; ++red) {
            for (int blue = 0; blue <= 1; ++blue) {
                if (!idsByScore[red][blue].empty())
                    Exec(update, {blue, red, store::JsonIntegerArray(idsByScore[red][blue])});
            }
        }
        run.prizes = LoadPrizeTable(db, DrawLabel(db, period));
        tx.commit();
        run.summary = SummarisePrizes(run.hits, run.prizes);
        run.scored = static_cast<std::int32_t>(tickets.size());
        run.ok = true;
    } catch (const store::SqlFailure& failure) {
        run = {};
        run.error = failure.message;
    }
    return run;
}

} // namespace cq::log
