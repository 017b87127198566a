/*
 * Builds a game's column list and SET clause from the store's number columns, and reads a ticket
 * back out of a query row.
 */
#include "TicketColumns.h"

#include "store/Schema.h"

#include <QStringList>
#include <QVariant>

namespace cq::log {

QString NumberColumnList(const Game& game)
{
    return store::NumberColumns(game).join(QLatin1Char(','));
}

QString NumberAssignments(const Game& game)
{
    return store::NumberColumns(game).join(QStringLiteral("=?,")) + QStringLiteral("=?");
}

Combination ReadTicket(const QSqlQuery& q, int firstColumn, const Game& game)
{
    Combination t{};
    for (int c = 1; c <= game.shape.columns(); ++c) {
        const int column = firstColumn + c - 1;
        // Ticket column c comes from query column firstColumn+c-1. Index 0 of the ticket stays 0.
        t[static_cast<std::size_t>(c)] = q.isNull(column) ? 0 : static_cast<std::int16_t>(q.value(column).toInt());
    }
    return t;
}

} // namespace cq::log
