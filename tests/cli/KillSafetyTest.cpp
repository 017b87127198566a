#include "CliRunner.h"
#include "TestSupport.h"

#include "store/Store.h"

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
    QThread::usleep(std::uniform_int_distribution<int>(0, maxDelayMs * 1000)(rng));
    const bool running = p.state() == QProcess::Running;
    p.kill();
    p.waitForFinished();
    return running;
}

int completeDraws(const QString& dataDir, QString* error = nullptr)
{
    store::Store s(dataDir);
    if (!s.open()) {
        if (error)
            *error = s.errorString();
        return -1;
    }
    return Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录 WHERE 已完成='Y'"));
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
    for (int round = 0; round < 12; ++round) {
        ScratchStore scratch;
        {
            store::Store& s = scratch.open();
            Sql(s.main(), QStringLiteral("DELETE FROM 历史记录 WHERE 期数>=2025001")); // 247 draws to import
            scratch.close();
        }
        killedWhileRunning += runAndKill({QStringLiteral("--data-dir"), scratch.dataDir(), QStringLiteral("import"), text},
                                         400, rng);
        QString error;
        const int draws = completeDraws(scratch.dataDir(), &error);
        EXPECT_TRUE(draws == 3493 - 247 || draws == 3493) << "round " << round << ": " << draws << " "
                                                          << error.toStdString();
    }
    EXPECT_GT(killedWhileRunning, 0) << "no round was killed in the middle";
}

TEST(KillSafety, StartKilledDuringCompactionLeavesACompleteStore)
{
    std::mt19937 rng(7);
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
