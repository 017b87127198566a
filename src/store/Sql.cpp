#include "Sql.h"

#include <QVariant>

namespace cq::store {

namespace {
[[noreturn]] void fail(const QSqlError& error, const QString& sql)
{
    throw SqlFailure{QStringLiteral("%1 (%2)").arg(error.text(), sql.left(80))};
}
} // namespace

void Exec(QSqlQuery& query, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec())
        fail(query.lastError(), query.lastQuery());
}

QSqlQuery Exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        fail(query.lastError(), sql);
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
        fail(db_.lastError(), QStringLiteral("BEGIN"));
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
        fail(db_.lastError(), QStringLiteral("COMMIT"));
    open_ = false;
}

} // namespace cq::store
