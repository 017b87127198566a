// An older store opens, is upgraded and keeps every row; a newer one is left alone.
#include "TestSupport.h"

#include "store/Schema.h"
#include "store/SchemaUpgrade.h"
#include "store/Store.h"

#include <QFile>
#include <QSqlDatabase>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

namespace {
const QStringList OldTables{QStringLiteral("历史记录"), QStringLiteral("日志表"), QStringLiteral("参数表"),
                            QStringLiteral("号码特性"), QStringLiteral("号码选项"), QStringLiteral("区间名称"),
                            QStringLiteral("程序设置")};

// Turns a scratch store into the first version of the store: the later
// tables gone, version 0, a log row and a mirror of the user's own.
void makeFirstVersionStore(ScratchStore& scratch)
{
    store::Store& s = scratch.open();
    for (const char* table : {"开奖信息", "奖级", "数据源"})
        Sql(s.main(), QStringLiteral("DROP TABLE %1").arg(QString::fromUtf8(table)));
    Sql(s.main(), QStringLiteral("DELETE FROM 程序设置 WHERE 名称=?"), {store::SettingSettingsChangedAfter});
    Sql(s.main(), QStringLiteral("PRAGMA user_version=0"));
    // The first stores selected every slot of every kind; this user has since
    // cleared slot 2 of the sum.
    for (int slot = 0; slot < 20; ++slot)
        Sql(s.main(), QStringLiteral("UPDATE 参数表 SET \"%1\"='1'").arg(slot, 2, 10, QLatin1Char('0')));
    Sql(s.main(), QStringLiteral("UPDATE 参数表 SET \"01\"='0' WHERE \"Index\"=0"));
    Sql(s.main(), QStringLiteral("INSERT INTO 日志表 (ID, 序号, 总期数, 红球A) VALUES (1, 1, 3494, 5)"));
    Sql(s.main(), QStringLiteral("UPDATE 程序设置 SET 值='http://127.0.0.1:9/own.txt' WHERE 名称=?"),
        {store::SettingMirror1});
    scratch.close();
}

std::map<QString, int> rowCounts(const QSqlDatabase& db)
{
    std::map<QString, int> counts;
    for (const QString& t : OldTables)
        counts[t] = Count(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(t));
    return counts;
}

int versionOfFile(const QString& file, std::map<QString, int>* counts = nullptr)
{
    int version = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(file);
        EXPECT_TRUE(db.open());
        version = store::SchemaVersion(db);
        if (counts)
            *counts = rowCounts(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return version;
}
} // namespace

TEST(SchemaUpgrade, FirstVersionStoreIsUpgradedKeepingEveryRowAndItsBackupStillOpens)
{
    ScratchStore scratch;
    makeFirstVersionStore(scratch);
    const QString storePath = scratch.dataDir() + QLatin1Char('/') + store::MainStoreFile;
    std::map<QString, int> before;
    ASSERT_EQ(versionOfFile(storePath, &before), 0);

    for (const bool compact : {false, true}) {
        ScratchStore copy; // each way of opening on its own old store
        makeFirstVersionStore(copy);
        store::Store s(copy.dataDir());
        ASSERT_TRUE(s.open({compact})) << s.errorString().toStdString();
        EXPECT_EQ(store::SchemaVersion(s.main()), store::CurrentSchemaVersion);
        std::map<QString, int> after = before;
        ++after[QStringLiteral("程序设置")]; // when the settings were last changed
        EXPECT_EQ(rowCounts(s.main()), after);
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT CAST(值 AS INTEGER) FROM 程序设置 WHERE 名称=?"),
                        {store::SettingSettingsChangedAfter}),
                  3493)
            << "settings of an older store may have been chosen by looking at any of its draws";
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 开奖信息 WHERE 开奖日期 IS NOT NULL")), 3493);
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 开奖信息 WHERE 期数=2026096 AND "
                                                 "开奖日期='2026-08-20'")),
                  1);
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 数据源")), 5) << "four public sources, one own";
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT 序号 FROM 数据源 WHERE 地址='http://127.0.0.1:9/own.txt'")), 5);
        EXPECT_TRUE(s.notices().join(QString()).contains(QStringLiteral("升级")));
        // Slots a kind does not have are cleared; the user's own choices stay.
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 参数表 WHERE \"Index\"=2 AND \"07\"='0'")), 1)
            << "the odd count has seven slots";
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 参数表 WHERE \"Index\"=2 AND \"06\"='1'")), 1);
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 参数表 WHERE \"Index\"=0 AND \"01\"='0'")), 1);
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 参数表 WHERE \"Index\"=8 AND \"19\"='1'")), 1)
            << "zones keep every slot";

        std::map<QString, int> backup;
        EXPECT_EQ(versionOfFile(copy.dataDir() + QLatin1Char('/') + store::StoreBackupFile, &backup), 0);
        EXPECT_EQ(backup, before);
    }
}

TEST(SchemaUpgrade, AStoreOfANewerProgramIsRefusedAndLeftAsItIs)
{
    ScratchStore scratch;
    {
        store::Store& s = scratch.open();
        Sql(s.main(), QStringLiteral("PRAGMA user_version=99"));
        scratch.close();
    }
    const QString storePath = scratch.dataDir() + QLatin1Char('/') + store::MainStoreFile;
    store::Store s(scratch.dataDir());
    EXPECT_FALSE(s.open({true}));
    EXPECT_EQ(s.openError(), store::Store::OpenError::TooNew);
    EXPECT_EQ(versionOfFile(storePath), 99);
}

TEST(SchemaUpgrade, ANewStoreStartsAtTheCurrentVersionWithDatesAndSources)
{
    QTemporaryDir tmp;
    store::Store s(tmp.path() + QStringLiteral("/d"));
    ASSERT_TRUE(s.open());
    EXPECT_EQ(store::SchemaVersion(s.main()), store::CurrentSchemaVersion);
    EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 开奖信息")), 3493);
    EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 数据源")), 4);
    EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT CAST(值 AS INTEGER) FROM 程序设置 WHERE 名称=?"),
                    {store::SettingSettingsChangedAfter}),
              3493)
        << "the shipped settings, laid down with the shipped draws";
    EXPECT_TRUE(s.notices().isEmpty());
}
