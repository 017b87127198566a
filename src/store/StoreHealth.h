#pragma once
#include <QString>
#include <QStringList>

namespace cq::store {

// Why a file cannot serve as a store holding the given tables: it is not a
// database, fails SQLite's quick check, or lacks one of the tables. Empty when
// it can. Opening rolls back a transaction a killed program left behind.
// Tables named in checkedLater are only looked for, not checked page by page:
// the check then costs the same whatever those tables hold.
QString StoreFileProblem(const QString& file, const QStringList& tables, const QStringList& checkedLater = {});

// The main store's table that grows without bound (the log): the start checks
// it after the window is up (BackUpStore), not before.
QString GrowingTable();

// The tables every main store holds, and the distribution store's one table.
QStringList MainStoreTables();
QStringList DistributionTables();

// The backups of the main store, newest first: "<store>.bak", then older
// generations "<store>.bak.1" … up to BackupGenerations − 1.
inline constexpr int BackupGenerations = 3;
QStringList BackupFiles(const QString& storePath);

// Moves every backup one generation older (the oldest is dropped) so that a
// new "<store>.bak" can be written without destroying the last good one.
void RotateBackups(const QString& storePath);

// Moves a damaged file aside to "<file>.damaged-<time>" (never deletes it: it
// may still hold what a person can recover). Returns the new name, or empty.
QString SetAsideDamaged(const QString& file);

} // namespace cq::store
