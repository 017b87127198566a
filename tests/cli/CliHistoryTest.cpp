/*
 * Drives the command-line program through RunCli across its history commands: showing the next
 * period and stored rows, keeping both games apart on one folder, importing from files, refusing
 * bad arguments and addresses, and updating from mirrors and sources. Each test works on its own
 * scratch store or temporary folder. Some open the store directly between runs to delete draws or
 * add a refusing trigger, and close it before the next command runs. Exit status 0 means success,
 * 1 a failure with a reason on stderr, and 2 a usage error. Tests that need HTTP serve from
 * TinyHttpServer on this thread while the command runs on a pool thread.
 */
#include "CliRunner.h"
#include "TestSupport.h"
#include "TinyHttpServer.h"

#include "store/Sql.h"
#include "store/Store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>

using namespace cq::test;

TEST(CliHistory, NewFolderCurrentAndHistoryRows)
{
    QTemporaryDir tmp;
    // The folder does not exist yet, so current must create it and fill it from the shipped
    // history.
    const QString dir = tmp.path() + QStringLiteral("/fresh");
    const CliRun current = RunCli({QStringLiteral("--porcelain"), QStringLiteral("--data-dir"), dir, QStringLiteral("current")});
    EXPECT_EQ(current.exitCode, 0) << current.err.toStdString();
    // current prints one past the last stored 总期数: the rows below end at 3493, so it prints 3494.
    EXPECT_EQ(current.out, QStringLiteral("3494\n"));

    // Here --data-dir comes before --porcelain, so the global options are taken in either order.
    const CliRun rows = RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("--porcelain"), QStringLiteral("history"),
                                QStringLiteral("--from"), QStringLiteral("3492")});
    EXPECT_EQ(rows.exitCode, 0);
    EXPECT_EQ(rows.out, QStringLiteral("3492 2026095 4 6 14 21 22 33 16 100 29 2 1 1 5 13 Y\n"
                                       "3493 2026096 1 4 16 22 26 31 4 100 30 2 2 1 3 7 Y\n"));
}

// Both games on one folder: each its own history, 双色球's output as it was.
TEST(CliHistory, EachGameOnTheSameFolder)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QStringLiteral("/fresh");
    // Every call names its game on the same folder, so the two games must keep separate histories
    // there.
    const auto run = [&](const QString& game, QStringList args) {
        return RunCli(QStringList{QStringLiteral("--porcelain"), QStringLiteral("--data-dir"), dir,
                                  QStringLiteral("--game"), game} + args);
    };
    const CliRun dlt = run(QStringLiteral("dlt"), {QStringLiteral("current")});
    EXPECT_EQ(dlt.exitCode, 0) << dlt.err.toStdString();
    // 2914 is one past 大乐透's last row, 2913, while 双色球 on the same folder still reports 3494.
    EXPECT_EQ(dlt.out, QStringLiteral("2914\n"));
    EXPECT_EQ(run(QStringLiteral("ssq"), {QStringLiteral("current")}).out, QStringLiteral("3494\n"));

    // 总期数 期数 F1 … F5 B1 B2 码和 码距 奇数 直落号码 数字斜线 温参I 温参II 已完成, the
    // parameters measured on the fronts only (2007011 repeats 29 and 34 of 2007010).
    const CliRun rows = run(QStringLiteral("dlt"), {QStringLiteral("history")});
    EXPECT_EQ(rows.exitCode, 0);
    const QStringList lines = rows.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // There are 2913 rows, one per stored draw, which is current's 2914 minus one.
    ASSERT_EQ(lines.size(), 2913);
    EXPECT_EQ(lines.front(), QStringLiteral("1 2007001 22 24 29 31 35 4 11 141 13 3 0 0 0 0 Y"));
    EXPECT_EQ(lines[10], QStringLiteral("11 2007011 29 32 33 34 35 9 10 163 6 3 2 2 4 9 Y"));
    EXPECT_EQ(lines.back(), QStringLiteral("2913 2026095 4 6 8 10 14 4 5 42 10 0 1 3 5 10 Y"));

    // Its own list of sources, and its own list again after a reset.
    for (const QStringList& args : {QStringList{QStringLiteral("sources")},
                                    QStringList{QStringLiteral("sources"), QStringLiteral("reset")}}) {
        const CliRun sources = run(QStringLiteral("dlt"), args);
        EXPECT_EQ(sources.exitCode, 0) << sources.err.toStdString();
        EXPECT_TRUE(sources.out.startsWith(QStringLiteral("1 https://data.17500.cn/dlt_asc.txt\n"))) << sources.out.toStdString();
        EXPECT_FALSE(sources.out.contains(QStringLiteral("ssq"))) << sources.out.toStdString();
    }

    // An unknown game is a usage error, so the command exits with 2 and names the option.
    const CliRun bad = run(QStringLiteral("kl8"), {QStringLiteral("current")});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("--game"))) << bad.err.toStdString();
}

// 大乐透's history continues from its own sources: with its last five draws
// gone, the real daily CSV answer brings them back with the same parameters
// and their dates.
TEST(CliHistory, DltImportContinuesItsOwnHistory)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QStringLiteral("/fresh");
    const auto run = [&](QStringList args) {
        return RunCli(QStringList{QStringLiteral("--porcelain"), QStringLiteral("--data-dir"), dir,
                                  QStringLiteral("--game"), QStringLiteral("dlt")} + args);
    };
    // From 2900 the shipped history runs to 2913, fourteen lines. This text is the reference the
    // import must reproduce.
    const QString shipped = run({QStringLiteral("history"), QStringLiteral("--from"), QStringLiteral("2900")}).out;
    ASSERT_EQ(shipped.count(QLatin1Char('\n')), 14);
    {
        // The Store is opened directly and closes when the block ends, before the command runs
        // again.
        cq::store::Store s(dir, cq::DltGame());
        ASSERT_TRUE(s.open());
        // Both deletes remove the last five draws, 总期数 2909 through 2913, the last being 2026095,
        // so current falls to 2909.
        cq::store::Exec(s.main(), QStringLiteral("DELETE FROM 开奖信息 WHERE 期数>2026090"));
        cq::store::Exec(s.main(), QStringLiteral("DELETE FROM 历史记录 WHERE 总期数>2908"));
    }
    EXPECT_EQ(run({QStringLiteral("current")}).out, QStringLiteral("2909\n"));

    const CliRun imported = run({QStringLiteral("import"),
                                 QStringLiteral(CQ_TEST_DATA_DIR "/sources/dlt/daily-mirror-dlt_history.csv")});
    EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    // The import counts five new draws, and the history from 2900 then matches the shipped text
    // line for line, parameters included.
    EXPECT_EQ(imported.out, QStringLiteral("5\n"));
    EXPECT_EQ(run({QStringLiteral("history"), QStringLiteral("--from"), QStringLiteral("2900")}).out, shipped);
    cq::store::Store s(dir, cq::DltGame());
    ASSERT_TRUE(s.open());
    // The date comes from the CSV and is stored in year-month-day form.
    EXPECT_EQ(cq::store::Scalar(s.main(), QStringLiteral("SELECT 开奖日期 FROM 开奖信息 WHERE 期数=2026095")).toString(),
              QStringLiteral("2026-08-22"));
}

TEST(CliHistory, BadArgumentsPrintUsageAndExitTwo)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    // Each case is malformed: no arguments, a missing option value, an unknown command, a surplus
    // argument, import with no source, an unsupported scheme, a non-numeric --from, and mirrors
    // given an unsupported scheme. Every one must exit with 2 and print the usage text.
    const QStringList cases[] = {
        {},
        {QStringLiteral("--data-dir")},
        {QStringLiteral("--data-dir"), dir, QStringLiteral("nonsense")},
        {QStringLiteral("--data-dir"), dir, QStringLiteral("current"), QStringLiteral("extra")},
        {QStringLiteral("--data-dir"), dir, QStringLiteral("import")},
        {QStringLiteral("--data-dir"), dir, QStringLiteral("import"), QStringLiteral("ftp://x/y")},
        {QStringLiteral("--data-dir"), dir, QStringLiteral("history"), QStringLiteral("--from"), QStringLiteral("x")},
        {QStringLiteral("--data-dir"), dir, QStringLiteral("mirrors"), QStringLiteral("gopher://x/")},
    };
    for (const QStringList& args : cases) {
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage:"))) << args.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(CliHistory, ImportReportsCountOrOneLineReason)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("SSQhistory.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The shipped history is written to a file so that import reads it as a local source.
    f.write(ShippedHistoryText());
    f.close();
    // Removing the draws after 2026086 leaves ten to import, 2026087 through 2026096.
    Sql(scratch.open().main(), QStringLiteral("DELETE FROM 历史记录 WHERE 期数>2026086"));
    scratch.close();

    const CliRun ok = RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("--porcelain"), QStringLiteral("import"), file});
    EXPECT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    // In porcelain mode the output is only the count.
    EXPECT_EQ(ok.out, QStringLiteral("10\n"));

    // A stored draw the file tells otherwise: nothing stored, the conflict named, exit status 1.
    QByteArray changed = ShippedHistoryText();
    // Finds the line for 2026090 and replaces its numbers up to the newline, so the file now
    // disagrees with the draw stored by the first import.
    const qsizetype at = changed.indexOf("2026090 ");
    changed.replace(at, changed.indexOf('\n', at) - at, "2026090 01 02 03 04 05 06 07");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(changed);
    f.close();
    const CliRun conflict = RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("import"), file});
    EXPECT_EQ(conflict.exitCode, 1);
    EXPECT_TRUE(conflict.err.contains(QStringLiteral("冲突 期号 2026090：已存 "))) << conflict.err.toStdString();
    // The source's last number is set apart after a plus sign, separate from the six before it.
    EXPECT_TRUE(conflict.err.contains(QStringLiteral("来源 01 02 03 04 05 06+07"))) << conflict.err.toStdString();
    const CliRun rows = RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("--porcelain"), QStringLiteral("history"),
                                QStringLiteral("--from"), QStringLiteral("3487")});
    // Row 3487 still holds the stored numbers, so the conflicting file changed nothing.
    EXPECT_TRUE(rows.out.startsWith(QStringLiteral("3487 2026090 2 4 15 23 25 27 3 "))) << rows.out.toStdString();

    // A missing file is a failure, not a usage error: exit 1, one error line, and nothing on
    // stdout.
    const CliRun missing = RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("import"),
                                   tmp.filePath(QStringLiteral("absent.txt"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(missing.out.isEmpty());
}

TEST(CliHistory, AnInvalidAddressIsRefusedNotReadAsAFile)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    // Both strings are meant as addresses but are not valid ones. Each must be refused as an
    // address with exit 2, not opened as a file path.
    for (const char* source : {"http://exa mple.cn/x.txt", "https://a.example/%E2%80%AEtxt.exe"}) {
        const CliRun run =
            RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("import"), QString::fromUtf8(source)});
        EXPECT_EQ(run.exitCode, 2) << source;
        EXPECT_TRUE(run.err.contains(QStringLiteral("地址"))) << source << ": " << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral("无法打开"))) << source << ": " << run.err.toStdString();
    }
}

TEST(CliHistory, ManyBadRecordsAreCountedNotListed)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("answer.json"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The answer holds one 0 and then 5000 more, 5001 entries, none of them a valid record.
    f.write(R"({"state":0,"result":[0)");
    for (int i = 0; i < 5000; ++i)
        f.write(",0");
    f.write("]}");
    f.close();
    const CliRun run = RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("import"), file});
    // The report is capped at 25 lines. With 4981 counted as the rest, 5001 minus 4981 leaves 20
    // records reported one by one.
    EXPECT_LE(run.err.count(QLatin1Char('\n')), 25) << run.err.left(400).toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("另有 4981 条无效记录"))) << run.err.right(400).toStdString();
}

TEST(CliHistory, ADistributionTableThatCannotFollowIsToldAndRebuiltLater)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    // Counts the completed distribution rows in the second store, then closes it so the next
    // command can open the folder.
    const auto distributionRows = [&] {
        cq::store::Store& s = scratch.open();
        const int rows = Count(s.second(), QStringLiteral("SELECT COUNT(*) FROM 号码分布 WHERE 已完成='Y'"));
        scratch.close();
        return rows;
    };
    ASSERT_EQ(RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("current")}).exitCode, 0); // the table built
    {
        cq::store::Store& s = scratch.open();
        // History after 3490 and its completed distribution rows are removed, so the import brings
        // three draws back and the table must grow to follow them.
        Sql(s.main(), QStringLiteral("DELETE FROM 历史记录 WHERE 总期数>3490"));
        Sql(s.second(), QStringLiteral("DELETE FROM 号码分布 WHERE 已完成='Y' AND ID>3490"));
        // The table refuses every new row, as a full disk would.
        Sql(s.second(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON 号码分布 "
                                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        scratch.close();
    }
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("SSQhistory.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ShippedHistoryText());
    f.close();
    // The import itself succeeds with exit 0. Only the distribution table fails, and that is
    // reported as a warning.
    const CliRun import = RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("import"), file});
    EXPECT_EQ(import.exitCode, 0) << import.err.toStdString();
    EXPECT_TRUE(import.err.contains(QStringLiteral("号码分布表没有按新的开奖历史重建（磁盘已满")))
        << import.err.toStdString();
    // The count stays at 3490 because the refused rows were not added.
    EXPECT_EQ(distributionRows(), 3490);

    {
        cq::store::Store& s = scratch.open();
        Sql(s.second(), QStringLiteral("DROP TRIGGER refuse"));
        scratch.close();
    }
    // With the trigger gone, an ordinary command rebuilds the table to 3493 rows and no longer
    // warns.
    const CliRun later = RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("current")});
    EXPECT_EQ(later.exitCode, 0) << later.err.toStdString();
    EXPECT_FALSE(later.err.contains(QStringLiteral("号码分布表"))) << later.err.toStdString();
    EXPECT_EQ(distributionRows(), 3493);
}

TEST(CliHistory, MirrorsAreShownSetAndUsedByUpdate)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    // The program runs on a worker thread so that this thread can serve its requests.
    TinyHttpServer server;
    server.serve(ShippedHistoryText());
    // good serves the shipped history. bad is another address, and the update must report it as
    // failed.
    const QString good = server.url().toString();
    const QString bad = QStringLiteral("http://127.0.0.1:9/none.txt");
    // Deleting the draws after 2026086 leaves ten for the update to fetch.
    Sql(scratch.open().main(), QStringLiteral("DELETE FROM 历史记录 WHERE 期数>2026086"));
    scratch.close();

    // Setting mirrors echoes them back one per line, in the order given.
    const CliRun set = RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("--porcelain"), QStringLiteral("mirrors"), bad, good});
    EXPECT_EQ(set.exitCode, 0);
    EXPECT_EQ(set.out, bad + QLatin1Char('\n') + good + QLatin1Char('\n'));

    // The public sources are left out here: a test never reaches the network.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("sources"), QStringLiteral("remove"),
                          QStringLiteral("1")})
                      .exitCode,
                  0);
    // The lambda captures dir by reference. That holds because this function waits for the result
    // before it returns.
    auto pending = QtConcurrent::run([&] { return RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("--porcelain"), QStringLiteral("update")}); });
    while (!pending.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const CliRun update = pending.result();
    EXPECT_EQ(update.exitCode, 0) << update.err.toStdString();
    // The count as scripts always read it, then every source asked, in order, with what it gave.
    const QStringList lines = update.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << update.out.toStdString();
    // The first line is only the total of new draws.
    EXPECT_EQ(lines[0], QStringLiteral("10"));
    // Sources are reported in the order they were tried: the failing one first with its reason
    // after 失败, then the good one with its count and range.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1 ") + bad + QStringLiteral(" 失败："))) << update.out.toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("2 ") + good + QStringLiteral(" 新增 10 期（2026087–2026096）"));
}

TEST(CliHistory, UpdateKeepsToItsOverallTimeLimit)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    TinyHttpServer silent;
    silent.serve({}, TinyHttpServer::Mode::Silent);
    const QString address = silent.url().toString();
    // A reset followed by four removals from the front empties the list. The message below
    // counting 3 sources confirms that only the three added addresses remain.
    ASSERT_EQ(RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("sources"), QStringLiteral("reset")}).exitCode, 0);
    for (int i = 0; i < 4; ++i)
        RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("sources"), QStringLiteral("remove"), QStringLiteral("1")});
    // Three silent sources share one budget of two seconds: the first takes it all, the rest are never asked.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("sources"), QStringLiteral("add"),
                          address + QStringLiteral("?n=%1").arg(i)})
                      .exitCode,
                  0);
    // The three addresses differ only in their query, n=0 to 2, and the timeout of 2 is the whole
    // budget shared by all of them.
    auto pending = QtConcurrent::run([&] {
        return RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("update"), QStringLiteral("--timeout"),
                       QStringLiteral("2")});
    });
    while (!pending.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const CliRun update = pending.result();
    // Running out of time with no source answering is a failure, exit 1.
    EXPECT_EQ(update.exitCode, 1);
    // A single request shows that the other two sources were skipped once the budget was spent.
    EXPECT_EQ(silent.requests(), 1) << update.out.toStdString();
    EXPECT_TRUE(update.err.startsWith(QStringLiteral("时间已到：共 3 个数据来源，只问了 1 个，都没有成功")))
        << update.err.toStdString();
}

TEST(CliHistory, UpdateChecksTheLogOfTheDrawsThatCameIn)
{
    // Runs the whole scenario twice on fresh folders, once checking and once with --no-check.
    for (const bool check : {true, false}) {
        SCOPED_TRACE(check ? "checked" : "--no-check");
        ScratchStore scratch;
        const QString dir = scratch.dataDir();
        QTemporaryDir tmp;
        QFile f(tmp.filePath(QStringLiteral("SSQhistory.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ShippedHistoryText());
        f.close();
        Sql(scratch.open().main(), QStringLiteral("DELETE FROM 历史记录 WHERE 期数>2026086"));
        scratch.close();
        const auto cli = [&](QStringList args) { return RunCli(QStringList{QStringLiteral("--data-dir"), dir} + args); };
        // Reset, the four removals and the add leave the local file as the only source, given as a
        // file URL.
        ASSERT_EQ(cli({QStringLiteral("sources"), QStringLiteral("reset")}).exitCode, 0);
        for (int i = 0; i < 4; ++i)
            cli({QStringLiteral("sources"), QStringLiteral("remove"), QStringLiteral("1")});
        ASSERT_EQ(cli({QStringLiteral("sources"), QStringLiteral("add"), QUrl::fromLocalFile(f.fileName()).toString()})
                      .exitCode,
                  0);
        // 2026096 (总期数 3493) drew 01 04 16 22 26 31 + 04: a ticket of five reds and the blue wins 三等奖.
        ASSERT_EQ(cli({QStringLiteral("generate"), QStringLiteral("--period"), QStringLiteral("3493"),
                       QStringLiteral("--reds"), QStringLiteral("1,4,16,22,26,33"), QStringLiteral("--blues"),
                       QStringLiteral("4")})
                      .exitCode,
                  0);
        QStringList args{QStringLiteral("update")};
        if (!check)
            args << QStringLiteral("--no-check");
        const CliRun update = cli(args);
        EXPECT_EQ(update.exitCode, 0) << update.err.toStdString();
        // Only the checked run reports the arrived period, with its one logged ticket and the
        // prize.
        EXPECT_EQ(update.out.contains(QStringLiteral("第 3493 期开奖已到，核对日志 1 注：中奖 三等奖 1 注；")), check)
            << update.out.toStdString();
        const CliRun log = cli({QStringLiteral("--porcelain"), QStringLiteral("log"), QStringLiteral("--period"),
                                QStringLiteral("3493")});
        // The ticket's reds 1 4 16 22 26 33 share five with the draw's 01 04 16 22 26 31, and its
        // blue 4 matches, hence " 5 1". The unchecked run leaves the log without that result.
        EXPECT_TRUE(log.out.contains(QStringLiteral(" 5 1")) == check) << log.out.toStdString();
    }
}
