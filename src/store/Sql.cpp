/*
 * Turns each Qt SQL call into one that throws SqlFailure on error: Exec prepares and binds
 * positional values, Scalar takes the first value, and Transaction rolls back on scope exit unless
 * committed.
 */
#include "Sql.h"

#include "SqlErrorText.h"

#include <QVariant>

namespace cq::store {

SqlFailure FailureOf(const QSqlError& error)
{
    return {SqlErrorText(error), IsBusyError(error)};
}

namespace {
[[noreturn]] void fail(const QSqlError& error)
{
    throw FailureOf(error);
}
} // namespace

void Exec(QSqlQuery& query, const QVariantList& values)
{
    // Values bind in the order of the ?s in the statement.
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec())
        fail(query.lastError());
}

QSqlQuery Exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        fail(query.lastError());
    Exec(query, values);
    return query;
}

QVariant Scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query = Exec(db, sql, values);
    return query.next() ? query.value(0) : QVariant();
}

Transaction::Transaction(QSqlDatabase db) : db_(std::move(db))
{
    if (!db_.transaction())
        fail(db_.lastError());
    // Set only after BEGIN succeeded; a failed begin throws from the constructor, so no rollback
    // follows.
    open_ = true;
}

Transaction::~Transaction()
{
    if (open_)
        db_.rollback();
}

void Transaction::commit()
{
    if (!db_.commit())
        fail(db_.lastError());
    // A failed commit throws first and leaves open_ true, so the destructor still rolls back.
    open_ = false;
}

} // namespace cq::store
