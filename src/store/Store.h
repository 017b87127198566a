#pragma once
#include "Schema.h"
#include "StatementStop.h"

#include "core/Game.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace cq::store {

class DataFolderLock;

// The name under which the distribution store is attached to the main
// store's connection (for writes that must land in both files).
inline const QString DistributionSchemaName = QStringLiteral("dist");

// The data folder and its two store files: the main store (history, log,
// settings) and the distribution store "号码分布.mdb". Opening performs the
// start-up check: a fresh folder gets the shipped store, a missing main store
// is restored from its backup, and a folder that held a store and lost it and
// its backup is refused rather than silently replaced.
class Store {
public:
    struct Options {
        bool compact = false; // compact the main store (with a fresh backup) first
        // With compact: the open does only what costs the same whatever the
        // log holds (the log is looked for, not checked). The backup, with
        // the log's check, is then taken by backUpInBackground, and the store
        // is compacted by close, after its connections are closed.
        bool upkeepLater = false;
        // Set from anywhere (a signal handler): the compaction of the open
        // ends at once, the store left as it was.
        const std::atomic<bool>* stop = nullptr;
    };

    // The store files of one game in the folder; every game's files share the
    // folder's lock.
    explicit Store(QString dataDir, const Game& game = SsqGame());
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool open(const Options& options);
    bool open() { return open(Options{}); }
    // Stops a backup under way (the backups stay as they were); compacts the
    // store when the open left that to the close, the backup found the store
    // sound, a good share of it is free pages and the copy is done within
    // CloseCompactionMs (else the store stays as it is, its free pages kept
    // for what is written next).
    void close();
    static constexpr int CloseCompactionMs = 800;

    // After an open with upkeepLater: checks the whole store and writes the
    // fresh backup from it on a thread of its own, while the program reads and
    // writes the store as usual. `done` is called on that thread with an empty
    // text, or with the sentence that says why no backup was written (the
    // backups are then left as they were); not when close stopped it. At
    // most once per open.
    void backUpInBackground(std::function<void(const QString& problem)> done);

    enum class OpenError {
        None,
        InUse,        // another program holds the data folder
        NotWritable,  // the folder cannot be written (read-only, permission, full disk)
        StoreLost,    // the folder held a store and lost it and its backup
        StoreDamaged, // the store is damaged and no backup is sound
        TooNew,       // the store was written by a newer program
        Busy,         // another program holds a lock on a store file and did not let go in time
        Failed,       // anything else: the store cannot be read or written
    };
    OpenError openError() const { return openError_; }
    QString errorString() const { return error_; }
    // What the open repaired and the user should be told (a store restored
    // from its backup, a rebuilt distribution store), one sentence each.
    QStringList notices() const { return notices_; }
    // The shipped store was laid down by this open.
    bool laidDown() const { return laidDown_; }
    // The distribution table lacks its special rows (new, or a rebuild never
    // finished) and must be rebuilt before anything reads it.
    bool needsDistributionRebuild() const { return distributionIncomplete_; }
    // The distribution table is complete but lags behind the history (draws
    // came in and its rebuild failed or never ran): it is to be rebuilt, and
    // can still be read meanwhile.
    bool distributionLagsBehind() const { return distributionStale_; }

    QSqlDatabase main() const;
    QSqlDatabase second() const;

    // The same two store files for another thread (a connection belongs to
    // the thread that opened it): connections of its own, opened on the
    // calling thread with the same settings and the distribution store
    // attached as here. The data folder lock stays with this Store, which
    // must be open and outlive the one returned. Throws SqlFailure.
    std::unique_ptr<Store> openForThisThread() const;

    QString dataDir() const { return dataDir_; }
    const Game& game() const { return *game_; }
    const StoreFiles& files() const { return files_; }
    QString path(const QString& fileName) const;

    // Values of the program's own settings table (mirror and update addresses).
    QString setting(const QString& key) const;
    void setSetting(const QString& key, const QString& value); // throws SqlFailure

    // The per-user application-data folder used when no folder is given.
    static QString DefaultDataDir();

    // The write-ahead log is cut back to this size when it has been copied into the store.
    static constexpr qint64 LogSizeLimit = 32LL * 1024 * 1024;

private:
    // Whether a connection's commits copy the write-ahead log into the store
    // once it has grown.
    enum class Checkpoints { Never, AfterCommits };
    void checkMainStore();
    void checkDistributionStore();
    void upgrade(const QSqlDatabase& db, bool backupTaken);
    void layDown();
    void createDistributionStore();
    QSqlDatabase openConnection(const QString& name, const QString& file, Checkpoints checkpoints);
    void attachConnections(Checkpoints checkpoints);

    QString dataDir_;
    const Game* game_;
    StoreFiles files_;
    QString mainName_;
    QString secondName_;
    QString error_;
    QStringList notices_;
    OpenError openError_ = OpenError::None;
    bool laidDown_ = false;
    bool distributionIncomplete_ = false;
    bool distributionStale_ = false;
    std::unique_ptr<DataFolderLock> lock_;
    bool upkeepLater_ = false;
    std::thread backup_;
    StatementStop backupStop_;
    std::atomic<bool> backupSound_{false};
};

// Writes a fresh backup of the store at storePath to backupPath from a
// consistent snapshot (the store stays in use meanwhile): checks the store
// page by page, writes the compacted copy to a work file, syncs it, moves the
// older backups one generation back and renames the copy into place. Returns
// an empty text, or why no backup was written; the backups are then as they
// were.
// A stop (when given) ends the check or the copy at once.
QString BackUpStore(const QString& storePath, const QString& backupPath, StatementStop* stop = nullptr);

// Copies the write-ahead log of the connection's store into the store file,
// all of it, and empties the log: the file alone then holds every row.
// Throws SqlFailure when another connection kept part of it in the log.
void CopyLogIntoStore(const QSqlDatabase& db);
// Copies into the store file what of its log no reader or writer holds, from
// a connection of its own, never waiting; a failure or a stop (when given)
// only leaves the log longer.
void CopyLogIntoStore(const QString& storePath, StatementStop* stop = nullptr);

// Compacts the store file through a work file in the same folder and an atomic
// rename, writing the backup first when keepBackup is set (the older backups
// move one generation back). A link keeps pointing at the compacted file and
// the file keeps its mode. A failure at any
// step leaves the store as it was; it is reported only through the result.
// A stop (when given) ends the compaction with the store as it was.
bool CompactStore(const QString& storePath, const QString& backupPath, bool keepBackup, StatementStop* stop = nullptr);

} // namespace cq::store
