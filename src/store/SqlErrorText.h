#pragma once
#include <QSqlError>
#include <QString>

namespace cq::store {

// How long a connection waits for a lock another program holds on a store
// file before it gives up and says the file is busy.
inline constexpr int BusyWaitMs = 5000;

// What went wrong with a store file, in Chinese, by the cause SQLite reports
// (a lock held by another program, a damaged file, a full disk …). SQLite's
// own text is English and is never shown.
QString SqlErrorText(const QSqlError& error);

// The statement waited BusyWaitMs for a lock another connection held, in
// vain: the file is in use, not damaged.
bool IsBusyError(const QSqlError& error);

// The file is not a database or SQLite found it damaged.
bool IsDamageError(const QSqlError& error);

} // namespace cq::store
