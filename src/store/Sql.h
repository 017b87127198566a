#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace cq::store {

// Thrown by the helpers below; caught at the boundary of each operation, which
// rolls back its transaction and reports the message (Chinese, SqlErrorText).
struct SqlFailure {
    QString message;
    bool busy = false; // a lock another program held past the wait, not a fault of the file
};

// The failure of a statement or connection, as thrown.
SqlFailure FailureOf(const QSqlError& error);

// Prepares and runs a statement with bound values; throws SqlFailure.
QSqlQuery Exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
// Runs an already prepared query with the given values; throws SqlFailure.
void Exec(QSqlQuery& query, const QVariantList& values);
// The first column of the first row, or an invalid QVariant when there is none.
QVariant Scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// Rolls back unless committed: every group of writes that belongs together
// goes through one of these.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit(); // throws SqlFailure

private:
    QSqlDatabase db_;
    bool open_ = false;
};

} // namespace cq::store
