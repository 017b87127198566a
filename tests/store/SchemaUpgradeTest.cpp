// An older store opens, is upgraded and keeps every row; a newer one is left alone.
#include "TestSupport.h"

#include "store/Schema.h"
#include "store/SchemaUpgrade.h"
#include "store/Sql.h"
#include "store/Store.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

namespace {
// These are the seven tables the first version of the store already had. rowCounts looks only at
// these, so tables an upgrade adds do not change the comparison.
const QStringList OldTables{QStringLiteral("历史记录"), QStringLiteral("日志表"), QStringLiteral("参数表"),
                            QStringLiteral("号码特性"), QStringLiteral("号码选项"), QStringLiteral("区间名称"),
                            QStringLiteral("程序设置")};

// Turns a scratch store into the first version of the store: the later
// tables gone, version 0, a log row and a mirror of the user's own.
void makeFirstVersionStore(ScratchStore& scratch)
{
    store::Store& s = scratch.open();
    // Dropping 开奖信息, 奖级 and 数据源, removing the SettingSettingsChangedAfter row and setting
    // user_version to 0 leave a store the upgrade must treat as version 0.
    for (const char* table : {"开奖信息", "奖级", "数据源"})
        Sql(s.main(), QStringLiteral("DROP TABLE %1").arg(QString::fromUtf8(table)));
    Sql(s.main(), QStringLiteral("DELETE FROM 程序设置 WHERE 名称=?"), {store::SettingSettingsChangedAfter});
    Sql(s.main(), QStringLiteral("PRAGMA user_version=0"));
    // The first stores selected every slot of every kind; this user has since
    // cleared slot 2 of the sum.
    for (int slot = 0; slot < 20; ++slot)
        Sql(s.main(), QStringLiteral("UPDATE 参数表 SET \"%1\"='1'").arg(slot, 2, 10, QLatin1Char('0')));
    Sql(s.main(), QStringLiteral("UPDATE 参数表 SET \"01\"='0' WHERE \"Index\"=0"));
    // The log row and the own mirror address are user data the upgrade must carry over. The
    // address later shows up as 数据源 number 5.
    Sql(s.main(), QStringLiteral("INSERT INTO 日志表 (ID, 序号, 总期数, 红球A) VALUES (1, 1, 3494, 5)"));
    Sql(s.main(), QStringLiteral("UPDATE 程序设置 SET 值='http://127.0.0.1:9/own.txt' WHERE 名称=?"),
        {store::SettingMirror1});
    // Closing releases the file so that another Store or the probe connection can open it.
    scratch.close();
}

std::map<QString, int> rowCounts(const QSqlDatabase& db)
{
    std::map<QString, int> counts;
    for (const QString& t : OldTables)
        counts[t] = Count(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(t));
    return counts;
}

// Opens the file under its own connection name, probe. The inner scope destroys the QSqlDatabase
// handle before removeDatabase, which Qt expects to run with no handle still in use.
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
    // before is taken from this first store. Each copy in the loop is built the same way, so its
    // rows match these counts.
    ASSERT_EQ(versionOfFile(storePath, &before), 0);

    // Opening without and with the compact flag must upgrade alike. Each run gets a fresh
    // version-0 store, so the second run does not open what the first already upgraded.
    for (const bool compact : {false, true}) {
        ScratchStore copy; // each way of opening on its own old store
        makeFirstVersionStore(copy);
        store::Store s(copy.dataDir());
        ASSERT_TRUE(s.open({compact})) << s.errorString().toStdString();
        EXPECT_EQ(store::SchemaVersion(s.main()), store::CurrentSchemaVersion());
        std::map<QString, int> after = before;
        ++after[QStringLiteral("程序设置")]; // when the settings were last changed
        EXPECT_EQ(rowCounts(s.main()), after);
        // The settings mark comes out equal to the number of 开奖信息 rows with a date, which is the
        // same value a new store starts with.
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT CAST(值 AS INTEGER) FROM 程序设置 WHERE 名称=?"),
                        {store::SettingSettingsChangedAfter}),
                  3493)
            << "settings of an older store may have been chosen by looking at any of its draws";
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 开奖信息 WHERE 开奖日期 IS NOT NULL")), 3493);
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 开奖信息 WHERE 期数=2026096 AND "
                                                 "开奖日期='2026-08-20'")),
                  1);
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 数据源")), 5) << "four public sources, one own";
        // The own mirror is numbered 5, after the four public sources.
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT 序号 FROM 数据源 WHERE 地址='http://127.0.0.1:9/own.txt'")), 5);
        EXPECT_TRUE(s.notices().join(QString()).contains(QStringLiteral("升级")));
        // Slots a kind does not have are cleared; the user's own choices stay.
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 参数表 WHERE \"Index\"=2 AND \"07\"='0'")), 1)
            << "the odd count has seven slots";
        // Slot 06 of Index 2 is still '1' although 07 was cleared, and Index 0 keeps the '0' the
        // user put in slot 01.
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 参数表 WHERE \"Index\"=2 AND \"06\"='1'")), 1);
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 参数表 WHERE \"Index\"=0 AND \"01\"='0'")), 1);
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 参数表 WHERE \"Index\"=8 AND \"19\"='1'")), 1)
            << "zones keep every slot";

        std::map<QString, int> backup;
        // The backup written before the upgrade is still version 0 and has exactly the row counts
        // of before.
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
    // Even the compact opening leaves the file alone: its version is still 99 afterwards.
    EXPECT_FALSE(s.open({true}));
    EXPECT_EQ(s.openError(), store::Store::OpenError::TooNew);
    EXPECT_EQ(versionOfFile(storePath), 99);
}

TEST(SchemaUpgrade, ANewStoreStartsAtTheCurrentVersionWithDatesAndSources)
{
    QTemporaryDir tmp;
    // The path under the temporary folder does not exist yet, so open lays the store down from
    // nothing.
    store::Store s(tmp.path() + QStringLiteral("/d"));
    ASSERT_TRUE(s.open());
    EXPECT_EQ(store::SchemaVersion(s.main()), store::CurrentSchemaVersion());
    EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 开奖信息")), 3493);
    EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 数据源")), 4);
    EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT CAST(值 AS INTEGER) FROM 程序设置 WHERE 名称=?"),
                    {store::SettingSettingsChangedAfter}),
              3493)
        << "the shipped settings, laid down with the shipped draws";
    // A fresh store has nothing to upgrade or restore, so it has no notice.
    EXPECT_TRUE(s.notices().isEmpty());
}

namespace {
// Every table and index of a store as the engine keeps its text, by name.
QStringList schemaText(const QSqlDatabase& db)
{
    QStringList text;
    // Each line is the type, name and SQL joined by spaces. Automatic indexes have no SQL, which
    // leaves the trailing space seen in the expected list. Ordering by type, then name, keeps the
    // list stable.
    QSqlQuery q = store::Exec(db, QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
    while (q.next())
        text << q.value(0).toString() + u' ' + q.value(1).toString() + u' ' + q.value(2).toString();
    return text;
}

QStringList columnsOf(const QSqlDatabase& db, const QString& table)
{
    QStringList names;
    QSqlQuery q = store::Exec(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (q.next())
        names << q.value(0).toString();
    return names;
}
} // namespace

// 双色球's store is what it was, letter for letter, new or opened again.
TEST(SchemaUpgrade, SsqSchemaStaysAsItWas)
{
    const QStringList expected = {
        QStringLiteral("index sqlite_autoindex_奖级_1 "),
        QStringLiteral("index sqlite_autoindex_程序设置_1 "),
        QStringLiteral("index 日志表_总期数 CREATE INDEX 日志表_总期数 ON 日志表 (总期数, 序号)"),
        QStringLiteral("table 区间名称 CREATE TABLE 区间名称 (区间名称 TEXT)"),
        QStringLiteral("table 历史记录 CREATE TABLE 历史记录 (总期数 INTEGER PRIMARY KEY, 期数 INTEGER, 红球A INTEGER, "
                       "红球B INTEGER, 红球C INTEGER, 红球D INTEGER, 红球E INTEGER, 红球F INTEGER, 蓝球 INTEGER, 码和 "
                       "INTEGER, 码距 INTEGER, 奇数 INTEGER, 直落号码 INTEGER, 数字斜线 INTEGER, 温参I INTEGER, 温参II "
                       "INTEGER, 已完成 TEXT)"),
        QStringLiteral("table 参数表 CREATE TABLE 参数表 (\"Index\" INTEGER PRIMARY KEY, 参数名称 TEXT, \"00\" TEXT, "
                       "\"01\" TEXT, \"02\" TEXT, \"03\" TEXT, \"04\" TEXT, \"05\" TEXT, \"06\" TEXT, \"07\" TEXT, \"08\" "
                       "TEXT, \"09\" TEXT, \"10\" TEXT, \"11\" TEXT, \"12\" TEXT, \"13\" TEXT, \"14\" TEXT, \"15\" TEXT, "
                       "\"16\" TEXT, \"17\" TEXT, \"18\" TEXT, \"19\" TEXT)"),
        QStringLiteral("table 号码特性 CREATE TABLE 号码特性 (\"Index\" INTEGER PRIMARY KEY, 所属区间 TEXT, 选项 TEXT)"),
        QStringLiteral("table 号码选项 CREATE TABLE 号码选项 (号码选项 TEXT)"),
        QStringLiteral("table 奖级 CREATE TABLE 奖级 (期数 INTEGER NOT NULL, 奖级 INTEGER NOT NULL, 中奖注数 INTEGER, "
                       "每注奖金 INTEGER, PRIMARY KEY (期数, 奖级))"),
        QStringLiteral("table 开奖信息 CREATE TABLE 开奖信息 (期数 INTEGER PRIMARY KEY, 开奖日期 TEXT, 销售额 INTEGER, "
                       "奖池 INTEGER)"),
        QStringLiteral("table 数据源 CREATE TABLE 数据源 (序号 INTEGER PRIMARY KEY, 地址 TEXT NOT NULL, 上次结果 TEXT, "
                       "上次时间 TEXT)"),
        QStringLiteral("table 日志表 CREATE TABLE 日志表 (ID INTEGER PRIMARY KEY, 序号 INTEGER, 总期数 INTEGER, 红球A "
                       "INTEGER, 红球B INTEGER, 红球C INTEGER, 红球D INTEGER, 红球E INTEGER, 红球F INTEGER, 蓝球 INTEGER, "
                       "红球中 INTEGER, 蓝球中 INTEGER, 缩水标记 INTEGER)"),
        QStringLiteral("table 程序设置 CREATE TABLE 程序设置 (名称 TEXT PRIMARY KEY, 值 TEXT)"),
    };
    QTemporaryDir tmp;
    // Opening 0 creates the store and opening 1 reopens it with the flag set. The schema must
    // match both when laid down new and when opened again.
    for (int opening = 0; opening < 2; ++opening) {
        store::Store s(tmp.path() + QStringLiteral("/d"));
        ASSERT_TRUE(s.open({opening == 1})) << s.errorString().toStdString();
        EXPECT_EQ(schemaText(s.main()), expected);
        // 双色球 stays at version 3, while the 大乐透 store below starts at 4.
        EXPECT_EQ(store::SchemaVersion(s.main()), 3);
    }
}

// 大乐透's store of version 3 gains what 追加 won in its prize tables and
// whether each log row was checked with 追加, keeping every row; its backup
// keeps the store as it was.
TEST(SchemaUpgrade, DltStoreGainsItsZhuijiaColumnsKeepingEveryRow)
{
    ScratchStore scratch;
    {
        store::Store& s = scratch.open(DltGame());
        EXPECT_EQ(store::SchemaVersion(s.main()), 4) << "a new store starts at the current version";
        const QSqlDatabase db = s.main();
        // Dropping the three 追加 columns and setting user_version to 3 turn the new 大乐透 store back
        // into a version-3 one.
        Sql(db, QStringLiteral("ALTER TABLE 奖级 DROP COLUMN 追加注数"));
        Sql(db, QStringLiteral("ALTER TABLE 奖级 DROP COLUMN 追加每注奖金"));
        Sql(db, QStringLiteral("ALTER TABLE 日志表 DROP COLUMN 追加"));
        Sql(db, QStringLiteral("PRAGMA user_version=3"));
        // Row 1 carries hits 2 and 1 and row 2 has NULL hits, so both checked and unchecked rows
        // must survive.
        Sql(db, QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数,前区A,前区B,前区C,前区D,前区E,后区A,后区B,前区中,后区中) "
                               "VALUES (1,1,2900,1,2,3,4,5,6,7,2,1),(2,2,2900,8,9,10,11,12,1,2,NULL,NULL)"));
        Sql(db, QStringLiteral("INSERT INTO 奖级 (期数,奖级,中奖注数,每注奖金) VALUES (2024085,1,2,10000000),"
                               "(2024085,2,133,100556)"));
        scratch.close();
    }
    const QString dir = scratch.dataDir();
    std::map<QString, int> before;
    // The 大乐透 store lives in its own file, chengqiong-dlt.db, in the same folder as 双色球's.
    ASSERT_EQ(versionOfFile(dir + QStringLiteral("/chengqiong-dlt.db"), &before), 3);

    store::Store s(dir, DltGame());
    ASSERT_TRUE(s.open()) << s.errorString().toStdString();
    const QSqlDatabase db = s.main();
    EXPECT_EQ(store::SchemaVersion(db), 4);
    EXPECT_EQ(rowCounts(db), before);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 奖级")), 2);
    EXPECT_TRUE(columnsOf(db, QStringLiteral("奖级")).endsWith(QStringLiteral("追加每注奖金")));
    EXPECT_TRUE(columnsOf(db, QStringLiteral("奖级")).contains(QStringLiteral("追加注数")));
    EXPECT_TRUE(columnsOf(db, QStringLiteral("日志表")).endsWith(QStringLiteral("追加")));
    // Existing rows gain NULL in the new column rather than any filled-in value.
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE 追加 IS NULL")), 2);
    // Count returns the first value of its query, here 2·10 + 1 = 21, which shows that both hits
    // of row 1 were kept.
    EXPECT_EQ(Count(db, QStringLiteral("SELECT 前区中*10+后区中 FROM 日志表 WHERE ID=1")), 21);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 奖级 WHERE 追加注数 IS NULL AND 追加每注奖金 IS NULL")), 2);
    EXPECT_TRUE(s.notices().join(QString()).contains(QStringLiteral("从版本 3 升级到版本 4")));
    std::map<QString, int> backup;
    // The backup beside it, chengqiong-dlt.db.bak, keeps version 3 and the old row counts.
    EXPECT_EQ(versionOfFile(dir + QStringLiteral("/chengqiong-dlt.db.bak"), &backup), 3);
    EXPECT_EQ(backup, before);

    // 双色球's store in the same folder is not touched.
    s.close();
    // Opening the default game in the same folder after closing shows that the upgrade touched
    // only the 大乐透 file.
    store::Store ssq(dir);
    ASSERT_TRUE(ssq.open()) << ssq.errorString().toStdString();
    EXPECT_EQ(store::SchemaVersion(ssq.main()), 3);
    EXPECT_FALSE(columnsOf(ssq.main(), QStringLiteral("日志表")).contains(QStringLiteral("追加")));
}
