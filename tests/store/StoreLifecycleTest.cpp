/*
 * Exercises the store's life on disk through Store and the free functions CompactStore,
 * StoreFileProblem and DailyBackupFiles. The tests cover laying down a fresh folder with its
 * shipped rows and column orders, restoring a lost main file from a backup or refusing to open,
 * refusing a second open of a locked folder, and compacting without losing rows. Store objects
 * mostly live in inner scopes, so each closes and frees the folder's lock before the next step
 * opens the folder again.
 */
#include "TestSupport.h"

#include "store/FileSafety.h"
#include "store/Schema.h"
#include "store/Store.h"
#include "store/StoreHealth.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

namespace {
// Returns the table's column names in the order the driver's record gives them.
QStringList columnsOf(const QSqlDatabase& db, const QString& table)
{
    QStringList names;
    const QSqlRecord r = db.record(table);
    for (int i = 0; i < r.count(); ++i)
        names << r.fieldName(i);
    return names;
}
} // namespace

TEST(StoreLayDown, FreshFolderGetsTheShippedHistoryAndFixedRows)
{
    QTemporaryDir tmp;
    store::Store s(tmp.path() + QStringLiteral("/new/data"));
    ASSERT_TRUE(s.open()) << s.errorString().toStdString();
    // A new folder is laid down rather than restored, and its distribution store must still ask
    // for a rebuild.
    EXPECT_TRUE(s.laidDown());
    EXPECT_TRUE(s.needsDistributionRebuild());
    const QSqlDatabase db = s.main();

    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 历史记录 WHERE 已完成='Y'")), 3493);
    // Opening the second store must find 总期数 running from 1 at 2003001 to 3493 at 2026096; the
    // span MAX − MIN + 1 must also equal the 3493 completed rows.
    EXPECT_EQ(Count(db, QStringLiteral("SELECT 总期数 FROM 历史记录 WHERE 期数=2003001")), 1);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT 总期数 FROM 历史记录 WHERE 期数=2004001")), 90);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT 总期数 FROM 历史记录 WHERE 期数=2005001")), 212);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT 总期数 FROM 历史记录 WHERE 期数=2026096")), 3493);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT MAX(总期数) - MIN(总期数) + 1 FROM 历史记录")), 3493);

    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 参数表")), 18);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 号码特性")), 49);
    // Index 34 to 49 are 16 values, so this expects 16 zone-D rows from Index 34 onward.
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 号码特性 WHERE \"Index\">=34 AND 所属区间='D'")), 16);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 号码选项 WHERE 号码选项 IN ('√','×','')")), 3);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 区间名称")), 11);
    // Zone captions end in their letter.
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 参数表 WHERE \"Index\">=8 AND "
                                       "substr(参数名称, -1) = char(65 + \"Index\" - 8)")), 10);

    // Positional column orders other parts rely on.
    EXPECT_EQ(columnsOf(db, QStringLiteral("历史记录")), store::HistoryColumns());
    const QStringList log = columnsOf(db, QStringLiteral("日志表"));
    // mid(3, 6) takes the columns at positions 3 to 8, counting from 0.
    EXPECT_EQ(log.mid(3, 6), (QStringList{QStringLiteral("红球A"), QStringLiteral("红球B"), QStringLiteral("红球C"),
                                          QStringLiteral("红球D"), QStringLiteral("红球E"), QStringLiteral("红球F")}));
    const QStringList dist = columnsOf(s.second(), QStringLiteral("号码分布"));
    EXPECT_EQ(dist.front(), QStringLiteral("总期数"));
    // The distribution table starts with 总期数, followed by one column per number, 49 in all, in the
    // order DistributionNumberColumns gives.
    EXPECT_EQ(dist.mid(1, 49), store::DistributionNumberColumns());
}

TEST(StoreCheck, MissingStoreIsRestoredFromBackupOrRefused)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    {
        store::Store s(dir);
        ASSERT_TRUE(s.open({true})); // a start writes the backup
        // Rows past 3000 are deleted after the backup was written, so a restored store that still
        // holds all 3493 rows proves they came from the backup and not from the deleted main file.
        Sql(s.main(), QStringLiteral("DELETE FROM 历史记录 WHERE 总期数>3000"));
    }
    ASSERT_TRUE(QFile::exists(dir + QLatin1Char('/') + store::StoreBackupFile));
    QFile::remove(dir + QLatin1Char('/') + store::MainStoreFile);
    {
        store::Store s(dir);
        ASSERT_TRUE(s.open()) << s.errorString().toStdString();
        // laidDown() is false because the file was restored, not laid down anew.
        EXPECT_FALSE(s.laidDown());
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录")), 3493) << "the backup's rows";
    }
    QFile::remove(dir + QLatin1Char('/') + store::MainStoreFile);
    // With the main file and the backup both gone, the open falls back to a daily backup, and its
    // notices name a file containing .bak.20.
    QFile::remove(dir + QLatin1Char('/') + store::StoreBackupFile);
    {
        store::Store s(dir);
        ASSERT_TRUE(s.open()) << s.errorString().toStdString();
        EXPECT_TRUE(s.notices().join(QString()).contains(QStringLiteral(".bak.20"))) << "the day's backup serves";
    }
    QFile::remove(dir + QLatin1Char('/') + store::MainStoreFile);
    QFile::remove(dir + QLatin1Char('/') + store::StoreBackupFile);
    // Every daily backup that DailyBackupFiles lists for the main file is removed too, so no copy
    // is left to restore from.
    for (const QString& day : store::DailyBackupFiles(dir + QLatin1Char('/') + store::MainStoreFile))
        QFile::remove(day);
    {
        store::Store s(dir);
        EXPECT_FALSE(s.open());
        EXPECT_EQ(s.openError(), store::Store::OpenError::StoreLost);
        EXPECT_TRUE(s.errorString().contains(QStringLiteral("丢失")));
        EXPECT_FALSE(QFile::exists(dir + QLatin1Char('/') + store::MainStoreFile)) << "never silently replaced";
    }
}

TEST(StoreCheck, SecondOpenOfTheSameFolderIsRefused)
{
    ScratchStore scratch;
    store::Store& first = scratch.open();
    ASSERT_TRUE(first.main().isOpen());
    store::Store second(scratch.dataDir());
    // The first Store still holds the folder's lock, so the second is refused with InUse, and the
    // first connection must stay open.
    EXPECT_FALSE(second.open());
    EXPECT_EQ(second.openError(), store::Store::OpenError::InUse);
    EXPECT_TRUE(first.main().isOpen());
}

// Chinese folder names reach the system intact: laying down, the lock,
// backups and compaction all work in one.
TEST(StoreCheck, AFolderWithAChineseNameWorksThroughout)
{
    QTemporaryDir tmp;
    // The path has a space and Chinese characters in two nested folders. Neither folder exists
    // before the open, so the open must create them through that name.
    const QString dir = tmp.path() + QStringLiteral("/澄穹 数据/双色球");
    const QString draws = QStringLiteral("SELECT COUNT(*) FROM 历史记录");
    int laidDown = 0;
    {
        store::Store s(dir);
        ASSERT_TRUE(s.open()) << s.errorString().toStdString();
        laidDown = Count(s.main(), draws);
        EXPECT_GT(laidDown, 3000);
        // A second Store inside the scope checks that the lock works under this path too.
        store::Store second(dir);
        EXPECT_FALSE(second.open());
        EXPECT_EQ(second.openError(), store::Store::OpenError::InUse);
    }
    const QString storePath = dir + QLatin1Char('/') + store::MainStoreFile;
    const QString backupPath = dir + QLatin1Char('/') + store::StoreBackupFile;
    // The compaction runs only after the scope has closed the store, and the backup it writes must
    // pass the table check.
    ASSERT_TRUE(store::CompactStore(storePath, backupPath, true));
    EXPECT_EQ(store::StoreFileProblem(backupPath, store::MainStoreTables()), QString());
    store::Store again(dir);
    ASSERT_TRUE(again.open()) << again.errorString().toStdString();
    EXPECT_EQ(Count(again.main(), draws), laidDown);
}

TEST(CompactStore, KeepsEveryRowWritesBackupAndIgnoresLeftovers)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    const QString storePath = dir + QLatin1Char('/') + store::MainStoreFile;
    const QString backupPath = dir + QLatin1Char('/') + store::StoreBackupFile;
    {
        store::Store& s = scratch.open();
        // One ticket row is added so that both the compacted store and its backup can be checked
        // for it.
        Sql(s.main(), QStringLiteral("INSERT INTO 日志表 (ID, 序号, 总期数) VALUES (1, 1, 3494)"));
        scratch.close();
    }
    // A stale .compact work file full of junk must neither stop the compaction nor be left behind
    // afterwards.
    QFile leftover(storePath + QStringLiteral(".compact"));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("junk from an earlier crash");
    leftover.close();

    ASSERT_TRUE(store::CompactStore(storePath, backupPath, true));
    EXPECT_FALSE(QFile::exists(storePath + QStringLiteral(".compact")));
    for (const QString& file : {store::MainStoreFile, store::StoreBackupFile}) {
        // Each file is checked through a copy on a connection named probe. The handle lives in an
        // inner scope so it is destroyed before removeDatabase.
        QFile::copy(dir + QLatin1Char('/') + file, dir + QStringLiteral("/probe.db"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
            db.setDatabaseName(dir + QStringLiteral("/probe.db"));
            ASSERT_TRUE(db.open());
            EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 历史记录")), 3493) << file.toStdString();
            EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 日志表")), 1) << file.toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("probe"));
        QFile::remove(dir + QStringLiteral("/probe.db"));
    }
    // A store path that does not exist makes the compaction fail.
    EXPECT_FALSE(store::CompactStore(dir + QStringLiteral("/absent.db"), backupPath, true));
}

TEST(CompactStore, FailureLeavesTheStoreAsItWas)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    const QString storePath = dir + QLatin1Char('/') + store::MainStoreFile;
    // The store's bytes are read whole before the attempt, so the file can be compared byte for
    // byte afterwards.
    const QByteArray before = [&] { QFile f(storePath); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // A folder in place of the work file: the compaction cannot write it.
    ASSERT_TRUE(QDir().mkpath(storePath + QStringLiteral(".compact/blocker")));
    // The compaction must report failure, and the store must keep exactly the bytes it had before.
    EXPECT_FALSE(store::CompactStore(storePath, dir + QLatin1Char('/') + store::StoreBackupFile, true));
    QFile f(storePath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST(StoreCheck, DistributionWithoutItsSpecialRowsAsksForARebuild)
{
    ScratchStore scratch; // copied right after lay-down, before any rebuild
    store::Store& s = scratch.open();
    EXPECT_TRUE(s.needsDistributionRebuild());
    // Before the insert a rebuild is asked for. One row with 总期数 set to '区间' in the second store
    // is enough for the check to stop asking.
    Sql(s.second(), QStringLiteral("INSERT INTO 号码分布 (总期数, ID) VALUES ('区间', 629145)"));
    EXPECT_FALSE(scratch.open().needsDistributionRebuild());
}

// 大乐透 keeps its own files beside 双色球's, under the same lock, laid down
// from the history the program carries.
TEST(StoreLayDown, EachGameHasItsOwnFilesInTheOneFolder)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QStringLiteral("/data");
    {
        // DltGame() selects the other game's files in the same folder.
        store::Store dlt(dir, DltGame());
        ASSERT_TRUE(dlt.open()) << dlt.errorString().toStdString();
        EXPECT_TRUE(dlt.laidDown());
        const QSqlDatabase db = dlt.main();
        EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 历史记录 WHERE 已完成='Y'")), 2913);
        EXPECT_EQ(Count(db, QStringLiteral("SELECT 总期数 FROM 历史记录 WHERE 期数=2008001")), 94);
        EXPECT_EQ(Count(db, QStringLiteral("SELECT 总期数 FROM 历史记录 WHERE 期数=2026095")), 2913);
        EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 开奖信息 WHERE 开奖日期 IS NOT NULL")), 2913);
        EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 号码特性")), 47);
        // Index up to 12 in zone A and Index 36 onward in zone D give 12 rows each. With 47
        // numbers, Index 36 to 47 are 12 values.
        EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 号码特性 WHERE \"Index\"<=12 AND 所属区间='A'")), 12);
        EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 号码特性 WHERE \"Index\">=36 AND 所属区间='D'")), 12);
        EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 参数表 WHERE 参数名称='后区'")), 1);
        EXPECT_EQ(columnsOf(db, QStringLiteral("历史记录")), store::HistoryColumns(DltGame()));
        // Columns at positions 2 to 8 of its history hold five 前区 and two 后区 numbers, in that
        // order.
        EXPECT_EQ(columnsOf(db, QStringLiteral("历史记录")).mid(2, 7),
                  (QStringList{QStringLiteral("前区A"), QStringLiteral("前区B"), QStringLiteral("前区C"),
                               QStringLiteral("前区D"), QStringLiteral("前区E"), QStringLiteral("后区A"),
                               QStringLiteral("后区B")}));
        EXPECT_EQ(columnsOf(dlt.second(), QStringLiteral("号码分布")).mid(1, 47), store::DistributionNumberColumns(DltGame()));
        EXPECT_EQ(store::DistributionColumnName(36, DltGame()), QStringLiteral("N01B"));

        // One lock for every game: 双色球 cannot open the folder meanwhile.
        store::Store ssq(dir);
        EXPECT_FALSE(ssq.open());
        EXPECT_EQ(ssq.openError(), store::Store::OpenError::InUse);
    }
    // Only the other game's files were written, so 双色球's main file is still absent when its store
    // opens.
    EXPECT_FALSE(QFile::exists(QDir(dir).filePath(store::MainStoreFile)));
    store::Store ssq(dir);
    ASSERT_TRUE(ssq.open()) << ssq.errorString().toStdString();
    EXPECT_TRUE(ssq.laidDown()); // 大乐透's files are not 双色球's: its store is new, not lost
    EXPECT_EQ(Count(ssq.main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录 WHERE 已完成='Y'")), 3493);
}
