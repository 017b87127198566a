// The start that leaves the backup and the compaction for later: the open
// takes no backup, the backup written meanwhile is a sound copy, the close
// compacts, and a store whose log is damaged keeps its backups as they were.
#include "TestSupport.h"

#include "store/Schema.h"
#include "store/Store.h"
#include "store/StoreHealth.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace cq;
using namespace cq::test;

namespace {
QByteArray contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Tickets for one draw, enough to fill many pages of their own at the end of the file.
void addLogRows(const QSqlDatabase& db, int rows)
{
    Sql(db, QStringLiteral("BEGIN"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO 日志表 (序号, 总期数, 红球A, 红球B, 红球C, 红球D, 红球E, 红球F, 蓝球) "
                                  "VALUES (?, 3000, 1, 2, 3, 4, 5, 6, 7)"));
    for (int i = 1; i <= rows; ++i) {
        insert.addBindValue(i);
        ASSERT_TRUE(insert.exec());
    }
    Sql(db, QStringLiteral("COMMIT"));
}

QString backUpAndWait(store::Store& s)
{
    std::promise<QString> result;
    s.backUpInBackground([&](const QString& problem) { result.set_value(problem); });
    return result.get_future().get();
}
} // namespace

TEST(StoreUpkeepLater, BackupIsWrittenAfterTheOpenAndTheCloseCompacts)
{
    ScratchStore scratch;
    const QString storePath = scratch.dataDir() + QLatin1Char('/') + store::MainStoreFile;
    const QString backupPath = scratch.dataDir() + QLatin1Char('/') + store::StoreBackupFile;
    {
        store::Store& s = scratch.open();
        addLogRows(s.main(), 20000);
        scratch.close();
    }
    QFile::remove(backupPath);
    store::Store s(scratch.dataDir());
    ASSERT_TRUE(s.open({true, true})) << s.errorString().toStdString();
    EXPECT_FALSE(QFile::exists(backupPath)); // nothing at the open costs as much as the log

    Sql(s.main(), QStringLiteral("DELETE FROM 日志表 WHERE 序号 > 10"));
    const qint64 before = QFileInfo(storePath).size();
    ASSERT_EQ(backUpAndWait(s), QString());
    EXPECT_TRUE(store::StoreFileProblem(backupPath, store::MainStoreTables()).isEmpty());
    EXPECT_FALSE(QFile::exists(backupPath + QStringLiteral(".new")));
    s.close();

    EXPECT_LT(QFileInfo(storePath).size(), before / 4); // the deleted tickets' pages are given back
    store::Store again(scratch.dataDir());
    ASSERT_TRUE(again.open());
    EXPECT_EQ(Count(again.main(), QStringLiteral("SELECT COUNT(*) FROM 日志表")), 10);
    EXPECT_EQ(Count(again.main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录")), 3493);
}

TEST(StoreUpkeepLater, DamagedLogKeepsTheBackupsAndTheStoreAsTheyWere)
{
    ScratchStore scratch;
    const QString storePath = scratch.dataDir() + QLatin1Char('/') + store::MainStoreFile;
    const QString backupPath = scratch.dataDir() + QLatin1Char('/') + store::StoreBackupFile;
    {
        store::Store& s = scratch.open();
        addLogRows(s.main(), 20000);
        scratch.close();
    }
    ASSERT_TRUE(store::CompactStore(storePath, backupPath, true));
    const QByteArray backup = contents(backupPath);
    // The log's pages were written last: spoil a run of them near the end.
    {
        QFile f(storePath);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 pageSize = 4096;
        const qint64 pages = f.size() / pageSize;
        for (qint64 p = pages - 40; p < pages - 2; ++p) {
            f.seek(p * pageSize);
            f.write(QByteArray(static_cast<int>(pageSize), '\x5a'));
        }
    }
    const QByteArray damaged = contents(storePath);

    store::Store s(scratch.dataDir());
    ASSERT_TRUE(s.open({true, true})) << s.errorString().toStdString();
    EXPECT_FALSE(backUpAndWait(s).isEmpty());
    s.close();
    EXPECT_EQ(contents(backupPath), backup);
    EXPECT_EQ(contents(storePath), damaged); // never compacted
    EXPECT_FALSE(QFile::exists(backupPath + QStringLiteral(".new")));
}

// The program ends while the backup of a large store is still being
// written: the close stops it, the backups stay as they were, nothing of the
// unfinished copy is left, and the store opens whole at the next start.
TEST(StoreUpkeepLater, CloseStopsTheBackupUnderWay)
{
    ScratchStore scratch;
    const QString storePath = scratch.dataDir() + QLatin1Char('/') + store::MainStoreFile;
    const QString backupPath = scratch.dataDir() + QLatin1Char('/') + store::StoreBackupFile;
    {
        store::Store& s = scratch.open();
        // Enough rows that checking and copying them takes a good while.
        Sql(s.main(),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500000) "
                           "INSERT INTO 日志表 (序号, 总期数, 红球A, 红球B, 红球C, 红球D, 红球E, 红球F, 蓝球) "
                           "SELECT i, 3000, 1, 2, 3, 4, 5, 6, 7 FROM n"));
        scratch.close();
    }
    ASSERT_TRUE(store::CompactStore(storePath, backupPath, true));
    const QByteArray backup = contents(backupPath);

    store::Store s(scratch.dataDir());
    ASSERT_TRUE(s.open({true, true})) << s.errorString().toStdString();
    std::atomic<bool> told{false};
    s.backUpInBackground([&](const QString&) { told = true; });
    s.close();
    EXPECT_FALSE(told) << "a stopped backup is no problem to tell";
    EXPECT_EQ(contents(backupPath), backup);
    EXPECT_FALSE(QFile::exists(backupPath + QStringLiteral(".new")));
    EXPECT_EQ(store::StoreFileProblem(storePath, store::MainStoreTables()), QString());
    store::Store again(scratch.dataDir());
    EXPECT_TRUE(again.open()) << again.errorString().toStdString();
}

// A compaction stopped before it starts or half-way leaves the store as it
// was, and nothing of its work file.
TEST(StoreUpkeepLater, AStoppedCompactionLeavesTheStoreAsItWas)
{
    ScratchStore scratch;
    const QString storePath = scratch.dataDir() + QLatin1Char('/') + store::MainStoreFile;
    const QString backupPath = scratch.dataDir() + QLatin1Char('/') + store::StoreBackupFile;
    {
        store::Store& s = scratch.open();
        Sql(s.main(),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                           "INSERT INTO 日志表 (序号, 总期数, 红球A, 红球B, 红球C, 红球D, 红球E, 红球F, 蓝球) "
                           "SELECT i, 3000, 1, 2, 3, 4, 5, 6, 7 FROM n"));
        Sql(s.main(), QStringLiteral("DELETE FROM 日志表 WHERE 序号 % 2 = 0"));
        scratch.close();
    }
    const QByteArray before = contents(storePath);
    for (const int afterMs : {-1, 30}) {
        SCOPED_TRACE(afterMs);
        store::StatementStop stop;
        if (afterMs < 0)
            stop.stop();
        std::thread stopper([&] {
            if (afterMs >= 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
                stop.stop();
            }
        });
        EXPECT_FALSE(store::CompactStore(storePath, backupPath, false, &stop));
        stopper.join();
        EXPECT_EQ(contents(storePath), before);
        EXPECT_FALSE(QFile::exists(storePath + QStringLiteral(".compact")));
    }
    EXPECT_EQ(store::StoreFileProblem(storePath, store::MainStoreTables()), QString());
}
