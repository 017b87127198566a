// The stores keep a write-ahead log: a read of the program never waits for a
// writer, a writer never for a reader such as the backup's copy, and a log is
// only ever read with the file it was written for.
#include "TestSupport.h"

#include "store/Schema.h"
#include "store/Sql.h"
#include "store/SqlErrorText.h"
#include "store/Store.h"
#include "store/StoreHealth.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

using namespace cq;
using namespace cq::test;

namespace {
QString fileIn(const QString& dir, const QString& name)
{
    return dir + QLatin1Char('/') + name;
}

// A connection of its own to the main store, opened as the backup opens it.
class BackupLikeReader {
public:
    explicit BackupLikeReader(const QString& storePath)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(storePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_READONLY").arg(store::BusyWaitMs));
        EXPECT_TRUE(db.open());
    }
    ~BackupLikeReader()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_ = QStringLiteral("backup-like-reader");
};

int logRows(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM 日志表")) && q.next() ? q.value(0).toInt() : -1;
}

bool insertTicket(const QSqlDatabase& db, int serial)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("INSERT INTO 日志表 (序号, 总期数) VALUES (%1, 3000)").arg(serial));
}
} // namespace

// The window's connection reads while a job holds its write transaction; a
// job commits while the backup holds its snapshot of the store.
TEST(StoreLog, ReadsAndCommitsNeverWaitForEachOther)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    const std::unique_ptr<store::Store> worker = s.openForThisThread();
    const QString storePath = fileIn(scratch.dataDir(), store::MainStoreFile);
    ASSERT_EQ(logRows(s.main()), 0);

    // A job in the middle of its writes, its transaction taken whole.
    QSqlDatabase job = worker->main();
    Sql(job, QStringLiteral("BEGIN EXCLUSIVE"));
    ASSERT_TRUE(insertTicket(job, 1));
    EXPECT_EQ(logRows(s.main()), 0) << "the window reads what was committed, at once";
    Sql(job, QStringLiteral("COMMIT"));
    EXPECT_EQ(logRows(s.main()), 1);

    // The backup in the middle of its copy.
    BackupLikeReader backup(storePath);
    Sql(backup.db(), QStringLiteral("BEGIN"));
    ASSERT_EQ(logRows(backup.db()), 1);
    Sql(job, QStringLiteral("BEGIN"));
    ASSERT_TRUE(insertTicket(job, 2));
    QSqlQuery commit(job);
    EXPECT_TRUE(commit.exec(QStringLiteral("COMMIT"))) << commit.lastError().text().toStdString();
    EXPECT_EQ(logRows(backup.db()), 1) << "the backup copies the store as it was when it began";
    Sql(backup.db(), QStringLiteral("COMMIT"));
    EXPECT_EQ(logRows(s.main()), 2);
}

// Rows a program committed and never copied into the file (it was killed)
// are read from the log beside it; a log beside a file put in the place of
// a lost one is set aside, never read with it.
TEST(StoreLog, ALogIsReadWithItsOwnFileOnly)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    const QString storePath = fileIn(dir, store::MainStoreFile);
    ScratchStore killed;
    {
        store::Store& s = scratch.open();
        Sql(s.main(), QStringLiteral("INSERT INTO 日志表 (ID, 序号, 总期数) VALUES (7, 1, 3494)"));
        // What a program killed now leaves: the file and its log.
        ASSERT_TRUE(QFile::exists(storePath + store::WriteAheadLogSuffix)) << "the store keeps a write-ahead log";
        QDir(killed.dataDir()).removeRecursively();
        QDir().mkpath(killed.dataDir());
        for (const QString& name : QDir(dir).entryList(QDir::Files))
            if (!name.endsWith(QLatin1String(".lock")))
                ASSERT_TRUE(QFile::copy(fileIn(dir, name), fileIn(killed.dataDir(), name)));
        scratch.close();
    }
    {
        store::Store s(killed.dataDir());
        ASSERT_TRUE(s.open()) << s.errorString().toStdString();
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE ID=7")), 1) << "read from the log";
    }
    EXPECT_FALSE(QFile::exists(fileIn(killed.dataDir(), store::MainStoreFile) + store::WriteAheadLogSuffix))
        << "copied into the file at the end";

    // The store lost, its log left: the backup takes its place without the log.
    const QString killedStore = fileIn(killed.dataDir(), store::MainStoreFile);
    {
        store::Store s(killed.dataDir());
        ASSERT_TRUE(s.open({true})); // writes the backup
        Sql(s.main(), QStringLiteral("INSERT INTO 日志表 (ID, 序号, 总期数) VALUES (8, 2, 3494)"));
        ASSERT_TRUE(QFile::copy(killedStore + store::WriteAheadLogSuffix, fileIn(dir, QStringLiteral("kept-wal"))));
    }
    ASSERT_TRUE(QFile::remove(killedStore));
    ASSERT_TRUE(QFile::copy(fileIn(dir, QStringLiteral("kept-wal")), killedStore + store::WriteAheadLogSuffix));
    store::Store s(killed.dataDir());
    ASSERT_TRUE(s.open()) << s.errorString().toStdString();
    EXPECT_EQ(store::Scalar(s.main(), QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE ID=7")), 1) << "the backup's rows";
    EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE ID=8")), 0) << "not the lost log's";
    EXPECT_EQ(QDir(killed.dataDir())
                  .entryList({store::MainStoreFile + store::WriteAheadLogSuffix + QStringLiteral(".damaged-*")})
                  .size(),
              1)
        << "the lost file's log is kept aside";
}

// A compaction renames its copy over the store: never while a connection
// still has the store open, whose writes would go to the file replaced.
TEST(StoreLog, NoCompactionWhileTheStoreIsOpen)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    const QString storePath = fileIn(dir, store::MainStoreFile);
    {
        store::Store& s = scratch.open();
        EXPECT_FALSE(store::CompactStore(storePath, fileIn(dir, store::StoreBackupFile), true));
        Sql(s.main(), QStringLiteral("INSERT INTO 日志表 (ID, 序号, 总期数) VALUES (9, 1, 3494)"));
        scratch.close();
    }
    EXPECT_FALSE(QFile::exists(storePath + store::WriteAheadLogSuffix)) << "a clean end leaves the file whole";
    EXPECT_FALSE(QFile::exists(storePath + store::LogIndexSuffix));
    EXPECT_TRUE(store::CompactStore(storePath, fileIn(dir, store::StoreBackupFile), true));
    store::Store& s = scratch.open();
    EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE ID=9")), 1);
}
