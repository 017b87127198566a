// SIGINT and SIGTERM stop the long commands cleanly: the program ends within
// two seconds with 130 or 143, and the store is as it was before the command
// or holds the command's work whole.
#include "TestSupport.h"
#include "TinyHttpServer.h"

#include "core/CombineSelected.h"
#include "history/SourceChain.h"
#include "log/LogGeneration.h"
#include "store/Schema.h"
#include "store/Store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <signal.h>

using namespace cq;
using namespace cq::test;

namespace {

constexpr int Period = 3000;
// C(20,6) = 38760 red sets times 16 blues gives 620160 rows.
constexpr int LargeLog = 38760 * 16; // reds 1..20, blues 1..16

// Bit n stands for number n and bit 0 stays unused, so reds up to 20 fit the 64-bit mask and blues
// up to 16 fit the 32-bit one.
NumberSelection Reds1To20AllBlues()
{
    NumberSelection s;
    for (int n = 1; n <= 20; ++n)
        s.reds |= std::uint64_t{1} << n;
    for (int b = 1; b <= 16; ++b)
        s.blues |= std::uint32_t{1} << b;
    return s;
}

// A data folder with a large log of the period, copied for each case.
class StopSignal : public testing::Test {
protected:
    // The large log is built once per suite through the library rather than the program, because
    // each case works on a copy of this folder.
    static void SetUpTestSuite()
    {
        source_ = new ScratchStore;
        store::Store& st = source_->open();
        ASSERT_TRUE(log::RunCombine(st, Period, Reds1To20AllBlues(), log::ExistingRows::Delete).ok);
        source_->close();
    }
    static void TearDownTestSuite()
    {
        delete source_;
        source_ = nullptr;
    }

    // A copy of the folder with the large log.
    QString freshFolder()
    {
        // copies_ numbers the folders, so each case gets a new one inside this test's temporary
        // folder.
        const QString to = tmp_.filePath(QStringLiteral("data%1").arg(++copies_));
        QDir().mkpath(to);
        for (const QFileInfo& f : QDir(source_->dataDir()).entryInfoList(QDir::Files))
            EXPECT_TRUE(QFile::copy(f.filePath(), to + QLatin1Char('/') + f.fileName()));
        return to;
    }
    // Opens its own Store for each query and closes it on return, so no store stays open between
    // checks.
    static int scalar(const QString& folder, const QString& sql)
    {
        store::Store st(folder);
        EXPECT_TRUE(st.open()) << st.errorString().toStdString();
        return Count(st.main(), sql);
    }

    struct Outcome {
        bool runningAtSignal = false;
        bool ended = false;
        int exitCode = -1;
        qint64 msToEnd = -1;
    };
    // The program has its store open: it is inside its command. Read from
    // its open files, so that looking never takes the folder's lock from it.
    static bool storeOpen(qint64 pid, const QString& folder)
    {
        // The canonical path is needed because the /proc entries are symbolic links to canonical
        // targets, so an unresolved path would never match.
        const QString store = QFileInfo(QDir(folder).filePath(store::MainStoreFile)).canonicalFilePath();
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
        for (const QFileInfo& fd : fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            if (fd.symLinkTarget() == store)
                return true;
        return false;
    }

    // Starts the program, waits until it is at work (its store open, and
    // ready), sends the signal and waits at most two seconds for its end.
    Outcome interrupt(const QString& folder, const QStringList& args, int signal, const std::function<bool()>& ready)
    {
        QProcess p;
        // The program's standard error is passed through to the test's own, so its messages show
        // beside the test's.
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(CQ_CLI_PATH), QStringList{QStringLiteral("--data-dir"), folder} + args);
        EXPECT_TRUE(p.waitForStarted());
        // Polls for up to 10 s; if the program ends before showing its store open and ready,
        // runningAtSignal becomes false and its exit code is not checked.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return p.state() != QProcess::Running || (storeOpen(p.processId(), folder) && (!ready || ready())); },
            10'000))
            << "the command never showed that it was at work";
        Outcome o;
        o.runningAtSignal = p.state() == QProcess::Running;
        QElapsedTimer sinceSignal;
        sinceSignal.start();
        // A process that has ended has no id: kill(0, …) would signal this
        // test's whole process group, ctest and the tests beside it included.
        if (const auto pid = static_cast<pid_t>(p.processId()); pid > 0)
            ::kill(pid, signal);
        // The two seconds the file's rules allow between signal and end.
        o.ended = p.waitForFinished(2000);
        o.msToEnd = sinceSignal.elapsed();
        // A program still running is killed so it cannot outlive the test; its exitCode stays -1.
        if (!o.ended) {
            p.kill();
            p.waitForFinished();
            return o;
        }
        // A program ended by the signal itself is not a NormalExit and is reported as -1, which
        // fails the exit-code check.
        o.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return o;
    }

    QTemporaryDir tmp_;
    int copies_ = 0;
    // Shared by every test of the suite; built in SetUpTestSuite and deleted in TearDownTestSuite.
    static ScratchStore* source_;
};
ScratchStore* StopSignal::source_ = nullptr;

TEST_F(StopSignal, EveryLongCommandEndsInTimeWithTheStoreBeforeOrWhole)
{
    TinyHttpServer silent;
    // The update case points its sources at this server, and its ready check waits until a request
    // has reached it, so the signal comes during the download.
    silent.serve({}, TinyHttpServer::Mode::Silent);
    const QString exported = tmp_.filePath(QStringLiteral("out.txt"));
    const QString marked =
        QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE 缩水标记 IS NOT NULL AND 总期数=%1").arg(Period);
    const QString scored =
        QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE 红球中 IS NOT NULL AND 总期数=%1").arg(Period);
    const struct {
        const char* name;
        QStringList args;
        std::function<void(const QString& folder)> prepare;
        // The store (or file) after the signal: as before, or the work whole.
        std::function<bool(const QString& folder)> beforeOrWhole;
        // Beyond holding the folder, what shows the command at work.
        std::function<bool()> ready = {};
    } cases[] = {
        {"update",
         {QStringLiteral("update")},
         [&](const QString& folder) {
             store::Store st(folder);
             ASSERT_TRUE(st.open());
             history::SetSources(st.main(), {silent.url().toString()});
         },
         [](const QString& folder) {
             // update must leave the 3493 complete draws as they were.
             return scalar(folder, QStringLiteral("SELECT COUNT(*) FROM 历史记录 WHERE 已完成='Y'")) == 3493;
         },
         [&] { return silent.requests() > 0; }},
        {"generate",
         {QStringLiteral("generate"), QStringLiteral("--period"), QString::number(Period + 1), QStringLiteral("--reds"),
          QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20"), QStringLiteral("--blues"),
          QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16")},
         {},
         [](const QString& folder) {
             const int rows =
                 scalar(folder, QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE 总期数=%1").arg(Period + 1));
             return rows == 0 || rows == LargeLog;
         }},
        {"shrink",
         {QStringLiteral("shrink"), QStringLiteral("--period"), QString::number(Period), QStringLiteral("--level"),
          QStringLiteral("4"), QStringLiteral("--delete")},
         {},
         [&](const QString& folder) {
             const int rows = scalar(folder, QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE 总期数=%1").arg(Period));
             // shrink --delete either left the period untouched, with every row and none marked,
             // or left fewer rows, each one marked.
             return (rows == LargeLog && scalar(folder, marked) == 0) ||
                    (rows < LargeLog && scalar(folder, marked) == rows);
         }},
        {"shrink --least",
         {QStringLiteral("shrink"), QStringLiteral("--period"), QString::number(Period), QStringLiteral("--level"),
          QStringLiteral("4"), QStringLiteral("--least")},
         {},
         [&](const QString& folder) {
             const int n = scalar(folder, marked);
             // --least marks no row or all of them.
             return n == 0 || n == LargeLog;
         }},
        {"check",
         {QStringLiteral("check"), QStringLiteral("--period"), QString::number(Period)},
         {},
         [&](const QString& folder) {
             const int n = scalar(folder, scored);
             return n == 0 || n == LargeLog;
         }},
        {"export",
         {QStringLiteral("export"), QStringLiteral("--period"), QString::number(Period), QStringLiteral("--out"),
          exported},
         [&](const QString&) { QFile::remove(exported); },
         [&](const QString&) {
             QFile f(exported);
             // The file is either absent or whole, with LargeLog + 1 newlines, one more than there
             // are rows.
             return !f.exists() || (f.open(QIODevice::ReadOnly) && f.readAll().count('\n') == LargeLog + 1);
         }},
        {"backtest",
         {QStringLiteral("backtest"), QStringLiteral("--last"), QStringLiteral("3000")},
         {},
         [](const QString& folder) {
             // backtest must leave the log's row count as it was.
             return scalar(folder, QStringLiteral("SELECT COUNT(*) FROM 日志表")) == LargeLog;
         }},
    };
    int interrupted = 0;
    for (const auto& c : cases) {
        for (const int signal : {SIGINT, SIGTERM}) {
            // Each case runs twice, once per signal, each time on a fresh copy of the folder.
            SCOPED_TRACE(std::string(c.name) + (signal == SIGINT ? " SIGINT" : " SIGTERM"));
            const QString folder = freshFolder();
            if (c.prepare)
                c.prepare(folder);
            const Outcome o = interrupt(folder, c.args, signal, c.ready);
            EXPECT_TRUE(o.ended) << "still running 2 s after the signal";
            if (o.runningAtSignal) {
                ++interrupted;
                // 128 plus the signal number: 130 for SIGINT (2) and 143 for SIGTERM (15).
                EXPECT_EQ(o.exitCode, 128 + signal);
            }
            EXPECT_LT(o.msToEnd, 2000);
            EXPECT_TRUE(c.beforeOrWhole(folder));
        }
    }
    // Seven cases with two signals each make 14 runs, and at least 10 of them must have been at
    // work when the signal came.
    EXPECT_GE(interrupted, 10) << "most commands were still at work when the signal came";
}

} // namespace
