// What a crash, a damaged file, a stale lock or a harsh machine must never do
// to the data folder.
#include "TestSupport.h"

#include "store/Schema.h"
#include "store/StoreHealth.h"
#include "store/Store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

namespace {
QString fileIn(const QString& dir, const QString& name)
{
    return dir + QLatin1Char('/') + name;
}

// Truncate makes the file hold only these bytes, so empty bytes leave an empty file. The ASSERT
// inside this void helper returns only from the helper, not from the test.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A store started once with a log row of its own, so that losing it shows.
void startWithALogRow(const QString& dir)
{
    store::Store s(dir);
    ASSERT_TRUE(s.open({true})) << s.errorString().toStdString();
    // INSERT OR REPLACE lets the helper run twice on the same folder without clashing on ID 7.
    Sql(s.main(), QStringLiteral("INSERT OR REPLACE INTO 日志表 (ID, 序号, 总期数) VALUES (7, 1, 3494)"));
}

} // namespace

TEST(StoreFaults, EmptyOrGarbageStoreIsRestoredFromTheBackupAndNeverCopiedOverIt)
{
    // Both an empty file and plain text count as damage.
    for (const QByteArray& damage : {QByteArray(), QByteArray("this is not a database at all, just text")}) {
        ScratchStore scratch;
        const QString dir = scratch.dataDir();
        startWithALogRow(dir);
        startWithALogRow(dir); // the backup now holds the row
        writeBytes(fileIn(dir, store::MainStoreFile), damage);

        store::Store s(dir);
        // Opening restores from a backup with exactly one notice. The restored store holds both
        // the history rows and the user's row 7.
        ASSERT_TRUE(s.open({true})) << s.errorString().toStdString();
        ASSERT_EQ(s.notices().size(), 1);
        EXPECT_TRUE(s.notices()[0].contains(QStringLiteral("已从备份"))) << s.notices()[0].toStdString();
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录")), 3493);
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE ID=7")), 1);
        // Each backup that exists must still pass StoreFileProblem, so the damaged file was never
        // copied over any of them.
        for (const QString& backup : store::BackupFiles(fileIn(dir, store::MainStoreFile))) {
            if (QFile::exists(backup))
                EXPECT_EQ(store::StoreFileProblem(backup, store::MainStoreTables()), QString()) << backup.toStdString();
        }
        // The damaged file is kept aside, not deleted.
        EXPECT_EQ(QDir(dir).entryList({QStringLiteral("*.damaged-*")}, QDir::Files).size(), 1);
    }
}

TEST(StoreFaults, ThreeStartsKeepThreeBackupsAndAnOlderOneServesWhenTheNewestIsBad)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    const QString storePath = fileIn(dir, store::MainStoreFile);
    startWithALogRow(dir);
    // After three more opens, all three paths listed by BackupFiles exist.
    for (int i = 0; i < 3; ++i) {
        store::Store s(dir);
        ASSERT_TRUE(s.open({true}));
    }
    const QStringList backups = store::BackupFiles(storePath);
    ASSERT_EQ(backups.size(), 3);
    for (const QString& b : backups)
        EXPECT_TRUE(QFile::exists(b)) << b.toStdString();

    // With the first listed backup and the store both emptied, opening must fall back to
    // backups[1], and the notice names that file.
    writeBytes(backups[0], {});
    writeBytes(storePath, {});
    store::Store s(dir);
    ASSERT_TRUE(s.open({true})) << s.errorString().toStdString();
    EXPECT_TRUE(s.notices().join(QString()).contains(backups[1])) << "the sound older generation";
    EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE ID=7")), 1);
}

TEST(StoreFaults, ADayBackupOutlivesQuickStartsAndTheOldestDaysGo)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    const QString storePath = fileIn(dir, store::MainStoreFile);
    startWithALogRow(dir);
    startWithALogRow(dir); // the backup now holds the row
    // Yesterday's backup holds the log row; today the row is lost and many
    // quick starts turn every rolling generation over.
    const QStringList today = store::DailyBackupFiles(storePath);
    ASSERT_EQ(today.size(), 1);
    const QString yesterday =
        storePath + QStringLiteral(".bak.") + QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    // Renaming today's day backup to yesterday's name stands in for a backup made on the previous
    // day.
    ASSERT_TRUE(QFile::rename(today[0], yesterday));
    {
        store::Store s(dir);
        ASSERT_TRUE(s.open({true}));
        Sql(s.main(), QStringLiteral("DELETE FROM 日志表"));
    }
    // BackupGenerations + 1 opens after the deletion turn every rolling generation over, so no
    // rolling backup still has row 7.
    for (int i = 0; i < store::BackupGenerations + 1; ++i) {
        store::Store s(dir);
        ASSERT_TRUE(s.open({true}));
    }
    for (const QString& rolling : store::BackupFiles(storePath)) {
        // Each rolling backup is opened as the main file of a separate folder. The previous copy
        // is removed first because QFile::copy does not overwrite.
        store::Store copy(scratch.dataDir() + QStringLiteral("-rolling"));
        QDir().mkpath(copy.dataDir());
        QFile::remove(fileIn(copy.dataDir(), store::MainStoreFile));
        ASSERT_TRUE(QFile::copy(rolling, fileIn(copy.dataDir(), store::MainStoreFile)));
        ASSERT_TRUE(copy.open());
        EXPECT_EQ(Count(copy.main(), QStringLiteral("SELECT COUNT(*) FROM 日志表")), 0) << rolling.toStdString();
    }
    const QStringList days = store::DailyBackupFiles(storePath);
    // The new day backup and yesterday's are the two day files, newest first.
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[1], yesterday) << "newest first";
    {
        // Restoring: the day's file put in the store's place.
        QFile::remove(storePath);
        ASSERT_TRUE(QFile::copy(yesterday, storePath));
        store::Store s(dir);
        ASSERT_TRUE(s.open());
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE ID=7")), 1);
    }

    // Only the most recent days are kept, whatever their age.
    for (int back = 2; back < 12; ++back)
        ASSERT_TRUE(
            QFile::copy(yesterday, storePath + QStringLiteral(".bak.") +
                                       QDate(2020, 1, 1).addDays(-back).toString(QStringLiteral("yyyy-MM-dd"))));
    // Ten copies dated 2 to 11 days before the fixed base date are added first. Pruning keeps
    // DailyBackupDays files: today, yesterday, then the base date minus 2, 3 and so on. The last
    // one kept is therefore the base date minus DailyBackupDays − 1 days.
    store::KeepDailyBackup(storePath, QDate::currentDate());
    const QStringList kept = store::DailyBackupFiles(storePath);
    ASSERT_EQ(kept.size(), store::DailyBackupDays);
    EXPECT_EQ(kept[1], yesterday);
    EXPECT_TRUE(kept.back().endsWith(
        QDate(2020, 1, 1).addDays(-(store::DailyBackupDays - 1)).toString(QStringLiteral("yyyy-MM-dd"))))
        << kept.back().toStdString();
}

// A clock that once ran ahead leaves day backups dated in the future. They
// count as the oldest: kept while there is room, tried last, dropped first.
TEST(StoreFaults, DayBackupsDatedInTheFutureArePrunedLikeTheOthers)
{
    QTemporaryDir tmp;
    const QString storePath = fileIn(tmp.path(), store::MainStoreFile);
    const QDate today(2026, 12, 14);
    const auto dayFile = [&](const QDate& day) {
        return storePath + QStringLiteral(".bak.") + day.toString(QStringLiteral("yyyy-MM-dd"));
    };
    // A rolling backup file exists before the first KeepDailyBackup. The two day files dated after
    // today stand for a clock that ran ahead.
    writeBytes(storePath + QStringLiteral(".bak"), "backup");
    const QDate ahead[] = {today.addDays(1), today.addYears(10)};
    for (const QDate& day : ahead)
        writeBytes(dayFile(day), "written while the clock ran ahead");

    store::KeepDailyBackup(storePath, today);
    // After the first pruning, today's file comes first and the future files follow, the
    // ten-years-ahead one before tomorrow's.
    EXPECT_EQ(store::DailyBackupFiles(storePath, today),
              (QStringList{dayFile(today), dayFile(ahead[1]), dayFile(ahead[0])}));

    for (int back = 1; back <= store::DailyBackupDays; ++back)
        writeBytes(dayFile(today.addDays(-back)), "an older day");
    // Adding DailyBackupDays past days leaves more files than allowed. Today and the most recent
    // past days are kept, while both future files and the oldest past day are deleted.
    store::KeepDailyBackup(storePath, today);
    QStringList expected;
    for (int back = 0; back < store::DailyBackupDays; ++back)
        expected << dayFile(today.addDays(-back));
    EXPECT_EQ(store::DailyBackupFiles(storePath, today), expected);
    for (const QDate& day : ahead)
        EXPECT_FALSE(QFile::exists(dayFile(day))) << day.toString(Qt::ISODate).toStdString();
}

TEST(StoreFaults, DamagedStoreWithoutASoundBackupIsRefusedAndLeftAlone)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    const QString storePath = fileIn(dir, store::MainStoreFile);
    // With garbage in the store and every backup path removed, there is nothing to restore from.
    writeBytes(storePath, "garbage");
    for (const QString& b : store::BackupFiles(storePath))
        QFile::remove(b);

    store::Store s(dir);
    EXPECT_FALSE(s.open({true}));
    EXPECT_EQ(s.openError(), store::Store::OpenError::StoreDamaged);
    EXPECT_TRUE(s.errorString().contains(storePath)) << s.errorString().toStdString();
    QFile f(storePath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The store still holds exactly the bytes written, so a refused open changed nothing.
    EXPECT_EQ(f.readAll(), QByteArray("garbage"));
}

TEST(StoreFaults, LeftOverLocksNeverKeepAProgramOut)
{
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // An empty lock, unreadable bytes and the lock labelled as from a dead program must each let
    // the store open.
    for (const Case& c : {Case{"empty lock", {}}, Case{"garbage lock", "\x01\x02 not a pid"},
                          Case{"lock of a dead program", "999999\nchengqiong\nhost\n"}}) {
        ScratchStore scratch;
        writeBytes(fileIn(scratch.dataDir(), store::LockFile), c.bytes);
        store::Store s(scratch.dataDir());
        EXPECT_TRUE(s.open()) << c.what << ": " << s.errorString().toStdString();
    }

    // A folder in the lock's place cannot be used, and says so instead of
    // blaming another program.
    ScratchStore scratch;
    // A folder where the lock file belongs must give NotWritable, and the message must not contain
    // 另一个.
    ASSERT_TRUE(QDir().mkpath(fileIn(scratch.dataDir(), store::LockFile)));
    store::Store s(scratch.dataDir());
    EXPECT_FALSE(s.open());
    EXPECT_EQ(s.openError(), store::Store::OpenError::NotWritable);
    EXPECT_FALSE(s.errorString().contains(QStringLiteral("另一个"))) << s.errorString().toStdString();
}

TEST(StoreFaults, DamagedDistributionStoreIsRebuiltWithANotice)
{
    ScratchStore scratch;
    // Only the distribution file is damaged, and the main store opens. The open gives one notice
    // naming DistributionFile, flags the rebuild and leaves an empty 号码分布 table in the second
    // database.
    writeBytes(fileIn(scratch.dataDir(), store::DistributionFile), "file is not a database");
    store::Store s(scratch.dataDir());
    ASSERT_TRUE(s.open()) << s.errorString().toStdString();
    ASSERT_EQ(s.notices().size(), 1);
    EXPECT_TRUE(s.notices()[0].contains(store::DistributionFile));
    EXPECT_TRUE(s.needsDistributionRebuild());
    EXPECT_EQ(Count(s.second(), QStringLiteral("SELECT COUNT(*) FROM 号码分布")), 0);
}
