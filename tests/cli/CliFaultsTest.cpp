// Commands that must refuse, or leave everything as it was, when the user or
// the machine gets in their way.
#include "CliRunner.h"
#include "TestSupport.h"

#include "store/Schema.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

namespace {
CliRun cli(const QString& dir, QStringList args)
{
    return RunCli(QStringList{QStringLiteral("--data-dir"), dir} + args);
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(CliFaults, ExportNeverWritesIntoTheDataFolder)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    ASSERT_EQ(cli(dir, {QStringLiteral("current")}).exitCode, 0);
    QTemporaryDir outside;
    const QString link = outside.path() + QStringLiteral("/innocent.txt");
    ASSERT_TRUE(QFile::link(dir + QLatin1Char('/') + store::MainStoreFile, link));

    const QStringList targets{dir + QLatin1Char('/') + store::MainStoreFile,
                              dir + QLatin1Char('/') + store::StoreBackupFile,
                              dir + QLatin1Char('/') + store::DistributionFile,
                              dir + QStringLiteral("/../data/new-file.txt"), link};
    for (const QString& target : targets) {
        const QByteArray before = bytesOf(target);
        const CliRun run = cli(dir, {QStringLiteral("export"), QStringLiteral("--period"), QStringLiteral("3493"),
                                     QStringLiteral("--out"), target});
        EXPECT_EQ(run.exitCode, 1) << target.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("数据文件夹"))) << run.err.toStdString();
        EXPECT_EQ(bytesOf(target), before) << target.toStdString();
    }
    EXPECT_EQ(cli(dir, {QStringLiteral("history"), QStringLiteral("--from"), QStringLiteral("3493")}).exitCode, 0);
}

TEST(CliFaults, ExportClearsWorkFilesAKilledExportLeftBehind)
{
    ScratchStore scratch;
    QTemporaryDir outside;
    const QString target = outside.path() + QStringLiteral("/t.txt");
    const QString stale = outside.path() + QStringLiteral("/.t.txt.Ab12Cd");
    const QString foreign = outside.path() + QStringLiteral("/.t.txt.keep-me");
    for (const QString& f : {stale, foreign}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half an export");
    }
    ASSERT_EQ(cli(scratch.dataDir(), {QStringLiteral("export"), QStringLiteral("--period"), QStringLiteral("3493"),
                                      QStringLiteral("--out"), target})
                  .exitCode,
              0);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(foreign)) << "only our own pattern is removed";
}

TEST(CliFaults, AMarkLandsInBothStoresOrInNeither)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    ASSERT_EQ(cli(dir, {QStringLiteral("current")}).exitCode, 0); // builds the distribution rows
    {
        store::Store& s = scratch.open();
        Sql(s.second(), QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON 号码分布 "
                                       "BEGIN SELECT RAISE(ABORT, 'distribution store cannot be written'); END"));
        scratch.close();
    }
    const CliRun failed = cli(dir, {QStringLiteral("settings"), QStringLiteral("mark"), QStringLiteral("3"),
                                    QStringLiteral("√")});
    EXPECT_EQ(failed.exitCode, 1);
    {
        store::Store& s = scratch.open();
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 号码特性 WHERE \"Index\"=3 AND 选项='√'")), 0)
            << "the main store kept its mark";
        Sql(s.second(), QStringLiteral("DROP TRIGGER refuse"));
        scratch.close();
    }
    ASSERT_EQ(cli(dir, {QStringLiteral("settings"), QStringLiteral("mark"), QStringLiteral("3"), QStringLiteral("√")})
                  .exitCode,
              0);
    store::Store& s = scratch.open();
    EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 号码特性 WHERE \"Index\"=3 AND 选项='√'")), 1);
    EXPECT_EQ(Count(s.second(), QStringLiteral("SELECT COUNT(*) FROM 号码分布 WHERE 总期数='本期' AND N03='√'")), 1);
}
