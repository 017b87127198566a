#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

namespace cq::store {

// Whether a file can serve as a store holding the given tables. Opening rolls
// back a transaction a killed program left behind. Tables named in
// checkedLater are only looked for, not checked page by page: the check then
// costs the same whatever those tables hold.
struct StoreFileCheck {
    QString problem;      // why it cannot serve, in Chinese; empty when it can
    bool damaged = false; // not a database, fails SQLite's quick check, or lacks one of the tables
    bool busy = false;    // another program held a lock on it past the wait: in use, not damaged
};
StoreFileCheck CheckStoreFile(const QString& file, const QStringList& tables, const QStringList& checkedLater = {});
// The problem of CheckStoreFile alone.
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

// Backups that reach back in time, whatever the rolling generations do: the
// newest backup of each day, "<store>.bak.YYYY-MM-DD", kept for the
// DailyBackupDays most recent days on which one was written (days without a
// start leave nothing and take nothing away).
inline constexpr int DailyBackupDays = 8;
// Keeps the newly written "<store>.bak" as the backup of the day (a second
// name of the same file where the file system allows, else a copy), and
// drops the day backups beyond DailyBackupDays. Failures only leave fewer
// day backups.
void KeepDailyBackup(const QString& storePath, const QDate& day);
// The day backups there are, newest first. A day after today was written
// while the clock ran ahead: how old that backup really is cannot be told, so
// it counts as older than every other and is the first to be dropped.
QStringList DailyBackupFiles(const QString& storePath, const QDate& today = QDate::currentDate());

// Moves a damaged file aside to "<file>.damaged-<time>" (never deletes it: it
// may still hold what a person can recover). Returns the new name, or empty.
QString SetAsideDamaged(const QString& file);

// What the engine keeps beside a store file while it is open, or after a
// program ended without closing it: the write-ahead log with its index, and
// the rollback journal of a store written by an older program. A log or a
// journal belongs to the file it was written for: beside another file put in
// its place it would be applied to that one.
inline const QString WriteAheadLogSuffix = QStringLiteral("-wal");
inline const QString LogIndexSuffix = QStringLiteral("-shm");
inline const QString RollbackJournalSuffix = QStringLiteral("-journal");
// Before a store file is replaced or set aside (the file itself may be gone
// already): its log and journal move beside `asidePath` under its name (or,
// without one, aside as damaged), its log index goes. False when one could
// not be moved; the file must not be replaced then.
bool SetAsideJournals(const QString& storePath, const QString& asidePath = {});

} // namespace cq::store
