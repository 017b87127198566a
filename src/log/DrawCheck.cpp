#include "DrawCheck.h"

#include "PrizeTables.h"
#include "TicketColumns.h"

#include "core/DrawScore.h"
#include "store/BulkValues.h"
#include "store/Schema.h"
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

DrawCheckRun CheckDraw(store::Store& store, int period, const std::function<bool()>& abandon, bool zhuijia)
{
    DrawCheckRun run;
    const Game& game = store.game();
    try {
        const QSqlDatabase db = store.main();
        store::Transaction tx(db);
        QSqlQuery drawQuery = Exec(db,
                                   QStringLiteral("SELECT 总期数,已完成 ,%1 FROM 历史记录  WHERE 总期数=? AND 已完成='Y'")
                                       .arg(NumberColumnList(game)),
                                   {period});
        const bool haveDraw = drawQuery.next();
        const Combination draw = haveDraw ? ReadTicket(drawQuery, 2, game) : Combination{};
        drawQuery.finish();

        std::vector<std::pair<std::int32_t, Combination>> tickets;
        {
            QSqlQuery q = Exec(db, QStringLiteral("SELECT ID,%1 FROM 日志表 WHERE 总期数=?").arg(NumberColumnList(game)),
                               {period});
            while (q.next()) {
                if (abandon && tickets.size() % 4096 == 0 && abandon()) {
                    run.abandoned = true;
                    return run;
                }
                tickets.emplace_back(q.value(0).toInt(), ReadTicket(q, 1, game));
            }
        }
        if (!haveDraw || tickets.empty()) {
            run.missing = true;
            return run;
        }
        // Rows grouped by score: one statement per (front hits, back hits).
        std::vector<std::int32_t> idsByScore[MostFrontHits + 1][MostBackHits + 1];
        for (const auto& [id, ticket] : tickets) {
            const DrawScore score = ScoreTicket(ticket, draw, game.shape);
            idsByScore[score.redHits][score.blueHit].push_back(id);
            ++run.hits[static_cast<std::size_t>(score.redHits)][static_cast<std::size_t>(score.blueHit)];
        }
        if (abandon && abandon()) {
            run = {};
            run.abandoned = true;
            return run;
        }
        QSqlQuery update(db);
        update.prepare(QStringLiteral("UPDATE 日志表 SET %1=?, %2=? WHERE ID IN (SELECT value FROM json_each(?))")
                           .arg(store::BackHitsColumn(game), store::FrontHitsColumn(game)));
        for (int front = 0; front <= game.shape.frontCount; ++front) {
            for (int back = 0; back <= game.shape.backCount; ++back) {
                if (!idsByScore[front][back].empty())
                    Exec(update, {back, front, store::JsonIntegerArray(idsByScore[front][back])});
            }
        }
        const std::int32_t label = DrawLabel(db, period);
        run.prizes = LoadPrizeTable(db, label);
        run.rule = &PrizeRuleFor(game, label);
        PrizeOptions options;
        options.zhuijia = zhuijia;
        if (run.rule->raisedFromPool)
            options.previousPool = PreviousPool(db, period);
        tx.commit();
        run.summary = SummarisePrizes(run.hits, *run.rule, run.prizes, options);
        run.scored = static_cast<std::int32_t>(tickets.size());
        run.ok = true;
    } catch (const store::SqlFailure& failure) {
        run = {};
        run.error = failure.message;
    }
    return run;
}

} // namespace cq::log
