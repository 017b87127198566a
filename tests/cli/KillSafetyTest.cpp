/*
 * Kills the command-line program at random moments during an import, during a plain start, and
 * during generate, shrink and check, then opens the store in the test process to see what
 * survived. Each round calls runAndKill, then completeDraws or rowsAndSet, which open a Store,
 * count rows, let it close, and then require that no write-ahead log or log index file remains in
 * the folder. The accepted outcomes are always the state before the command or the command's work
 * whole, never a part. Fixed seeds make the sequence of pauses the same on every run.
 */
#include "CliRunner.h"
#include "TestSupport.h"

#include "store/Store.h"
#include "store/StoreHealth.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <random>

using namespace cq;
using namespace cq::test;

namespace {
// Starts the program and kills it after a random pause; returns whether it was
// still running when killed.
bool runAndKill(const QStringList& args, int maxDelayMs, std::mt19937& rng)
{
    QProcess p;
    p.start(QStringLiteral(CQ_CLI_PATH), args);
    p.waitForStarted();
    // The pause is drawn in microseconds from 0 to maxDelayMs × 1000, so 400 ms allows pauses of
    // up to 400000 µs.
    QThread::usleep(std::uniform_int_distribution<int>(0, maxDelayMs * 1000)(rng));
    // The state is read before the kill, so a program that already ended counts as a round but not
    // as an interrupted one.
    const bool running = p.state() == QProcess::Running;
    p.kill();
    p.waitForFinished();
    return running;
}

// The logs a killed program left beside the stores.
QStringList leftLogs(const QString& dataDir)
{
    return QDir(dataDir).entryList({QStringLiteral("*") + store::WriteAheadLogSuffix,
                                    QStringLiteral("*") + store::LogIndexSuffix},
                                   QDir::Files);
}

// What a start reads after the kill; the start's clean end folds every log
// the kill left into its store.
int completeDraws(const QString& dataDir, QString* error = nullptr)
{
    // -1 is returned when the store cannot be opened, which no caller accepts as a count.
    int draws = -1;
    {
        store::Store s(dataDir);
        if (!s.open()) {
            if (error)
                *error = s.errorString();
            return -1;
        }
        draws = Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录 WHERE 已完成='Y'"));
    }
    // Placed after the block so the Store has already been destroyed and its clean end has run
    // before the folder is listed.
    EXPECT_EQ(leftLogs(dataDir), QStringList()) << "a clean end leaves the stores whole";
    return draws;
}
} // namespace

TEST(KillSafety, ImportKilledAnywhereLeavesTheBeforeOrAfterState)
{
    std::mt19937 rng(20261213);
    QTemporaryDir tmp;
    const QString text = tmp.filePath(QStringLiteral("SSQhistory.txt"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ShippedHistoryText());
    f.close();
    int killedWhileRunning = 0;
    // Each round uses a fresh scratch store, so one round's kill cannot affect the next.
    for (int round = 0; round < 12; ++round) {
        ScratchStore scratch;
        {
            store::Store& s = scratch.open();
            Sql(s.main(), QStringLiteral("DELETE FROM 历史记录 WHERE 期数>=2025001")); // 247 draws to import
            scratch.close();
        }
        // The bool adds 1 only for rounds killed while the import was still running.
        killedWhileRunning += runAndKill({QStringLiteral("--data-dir"), scratch.dataDir(), QStringLiteral("import"), text},
                                         400, rng);
        QString error;
        const int draws = completeDraws(scratch.dataDir(), &error);
        // 3493 - 247 = 3246 draws means the import left nothing, 3493 means it finished; any other
        // count is a partial import.
        EXPECT_TRUE(draws == 3493 - 247 || draws == 3493) << "round " << round << ": " << draws << " "
                                                          << error.toStdString();
    }
    // Without at least one mid-run kill the rounds prove nothing about interruption.
    EXPECT_GT(killedWhileRunning, 0) << "no round was killed in the middle";
}

TEST(KillSafety, StartKilledDuringCompactionLeavesACompleteStore)
{
    std::mt19937 rng(7);
    // One store serves all 12 rounds, so each start meets whatever the previous kill and reopen
    // left behind.
    ScratchStore scratch;
    int killedWhileRunning = 0;
    for (int round = 0; round < 12; ++round) {
        killedWhileRunning += runAndKill({QStringLiteral("--data-dir"), scratch.dataDir(), QStringLiteral("current")},
                                         150, rng);
        QString error;
        EXPECT_EQ(completeDraws(scratch.dataDir(), &error), 3493) << "round " << round << " " << error.toStdString();
    }
    EXPECT_GT(killedWhileRunning, 0);
}

namespace {
const QString bigReds = QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
const QString allBlues = QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files)) {
        // Files ending in .lock are not copied, so each copy carries no lock file from the base
        // folder.
        if (!name.endsWith(QLatin1String(".lock")))
            QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
    }
}

// Counts over the log rows of period 3000: all, and those with the column set.
std::pair<int, int> rowsAndSet(const QString& dataDir, const QString& column)
{
    // Stays {-1, -1} when the store cannot be opened, which matches no expected count.
    std::pair<int, int> counts{-1, -1};
    {
        store::Store s(dataDir);
        if (!s.open())
            return counts;
        // The column name from the step is pasted into the SQL, so it must be a real column of
        // 日志表.
        counts = {Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE 总期数=3000")),
                  Count(s.main(),
                        QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE 总期数=3000 AND %1 IS NOT NULL").arg(column))};
    }
    EXPECT_EQ(leftLogs(dataDir), QStringList()) << "a clean end leaves the stores whole";
    return counts;
}
} // namespace

TEST(KillSafety, GenerateShrinkAndCheckKilledLeaveAConsistentPeriod)
{
    std::mt19937 rng(31);
    ScratchStore base;
    const QString dir = base.dataDir();
    // C(16,6) = 8008 red sets times 16 blues gives 128128 rows.
    const int total = 8008 * 16; // C(16,6) × 16
    const CliRun made = RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("generate"), QStringLiteral("--period"),
                                QStringLiteral("3000"), QStringLiteral("--reds"), bigReds, QStringLiteral("--blues"), allBlues});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    QTemporaryDir tmp;

    struct Step {
        const char* what;
        QStringList args;
        QString column; // a column the command fills on every row
        // true only for generate: its copy has the log emptied first, so after a kill it may hold
        // 0 rows or all of them.
        bool startsEmpty;
    };
    const Step steps[] = {
        {"generate", {QStringLiteral("generate"), QStringLiteral("--period"), QStringLiteral("3000"), QStringLiteral("--reds"),
                      bigReds, QStringLiteral("--blues"), allBlues}, QStringLiteral("序号"), true},
        {"shrink", {QStringLiteral("shrink"), QStringLiteral("--period"), QStringLiteral("3000"), QStringLiteral("--level"),
                    QStringLiteral("5")}, QStringLiteral("缩水标记"), false},
        {"check", {QStringLiteral("check"), QStringLiteral("--period"), QStringLiteral("3000")}, QStringLiteral("红球中"), false},
    };
    for (const Step& step : steps) {
        int killedWhileRunning = 0;
        for (int round = 0; round < 6; ++round) {
            const QString data = tmp.filePath(QStringLiteral("%1-%2").arg(QLatin1String(step.what)).arg(round));
            // Each round works on its own copy of the fully generated base folder, named after the
            // step and round.
            copyFolder(dir, data);
            if (step.startsEmpty) {
                // The Store is destroyed at the end of this block, before the program is started
                // on the same folder.
                store::Store s(data);
                ASSERT_TRUE(s.open());
                Sql(s.main(), QStringLiteral("DELETE FROM 日志表"));
            }
            killedWhileRunning += runAndKill(QStringList{QStringLiteral("--data-dir"), data} + step.args, 600, rng);
            const auto [rows, set] = rowsAndSet(data, step.column);
            if (step.startsEmpty)
                EXPECT_TRUE(rows == 0 || rows == total) << step.what << " round " << round << ": " << rows;
            else
                EXPECT_EQ(rows, total) << step.what << " round " << round;
            // The step's column must be filled on no row or on every row; a partly filled period
            // fails.
            EXPECT_TRUE(set == 0 || set == rows) << step.what << " round " << round << ": " << set << " of " << rows;
        }
        // Each step separately must have had at least one round killed mid-run.
        EXPECT_GT(killedWhileRunning, 0) << step.what;
    }
}
