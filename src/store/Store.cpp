#include "Store.h"

#include "DataFolderLock.h"
#include "FileSafety.h"
#include "Schema.h"
#include "SchemaUpgrade.h"
#include "ShippedHistory.h"
#include "Sql.h"
#include "SqlErrorText.h"
#include "StoreHealth.h"
#include "StoreLog.h"
#include "SystemFiles.h"

#include <QAtomicInt>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>

namespace cq::store {

namespace {
QString uniqueConnectionName(const QString& role)
{
    static QAtomicInt counter;
    return QStringLiteral("cq-%1-%2").arg(role).arg(counter.fetchAndAddRelaxed(1));
}

// Creates a store file under a temporary name, runs the statements, and
// renames it into place only when all of them succeeded.
void buildFileAtomically(const QString& target, const std::function<void(QSqlDatabase&)>& fill)
{
    const QString work = target + QStringLiteral(".new");
    QFile::remove(work);
    QFile::remove(work + QStringLiteral("-journal"));
    const QString name = uniqueConnectionName(QStringLiteral("build"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(work);
        if (!db.open())
            throw FailureOf(db.lastError());
        try {
            Exec(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
            Exec(db, QStringLiteral("PRAGMA synchronous=FULL"));
            Transaction tx(db);
            fill(db);
            tx.commit();
        } catch (...) {
            db.close();
            QSqlDatabase::removeDatabase(name);
            QFile::remove(work);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    MakePrivateFile(work);
    if (!SyncFile(work) || !SetAsideJournals(target) || !ReplaceFile(work, target)) {
        QFile::remove(work);
        throw SqlFailure{QStringLiteral("无法写入 %1").arg(target)};
    }
}
} // namespace

Store::Store(QString dataDir, const Game& game)
    : dataDir_(std::move(dataDir)), game_(&game), files_(StoreFilesOf(game))
{
}

Store::~Store()
{
    close();
}

QString Store::DefaultDataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString Store::path(const QString& fileName) const
{
    return QDir(dataDir_).filePath(fileName);
}

namespace {
// A failure that also says which kind of failure it is.
struct OpenFailure {
    Store::OpenError kind;
    QString message;
};

// A store file that is not damaged but cannot be used now (locked by another
// program, unreadable): it is left as it is, and the open fails saying why.
OpenFailure unusableFile(const QString& role, const QString& file, const StoreFileCheck& check)
{
    if (check.busy)
        return {Store::OpenError::Busy,
                QStringLiteral("%1 %2 正被另一个程序使用：%3。请关闭使用它的程序后再试；文件保持原样。")
                    .arg(role, file, check.problem)};
    return {Store::OpenError::Failed,
            QStringLiteral("%1 %2 无法读取（%3），文件保持原样。").arg(role, file, check.problem)};
}
} // namespace

namespace {
// Free pages make up a good share of the file: compacting gives back space.
bool WorthCompacting(const QSqlDatabase& db)
{
    try {
        const qint64 pages = Scalar(db, QStringLiteral("PRAGMA page_count")).toLongLong();
        const qint64 free = Scalar(db, QStringLiteral("PRAGMA freelist_count")).toLongLong();
        return pages > 0 && free * 4 >= pages;
    } catch (const SqlFailure&) {
        return false;
    }
}

// Compacts within the time given (and until the flag, when given, is set),
// or leaves the store as it was.
bool CompactWithin(const QString& storePath, const QString& backupPath, bool keepBackup, int ms,
                   const std::atomic<bool>* flag = nullptr)
{
    StatementStop stop;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread watch([&] {
        // The flag may be set by a signal handler, which cannot wake anyone: looked at often.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        std::unique_lock lock(mutex);
        while (!done) {
            if ((flag && flag->load()) || std::chrono::steady_clock::now() >= deadline) {
                stop.stop();
                return;
            }
            ended.wait_for(lock, std::chrono::milliseconds(20));
        }
    });
    const bool ok = CompactStore(storePath, backupPath, keepBackup, &stop);
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    ended.notify_one();
    watch.join();
    return ok;
}
} // namespace

bool Store::open(const Options& options)
{
    error_.clear();
    notices_.clear();
    openError_ = OpenError::None;
    try {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
            throw SqlFailure{QStringLiteral("SQLite 数据库驱动无法加载")};
        if (const QString problem = MakePrivateFolder(dataDir_); !problem.isEmpty())
            throw OpenFailure{OpenError::NotWritable, problem};
        lock_ = std::make_unique<DataFolderLock>(path(LockFile));
        switch (lock_->tryLock()) {
        case DataFolderLock::Outcome::Locked:
            break;
        case DataFolderLock::Outcome::InUse:
            lock_.reset();
            throw OpenFailure{OpenError::InUse, QStringLiteral("数据文件夹 %1 正被另一个澄穹程序使用").arg(dataDir_)};
        case DataFolderLock::Outcome::Failed: {
            const QString problem = FolderWriteProblem(dataDir_);
            const QString reason = problem.isEmpty() ? lock_->reason() : problem;
            lock_.reset();
            throw OpenFailure{OpenError::NotWritable, reason};
        }
        }
        if (const QString problem = FolderWriteProblem(dataDir_); !problem.isEmpty())
            throw OpenFailure{OpenError::NotWritable, problem};
        upkeepLater_ = options.compact && options.upkeepLater;
        checkMainStore();
        checkDistributionStore();
        const bool compacted = options.compact && !upkeepLater_ &&
                               (options.stop ? CompactWithin(path(files_.main), path(files_.backup), true,
                                                             std::numeric_limits<int>::max(), options.stop)
                                             : CompactStore(path(files_.main), path(files_.backup), true));
        mainName_ = uniqueConnectionName(QStringLiteral("main"));
        QSqlDatabase mainDb = openConnection(mainName_, path(files_.main), Checkpoints::Never);
        upgrade(mainDb, compacted);
        attachConnections(Checkpoints::Never);
        Scalar(main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录")); // proves the store is readable
        if (Scalar(second(), QStringLiteral("SELECT COUNT(*) FROM 号码分布 WHERE 总期数='区间'")).toInt() == 0)
            distributionIncomplete_ = true;
        distributionStale_ =
            Scalar(main(), QStringLiteral("SELECT COUNT(*) FROM 程序设置 WHERE 名称=?"), {SettingDistributionStale})
                .toInt() > 0;
        return true;
    } catch (const SqlFailure& failure) {
        openError_ = failure.busy ? OpenError::Busy : OpenError::Failed;
        error_ = failure.message;
    } catch (const OpenFailure& failure) {
        openError_ = failure.kind;
        error_ = failure.message;
    }
    close();
    return false;
}

void Store::checkMainStore()
{
    const QString mainPath = path(files_.main);
    QString damage;
    if (QFile::exists(mainPath)) {
        const StoreFileCheck check =
            CheckStoreFile(mainPath, MainStoreTables(), upkeepLater_ ? QStringList{GrowingTable()} : QStringList{});
        if (check.problem.isEmpty())
            return;
        // Only a damaged file is replaced; one that cannot be read now stays as it is.
        if (!check.damaged)
            throw unusableFile(QStringLiteral("数据文件"), mainPath, check);
        damage = check.problem;
    }
    // Missing or damaged: the newest backup that is itself sound takes its place.
    // A damaged store is never compacted, and never copied over a backup.
    for (const QString& backup : BackupFiles(mainPath) + DailyBackupFiles(mainPath)) {
        if (!QFile::exists(backup) || !StoreFileProblem(backup, MainStoreTables()).isEmpty())
            continue;
        QString setAside;
        if (!damage.isEmpty()) {
            setAside = SetAsideDamaged(mainPath);
            if (setAside.isEmpty())
                throw SqlFailure{QStringLiteral("数据文件 %1 已损坏（%2），且无法移开").arg(mainPath, damage)};
        }
        // What the lost or damaged file left beside it goes with it, never into the copy.
        if (!SetAsideJournals(mainPath, setAside))
            throw SqlFailure{QStringLiteral("数据文件 %1 的日志文件无法移开").arg(mainPath)};
        if (!CopyFileAtomically(backup, mainPath))
            throw SqlFailure{QStringLiteral("无法从备份 %1 恢复数据文件 %2").arg(backup, mainPath)};
        MakePrivateFile(mainPath);
        notices_ << (damage.isEmpty()
                         ? QStringLiteral("数据文件 %1 不见了，已从备份 %2 恢复。").arg(mainPath, backup)
                         : QStringLiteral("数据文件 %1 已损坏（%2），已从备份 %3 恢复；损坏的文件保存为 %4。")
                               .arg(mainPath, damage, backup, setAside));
        return;
    }
    if (!damage.isEmpty())
        throw OpenFailure{OpenError::StoreDamaged,
                          QStringLiteral("数据文件 %1 已损坏（%2），也没有可用的备份，程序无法继续运行！文件保持原样。")
                              .arg(mainPath, damage)};
    // A folder that already holds the distribution store was set up before:
    // its main store is lost, which must not pass unnoticed.
    if (QFile::exists(path(files_.distribution)))
        throw OpenFailure{OpenError::StoreLost,
                          QStringLiteral("数据文件 %1 丢失，也没有它的备份，程序无法继续运行！").arg(mainPath)};
    layDown();
}

void Store::upgrade(const QSqlDatabase& db, bool backupTaken)
{
    const int version = SchemaVersion(db);
    const int current = CurrentSchemaVersion(*game_);
    if (version > current)
        throw OpenFailure{OpenError::TooNew,
                          QStringLiteral("数据文件 %1 来自更新版本的澄穹（数据版本 %2，本程序只认识到版本 %3），"
                                         "请用新版本的程序打开它。文件保持原样。")
                              .arg(path(files_.main))
                              .arg(version)
                              .arg(current)};
    if (version == current)
        return;
    // The store as it was stays in the backup, whatever the upgrade does.
    if (!backupTaken) {
        // The file alone must hold every row before it is copied.
        CopyLogIntoStore(db);
        RotateBackups(path(files_.main));
        if (!CopyFileAtomically(path(files_.main), path(files_.backup)))
            throw SqlFailure{QStringLiteral("升级数据文件前无法写入备份 %1").arg(path(files_.backup))};
        MakePrivateFile(path(files_.backup));
        KeepDailyBackup(path(files_.main), QDate::currentDate());
    }
    Transaction tx(db);
    UpgradeSchema(db, *game_);
    tx.commit();
    notices_ << QStringLiteral("数据文件已从版本 %1 升级到版本 %2，升级前的文件保存在 %3。")
                    .arg(version)
                    .arg(current)
                    .arg(path(files_.backup));
}

void Store::checkDistributionStore()
{
    const QString file = path(files_.distribution);
    if (!QFile::exists(file)) {
        createDistributionStore();
        return;
    }
    const StoreFileCheck check = CheckStoreFile(file, DistributionTables());
    if (check.problem.isEmpty())
        return;
    if (!check.damaged)
        throw unusableFile(QStringLiteral("号码分布文件"), file, check);
    const QString& damage = check.problem;
    // Derived from the history: rebuilding it loses nothing, its journals neither.
    for (const QString& suffix : {RollbackJournalSuffix, WriteAheadLogSuffix, LogIndexSuffix})
        QFile::remove(file + suffix);
    createDistributionStore();
    notices_ << QStringLiteral("号码分布文件 %1 已损坏（%2），已按历史记录重建。").arg(file, damage);
}

void Store::layDown()
{
    const Game& game = *game_;
    const std::vector<ShippedDraw> draws = ShippedHistoryDraws(game);
    buildFileAtomically(path(files_.main), [&](QSqlDatabase& db) {
        for (const QString& sql : MainStoreSchema(game))
            Exec(db, sql);
        for (const BoundStatement& row : FixedRows(game))
            Exec(db, row.sql, row.values);
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO 历史记录 VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        for (const ShippedDraw& d : draws) {
            Exec(insert, {d.period, d.label, d.numbers[0], d.numbers[1], d.numbers[2], d.numbers[3], d.numbers[4],
                          d.numbers[5], d.numbers[6], d.params.maHe, d.params.maJu, d.params.jiShu, d.params.zhiLuo,
                          d.params.xieXian, d.params.temperatureI, d.params.temperatureII, QStringLiteral("Y")});
        }
        UpgradeSchema(db, game);
    });
    laidDown_ = true;
    createDistributionStore();
}

void Store::createDistributionStore()
{
    buildFileAtomically(path(files_.distribution), [this](QSqlDatabase& db) {
        for (const QString& sql : DistributionSchema(*game_))
            Exec(db, sql);
    });
    distributionIncomplete_ = true;
}

QSqlDatabase Store::openConnection(const QString& name, const QString& file, Checkpoints checkpoints)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyWaitMs));
    if (!db.open())
        throw FailureOf(db.lastError());
    // With the write-ahead log a reader never waits for a writer (a job's
    // commit), nor a writer for a reader (the backup's copy). A file written
    // by an older program changes over here, which needs it to itself: the
    // open holds the data folder.
    const QString mode = Scalar(db, QStringLiteral("PRAGMA journal_mode=WAL")).toString();
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        qCWarning(StoreLog, "%s keeps the journal mode %s: readers may wait for writers", qPrintable(file),
                  qPrintable(mode));
    Exec(db, QStringLiteral("PRAGMA synchronous=FULL"));
    Exec(db, QStringLiteral("PRAGMA journal_size_limit=%1").arg(LogSizeLimit));
    // Copying a large log into the store takes as long as the log is big:
    // the workers do it after their commits, the backup after its copy, the
    // close at the end; never a commit of the program's own thread.
    if (checkpoints == Checkpoints::Never)
        Exec(db, QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    return db;
}

void Store::attachConnections(Checkpoints checkpoints)
{
    secondName_ = uniqueConnectionName(QStringLiteral("second"));
    openConnection(secondName_, path(files_.distribution), checkpoints);
    // Settings that live in both files are written through one connection
    // in one transaction. With the write-ahead log each file takes its part
    // whole, the two not together: a crash between them leaves the
    // distribution table, which is derived, to the rebuild at the next start.
    Exec(main(), QStringLiteral("ATTACH DATABASE ? AS %1").arg(DistributionSchemaName), {path(files_.distribution)});
}

std::unique_ptr<Store> Store::openForThisThread() const
{
    if (mainName_.isEmpty())
        throw SqlFailure{QStringLiteral("数据文件没有打开")};
    auto other = std::make_unique<Store>(dataDir_, *game_);
    other->mainName_ = uniqueConnectionName(QStringLiteral("thread-main"));
    other->openConnection(other->mainName_, path(files_.main), Checkpoints::AfterCommits);
    other->attachConnections(Checkpoints::AfterCommits);
    return other;
}

QSqlDatabase Store::main() const
{
    return QSqlDatabase::database(mainName_, false);
}

QSqlDatabase Store::second() const
{
    return QSqlDatabase::database(secondName_, false);
}

void Store::backUpInBackground(std::function<void(const QString& problem)> done)
{
    if (backup_.joinable() || mainName_.isEmpty())
        return;
    backup_ = std::thread(
        [this, storePath = path(files_.main), backupPath = path(files_.backup), done = std::move(done)] {
            const QString problem = BackUpStore(storePath, backupPath, &backupStop_);
            backupSound_ = problem.isEmpty();
            if (backupStop_.stopped())
                return;
            // What the workers could not copy into the store while the backup
            // read it, copied now, here rather than on the program's thread.
            CopyLogIntoStore(storePath, &backupStop_);
            if (done && !backupStop_.stopped())
                done(problem);
        });
}

void Store::close()
{
    // The program is ending: the backup is given up, the older ones stay.
    backupStop_.stop();
    if (backup_.joinable())
        backup_.join();
    const bool compact = upkeepLater_ && backupSound_ && !mainName_.isEmpty() && WorthCompacting(main());
    upkeepLater_ = false;
    backupSound_ = false;
    for (QString* name : {&mainName_, &secondName_}) {
        if (name->isEmpty())
            continue;
        {
            QSqlDatabase db = QSqlDatabase::database(*name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(*name);
        name->clear();
    }
    // Still holding the folder: no other program has the store open.
    if (compact)
        CompactWithin(path(files_.main), path(files_.backup), false, CloseCompactionMs);
    lock_.reset();
}

QString Store::setting(const QString& key) const
{
    try {
        return Scalar(main(), QStringLiteral("SELECT 值 FROM 程序设置 WHERE 名称=?"), {key}).toString();
    } catch (const SqlFailure& failure) {
        // Read as unset: the caller's default holds.
        qCWarning(StoreLog, "the setting %s could not be read: %s", qPrintable(key), qPrintable(failure.message));
        return {};
    }
}

void Store::setSetting(const QString& key, const QString& value)
{
    Exec(main(), QStringLiteral("INSERT OR REPLACE INTO 程序设置 (名称, 值) VALUES (?,?)"), {key, value});
}

QString BackUpStore(const QString& storePath, const QString& backupPath, StatementStop* stop)
{
    const QString work = backupPath + QStringLiteral(".new");
    QFile::remove(work);
    const QString name = uniqueConnectionName(QStringLiteral("backup"));
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(storePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_READONLY").arg(BusyWaitMs));
        if (!db.open()) {
            problem = SqlErrorText(db.lastError());
        } else if (stop && !stop->attach(db)) {
            problem = QStringLiteral("备份被停止");
            db.close();
        } else {
            try {
                const QString check = Scalar(db, QStringLiteral("PRAGMA quick_check")).toString();
                if (check != QLatin1String("ok"))
                    problem = QStringLiteral("数据库检查未通过，文件已损坏");
                else
                    Exec(db, QStringLiteral("VACUUM INTO ?"), {work});
            } catch (const SqlFailure& failure) {
                problem = failure.message;
            }
            if (stop) {
                stop->detach();
                if (stop->stopped() && problem.isEmpty())
                    problem = QStringLiteral("备份被停止");
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (problem.isEmpty()) {
        MakePrivateFile(work);
        if (!SyncFile(work))
            problem = QStringLiteral("无法写入 %1").arg(work);
    }
    if (problem.isEmpty()) {
        RotateBackups(storePath);
        if (!ReplaceFile(work, backupPath))
            problem = QStringLiteral("无法写入 %1").arg(backupPath);
        else
            KeepDailyBackup(storePath, QDate::currentDate());
    }
    if (problem.isEmpty())
        return {};
    QFile::remove(work);
    return QStringLiteral("本次启动没有写新的备份（%1），数据文件 %2 的旧备份保持原样。")
        .arg(problem.simplified(), storePath);
}

namespace {
// Marks a store file nobody has open as one kept with a write-ahead log (a
// compacted copy is written without), as opening it would.
bool KeepWithLog(const QString& file)
{
    const QString name = uniqueConnectionName(QStringLiteral("mark"));
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (db.open()) {
            try {
                ok = Scalar(db, QStringLiteral("PRAGMA journal_mode=WAL")).toString().compare(
                         QLatin1String("wal"), Qt::CaseInsensitive) == 0;
            } catch (const SqlFailure&) {
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    // The last connection gone, its log went with it.
    return ok && !QFile::exists(file + WriteAheadLogSuffix);
}
} // namespace

void CopyLogIntoStore(const QSqlDatabase& db)
{
    QSqlQuery q = Exec(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    // (busy, frames in the log, frames copied); -1 frames: no log at all.
    if (q.next() && (q.value(0).toInt() != 0 || q.value(1).toInt() != q.value(2).toInt()))
        throw SqlFailure{QStringLiteral("数据文件的日志没能写回数据文件"), true};
}

void CopyLogIntoStore(const QString& storePath, StatementStop* stop)
{
    const QString name = uniqueConnectionName(QStringLiteral("checkpoint"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(storePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyWaitMs));
        if (db.open() && (!stop || stop->attach(db))) {
            try {
                // Never waits for a reader or a writer: what they hold stays in the log.
                Exec(db, QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
            } catch (const SqlFailure& failure) {
                qCWarning(StoreLog, "the store's log was not copied in: %s", qPrintable(failure.message));
            }
            if (stop)
                stop->detach();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

bool CompactStore(const QString& storePath, const QString& backupPath, bool keepBackup, StatementStop* stop)
{
    if (!QFile::exists(storePath))
        return false;
    // Compact the file a link points to, in its own folder, so that the link
    // stays a link and the rename stays atomic; keep the file's mode.
    const QString target = QFileInfo(storePath).canonicalFilePath();
    if (target.isEmpty())
        return false;
    const QString work = target + QStringLiteral(".compact");
    QFile::remove(work);
    const QString name = uniqueConnectionName(QStringLiteral("compact"));
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(target);
        if (db.open() && (!stop || stop->attach(db))) {
            try {
                // Opening rolls back a transaction a killed process left behind.
                Exec(db, QStringLiteral("VACUUM INTO ?"), {work});
                ok = true;
            } catch (const SqlFailure&) {
            }
            if (stop) {
                stop->detach();
                ok = ok && !stop->stopped();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    // A log or journal left beside the store means a connection still has it
    // open: its log would be applied to the compacted file.
    ok = ok && !QFile::exists(target + WriteAheadLogSuffix) && !QFile::exists(target + RollbackJournalSuffix);
    ok = ok && system::CopyAccess(target, work) && SyncFile(work);
    if (ok && keepBackup) {
        RotateBackups(storePath);
        ok = CopyFileAtomically(work, backupPath);
        MakePrivateFile(backupPath);
        if (ok)
            KeepDailyBackup(storePath, QDate::currentDate());
    }
    // The backup stays a file of its own; the store keeps its log as before.
    ok = ok && KeepWithLog(work) && SyncFile(work);
    ok = ok && ReplaceFile(work, target);
    if (!ok) {
        QFile::remove(work);
        for (const QString& suffix : {WriteAheadLogSuffix, LogIndexSuffix})
            QFile::remove(work + suffix);
    }
    return ok;
}

} // namespace cq::store
