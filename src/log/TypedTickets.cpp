#include "TypedTickets.h"

#include "LogLayerLog.h"
#include "LogTable.h"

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
    if (!lastOfPeriod)
        last_ = 0;
    if (last_ > 0)
        ++last_;
    else
        last_ = lastOfPeriod ? *lastOfPeriod + 1 : 1;
    return last_;
}

namespace {

QVariantList cellValues(const TypedTicket& t)
{
    QVariantList values;
    for (const auto& c : t.cell)
        values << (c ? QVariant(*c) : QVariant());
    return values;
}
} // namespace

void StoreTypedTicket(const QSqlDatabase& db, TypedTicket& ticket)
{
    store::Transaction tx(db);
    bool updated = false;
    if (ticket.id) {
        QVariantList values = cellValues(ticket);
        values << *ticket.id;
        QSqlQuery q = Exec(db, QStringLiteral("UPDATE 日志表 SET 序号=?,总期数=?,红球A=?,红球B=?,红球C=?,红球D=?,"
                                              "红球E=?,红球F=?,蓝球=? WHERE ID=?"),
                           values);
        updated = q.numRowsAffected() > 0;
    }
    std::int32_t id = ticket.id.value_or(0);
    if (!updated) {
        // A ticket deleted meanwhile (删除记录) is written anew.
        id = LogIdBase(db) + 1;
        QVariantList values{id};
        values << cellValues(ticket);
        Exec(db,
             QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球) "
                            "VALUES (?,?,?,?,?,?,?,?,?,?)"),
             values);
    }
    tx.commit();
    ticket.id = id;
}

} // namespace cq::log
