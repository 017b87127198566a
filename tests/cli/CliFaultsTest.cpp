// Commands that must refuse, or leave everything as it was, when the user or
// the machine gets in their way.
#include "CliRunner.h"
#include "TestSupport.h"

#include "store/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace cq;
using namespace cq::test;

namespace {
// Puts --data-dir ahead of the given arguments, so every call in this file works on the one
// scratch folder.
CliRun cli(const QString& dir, QStringList args)
{
    return RunCli(QStringList{QStringLiteral("--data-dir"), dir} + args);
}

// Reads the whole file. A missing or unreadable file gives an empty array, so a before-and-after
// comparison also covers targets that did not exist and must still not exist afterwards.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Each target is a store file, a path into the data folder, or a link to the main store. The
// export must refuse every one of them with exit 1 and leave its bytes as they were.
TEST(CliFaults, ExportNeverWritesIntoTheDataFolder)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    // Running current first makes the store files exist, so the link and the byte comparisons have
    // something real to protect.
    ASSERT_EQ(cli(dir, {QStringLiteral("current")}).exitCode, 0);
    QTemporaryDir outside;
    const QString link = outside.path() + QStringLiteral("/innocent.txt");
    // The link sits outside the data folder but points at the main store, so judging the path text
    // alone would let it through.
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
        // For a target that did not exist, before is empty, so this also asserts that no file was
        // created there.
        EXPECT_EQ(bytesOf(target), before) << target.toStdString();
    }
    // The store still opens and answers after all the refused exports, so none of them damaged it.
    EXPECT_EQ(cli(dir, {QStringLiteral("history"), QStringLiteral("--from"), QStringLiteral("3493")}).exitCode, 0);
}

TEST(CliFaults, ExportClearsWorkFilesAKilledExportLeftBehind)
{
    ScratchStore scratch;
    QTemporaryDir outside;
    const QString target = outside.path() + QStringLiteral("/t.txt");
    // Only the first name has the shape of a work file left by a killed export of t.txt. The
    // second shares the prefix but not that shape, and must survive.
    const QString stale = outside.path() + QStringLiteral("/.t.txt.Ab12Cd");
    const QString foreign = outside.path() + QStringLiteral("/.t.txt.keep-me");
    for (const QString& f : {stale, foreign}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half an export");
    }
    // A successful export to t.txt is what clears the leftover work files beside it.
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
        // The trigger makes every update of 号码分布 in the second store fail, so the mark can be
        // written in the main store and then fail in the second one.
        Sql(s.second(), QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON 号码分布 "
                                       "BEGIN SELECT RAISE(ABORT, 'distribution store cannot be written'); END"));
        scratch.close();
    }
    const CliRun failed = cli(dir, {QStringLiteral("settings"), QStringLiteral("mark"), QStringLiteral("3"),
                                    QStringLiteral("√")});
    EXPECT_EQ(failed.exitCode, 1);
    {
        store::Store& s = scratch.open();
        // Zero rows means the main store's write was undone together with the failed one, not left
        // behind.
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 号码特性 WHERE \"Index\"=3 AND 选项='√'")), 0)
            << "the main store kept its mark";
        // Dropping the trigger lets the second store be written again, so the same mark can be
        // retried.
        Sql(s.second(), QStringLiteral("DROP TRIGGER refuse"));
        scratch.close();
    }
    ASSERT_EQ(cli(dir, {QStringLiteral("settings"), QStringLiteral("mark"), QStringLiteral("3"), QStringLiteral("√")})
                  .exitCode,
              0);
    store::Store& s = scratch.open();
    EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 号码特性 WHERE \"Index\"=3 AND 选项='√'")), 1);
    // Mark 3 shows up in column N03 of the 本期 row, so both stores now hold it.
    EXPECT_EQ(Count(s.second(), QStringLiteral("SELECT COUNT(*) FROM 号码分布 WHERE 总期数='本期' AND N03='√'")), 1);
}

// Another program holding a lock on a store file makes the file busy, not
// damaged: the command waits a while, says so in Chinese, and the file stays
// the very same file with the same bytes.
TEST(CliFaults, AStoreFileLockedByAnotherProgramIsBusyNotDamaged)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    ASSERT_EQ(cli(dir, {QStringLiteral("current")}).exitCode, 0);
    // Store paths contain Latin letters, so the path is removed from the message before this
    // pattern checks that the rest is Chinese only.
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));
    // Each store file is locked in turn, and each is checked against its own snapshot of the
    // folder listing, its bytes and its inode.
    for (const QString& file : {store::DistributionFile, store::MainStoreFile}) {
        const QString path = dir + QLatin1Char('/') + file;
        const QStringList filesBefore = QDir(dir).entryList(QDir::Files);
        const QByteArray bytesBefore = bytesOf(path);
        struct stat before {};
        // The inode is kept so that a replaced file with identical bytes would still be noticed.
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
        CliRun run;
        {
            // A named connection can be dropped by removeDatabase without touching Qt's default
            // connection. The inner block destroys the holder handle first, because a connection
            // that is still referenced stays in use.
            QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
            holder.setDatabaseName(path);
            ASSERT_TRUE(holder.open());
            QSqlQuery lock(holder);
            // With the write-ahead log a writer keeps no reader out: the other
            // program takes the file in its exclusive locking mode, which keeps
            // every other connection out.
            ASSERT_TRUE(lock.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")));
            ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN EXCLUSIVE"))) << lock.lastError().text().toStdString();
            // The command runs while the lock is held, and the lock is released only after the
            // command returns.
            run = cli(dir, {QStringLiteral("current")});
            lock.exec(QStringLiteral("ROLLBACK"));
            lock.finish();
            holder.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));

        EXPECT_EQ(run.exitCode, 1) << file.toStdString();
        EXPECT_TRUE(run.err.contains(file) && run.err.contains(QStringLiteral("另一个程序"))) << run.err.toStdString();
        // run.err is const, so it is copied before remove, which edits the string in place.
        EXPECT_FALSE(QString(run.err).remove(path).contains(latinWord)) << "Chinese only: " << run.err.toStdString();
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << file.toStdString();
        EXPECT_EQ(bytesOf(path), bytesBefore) << file.toStdString();
        EXPECT_EQ(QDir(dir).entryList(QDir::Files), filesBefore) << "nothing set aside or rebuilt";

        // Once the lock is gone the same command succeeds and reports no 损坏, so the earlier
        // failure left no sign of damage.
        const CliRun free = cli(dir, {QStringLiteral("current")});
        EXPECT_EQ(free.exitCode, 0) << free.err.toStdString();
        EXPECT_FALSE(free.err.contains(QStringLiteral("损坏"))) << free.err.toStdString();
    }
}

// The backtest's picture is written as an export is: whole or not at all, to
// an ordinary file outside the data folder.
TEST(CliFaults, PlotRefusesLinksSpecialFilesAndTheDataFolderAndReportsWriteFailures)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    ASSERT_EQ(cli(dir, {QStringLiteral("current")}).exitCode, 0);
    QTemporaryDir outside;
    const QString kept = outside.filePath(QStringLiteral("kept.svg"));
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an older picture");
    }
    const QString link = outside.filePath(QStringLiteral("link.svg"));
    ASSERT_TRUE(QFile::link(kept, link));
    const QString fifo = outside.filePath(QStringLiteral("fifo.svg"));
    // A writer that opened this FIFO would wait for a reader, so the command has to refuse it by
    // its kind, not by trying to write.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = outside.filePath(QStringLiteral("folder.svg"));
    ASSERT_TRUE(QDir().mkpath(folder));

    // Each target is paired with the phrase its one-line error must contain. The last one fails
    // only at the moment of writing, because its folder does not exist.
    const struct {
        QString target;
        QString says;
    } refused[] = {
        {link, QStringLiteral("符号链接")},
        {fifo, QStringLiteral("不是普通文件")},
        {folder, QStringLiteral("不是普通文件")},
        {dir + QStringLiteral("/balance.svg"), QStringLiteral("数据文件夹")},
        {outside.filePath(QStringLiteral("no-such-folder/balance.svg")), QStringLiteral("无法写入")},
    };
    for (const auto& r : refused) {
        const CliRun run = cli(dir, {QStringLiteral("backtest"), QStringLiteral("--last"), QStringLiteral("2"),
                                     QStringLiteral("--plot"), r.target});
        EXPECT_EQ(run.exitCode, 1) << r.target.toStdString();
        EXPECT_TRUE(run.err.contains(r.says)) << run.err.toStdString();
        // Exactly one newline means the reason is reported as a single line.
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
    }
    // The link is still a link and its target keeps its old bytes, so no refusal wrote through it
    // or replaced it.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(bytesOf(kept), QByteArray("an older picture"));
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/balance.svg")));

    // An ordinary file is replaced whole, and no work file stays beside it.
    const CliRun run = cli(dir, {QStringLiteral("backtest"), QStringLiteral("--last"), QStringLiteral("2"),
                                 QStringLiteral("--plot"), kept});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray svg = bytesOf(kept);
    // The picture must be complete, with a recognised start and a closing tag at the end.
    EXPECT_TRUE(svg.startsWith("<svg") || svg.startsWith("<?xml")) << svg.left(40).toStdString();
    EXPECT_TRUE(svg.trimmed().endsWith("</svg>"));
    // QDir::Hidden is needed because work file names start with a dot.
    EXPECT_EQ(QDir(outside.path()).entryList({QStringLiteral(".kept.svg.*")}, QDir::Files | QDir::Hidden).size(), 0);
}
