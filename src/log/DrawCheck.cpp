#include "DrawCheck.h"

#include "PrizeTables.h"
#include "TicketColumns.h"

#include "core/DrawScore.h"
#include "store/Schema.h"
#include "store/Sql.h"
#include "store/Store.h"

#include <QSqlQuery>
#include <QVariant>

namespace cq::log {

using store::Exec;
using store::Scalar;

QString MissingDrawMessage(int period)
{
    return QStringLiteral("第%1期的日志记录或历史记录不完整！\r\n\r\n          无法核对哦^_^！！").arg(period);
}

namespace {

// "((?>>IFNULL(红球A,0))&1)+…": how many of the columns' numbers have their bit
// set in the mask bound once for each column (see MasksOf).
QString foundIn(const QStringList& columns)
{
    QStringList terms;
    for (const QString& column : columns)
        terms << QStringLiteral("((?>>IFNULL(%1,0))&1)").arg(column);
    return terms.join(QLatin1Char('+'));
}

} // namespace

DrawCheckRun CheckDraw(store::Store& store, int period, const std::function<bool()>& abandon, bool zhuijia)
{
    DrawCheckRun run;
    const Game& game = store.game();
    const GameShape& shape = game.shape;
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
        if (abandon && abandon()) {
            run.abandoned = true;
            return run;
        }
        if (!haveDraw) {
            run.missing = true;
            return run;
        }
        // Every row of the period scored by the engine in one pass, by the
        // draw's numbers as bits: no row travels out and back in. Where the
        // game has 追加, each row remembers whether it was bought with it.
        const QStringList numbers = store::NumberColumns(game);
        const DrawMasks masks = MasksOf(draw, shape);
        QVariantList values;
        for (int c = 0; c < shape.frontCount; ++c)
            values << qint64(masks.fronts);
        for (int c = 0; c < shape.backCount; ++c)
            values << qint64(masks.backs);
        QString remember;
        if (store::HasZhuijia(game)) {
            remember = QStringLiteral(", %1=?").arg(store::LogZhuijiaColumn);
            values << (zhuijia ? 1 : 0);
        }
        values << period;
        Exec(db,
             QStringLiteral("UPDATE 日志表 SET %1=%2, %3=%4%5 WHERE 总期数=?")
                 .arg(store::FrontHitsColumn(game), foundIn(numbers.mid(0, shape.frontCount)),
                      store::BackHitsColumn(game), foundIn(numbers.mid(shape.frontCount)), remember),
             values);
        // The scores read back as one text, "front hits × 10 + back hits" a
        // row: one aggregate over the period costs a fraction of grouping it.
        {
            const QString scores =
                Scalar(db,
                       QStringLiteral("SELECT group_concat(%1*10+%2) FROM 日志表 WHERE 总期数=?")
                           .arg(store::FrontHitsColumn(game), store::BackHitsColumn(game)),
                       {period})
                    .toString();
            int code = 0;
            for (qsizetype i = 0; i <= scores.size(); ++i) {
                if (i < scores.size() && scores[i] != u',') {
                    code = code * 10 + (scores[i].unicode() - u'0');
                    continue;
                }
                if (i == 0)
                    break; // no row
                const int front = code / 10, back = code % 10;
                if (front <= MostFrontHits && back <= MostBackHits)
                    ++run.hits[static_cast<std::size_t>(front)][static_cast<std::size_t>(back)];
                ++run.scored;
                code = 0;
            }
        }
        // Given up now, the transaction takes back what the statement wrote.
        if (run.scored == 0 || (abandon && abandon())) {
            const bool missing = run.scored == 0;
            run = {};
            run.missing = missing;
            run.abandoned = !missing;
            return run;
        }
        const std::int32_t label = DrawLabel(db, period);
        run.prizes = LoadPrizeTable(db, label, game);
        run.rule = &PrizeRuleFor(game, label);
        PrizeOptions options;
        options.zhuijia = zhuijia;
        if (run.rule->raisedFromPool)
            options.previousPool = PreviousPool(db, period);
        tx.commit();
        run.summary = SummarisePrizes(run.hits, *run.rule, run.prizes, options);
        run.ok = true;
    } catch (const store::SqlFailure& failure) {
        run = {};
        run.error = failure.message;
    }
    return run;
}

} // namespace cq::log
