/*
 * Numbers and saves tickets typed into the log view. TypedTicketSerial hands out 序号 values that
 * follow the log's own serials, and StoreTypedTicket either updates the ticket's row or inserts a
 * new row, all inside one transaction.
 */
#include "TypedTickets.h"

#include "LogLayerLog.h"
#include "LogTable.h"
#include "TicketColumns.h"

#include "store/Sql.h"

#include <QVariant>

namespace cq::log {

using store::Exec;

std::int32_t TypedTicketSerial::next(const QSqlDatabase& db, int period)
{
    std::optional<std::int32_t> lastOfPeriod;
    try {
        const QVariant last = store::Scalar(
            db, QStringLiteral("SELECT 序号 FROM 日志表 WHERE 总期数=? ORDER BY 序号 DESC LIMIT 1"), {period});
        if (last.isValid())
            lastOfPeriod = last.toInt();
    } catch (const store::SqlFailure& failure) {
        // Numbered as the period's first typed ticket.
        qCWarning(LogLayerLog, "the period's last serial could not be read: %s", qPrintable(failure.message));
    }
    // A period with no stored rows, or whose read failed, resets the counter, so the call answers
    // 1.
    if (!lastOfPeriod)
        last_ = 0;
    // Example: the period's rows reach 序号 7 and nothing has been handed out yet, so this answers
    // 8, then 9 on the next call.
    if (last_ > 0)
        ++last_;
    else
        last_ = lastOfPeriod ? *lastOfPeriod + 1 : 1;
    return last_;
}

namespace {

QVariantList cellValues(const TypedTicket& t, const Game& game)
{
    QVariantList values;
    // The values follow the column order of both statements: 序号, 总期数, then the game's numbers. An
    // empty cell binds NULL.
    for (int i = 0; i < 2 + game.shape.columns(); ++i) {
        const auto& c = t.cell[static_cast<std::size_t>(i)];
        values << (c ? QVariant(*c) : QVariant());
    }
    return values;
}
} // namespace

void StoreTypedTicket(const QSqlDatabase& db, TypedTicket& ticket, const Game& game)
{
    store::Transaction tx(db);
    bool updated = false;
    if (ticket.id) {
        QVariantList values = cellValues(ticket, game);
        values << *ticket.id;
        QSqlQuery q =
            Exec(db, QStringLiteral("UPDATE 日志表 SET 序号=?,总期数=?,%1 WHERE ID=?").arg(NumberAssignments(game)), values);
        // If no row changed, the ID is no longer in the log, and the ticket falls through to the
        // insert.
        updated = q.numRowsAffected() > 0;
    }
    std::int32_t id = ticket.id.value_or(0);
    if (!updated) {
        // A ticket deleted meanwhile (删除记录) is written anew.
        id = LogIdBase(db) + 1;
        QVariantList values{id};
        values << cellValues(ticket, game);
        QString marks = QStringLiteral("?");
        // Adds one placeholder per bound value: the ID plus every cell.
        for (qsizetype i = 1; i < values.size(); ++i)
            marks += QStringLiteral(",?");
        Exec(db,
             QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数,%1) VALUES (%2)").arg(NumberColumnList(game), marks),
             values);
    }
    tx.commit();
    // The ticket's id is set only after the commit returns, so a throw from any statement leaves
    // the id it had before.
    ticket.id = id;
}

} // namespace cq::log
