#pragma once
#include <QLockFile>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace cq::store {

// The data folder and its two store files: the main store (history, log,
// settings) and the distribution store "号码分布.mdb". Opening performs the
// start-up check: a fresh folder gets the shipped store, a missing main store
// is restored from its backup, and a folder that held a store and lost it and
// its backup is refused rather than silently replaced.
class Store {
public:
    struct Options {
        bool compact = false; // compact the main store (with a fresh backup) first
    };

    explicit Store(QString dataDir);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool open(const Options& options);
    bool open() { return open(Options{}); }
    void close();

    enum class OpenError {
        None,
        InUse,     // another program holds the data folder
        StoreLost, // the folder held a store and lost it and its backup
        Failed,    // anything else: the store cannot be read or written
    };
    OpenError openError() const { return openError_; }
    QString errorString() const { return error_; }
    // The shipped store was laid down by this open.
    bool laidDown() const { return laidDown_; }
    // The distribution table lacks its special rows (new, or a rebuild never
    // finished) and must be rebuilt before anything reads it.
    bool needsDistributionRebuild() const { return distributionIncomplete_; }

    QSqlDatabase main() const;
    QSqlDatabase second() const;

    QString dataDir() const { return dataDir_; }
    QString path(const QString& fileName) const;

    // Values of the program's own settings table (mirror and update addresses).
    QString setting(const QString& key) const;
    void setSetting(const QString& key, const QString& value); // throws SqlFailure

    // The per-user application-data folder used when no folder is given.
    static QString DefaultDataDir();

private:
    void checkMainStore();
    void layDown();
    void createDistributionStore();
    QSqlDatabase openConnection(const QString& name, const QString& file);

    QString dataDir_;
    QString mainName_;
    QString secondName_;
    QString error_;
    OpenError openError_ = OpenError::None;
    bool laidDown_ = false;
    bool distributionIncomplete_ = false;
    std::unique_ptr<QLockFile> lock_;
};

// Compacts the store file through a work file in the same folder and an atomic
// rename, writing the backup first when keepBackup is set. A failure at any
// step leaves the store as it was; it is reported only through the result.
bool CompactStore(const QString& storePath, const QString& backupPath, bool keepBackup);

} // namespace cq::store
