/*
 * Tests the command-line program end to end by running it as a child process against a fresh
 * scratch data directory per test and checking exit codes, standard output and standard error.
 * Exit code 2 with a "usage:" message marks malformed arguments, 1 marks a refused request and 0
 * success. The runs within one test share state only through that directory: settings written by
 * one run are read by later ones, and generate writes log rows that log, export, shrink and
 * backtest then read. Most runs go through cli(), which adds --porcelain so the output is
 * space-separated fields that the tests split and index.
 */
#include "CliRunner.h"
#include "TestSupport.h"

#include "store/Schema.h"
#include "store/Store.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace cq::test;

namespace {
// Prepends the data directory and --porcelain to every run; tests that need the human-readable
// output call RunCli directly without --porcelain.
CliRun cli(const QString& dir, QStringList args)
{
    return RunCli(QStringList{QStringLiteral("--data-dir"), dir, QStringLiteral("--porcelain")} + args);
}

// Splitting with SkipEmptyParts means an empty argument cannot be expressed this way, which is why
// the shrink runs pass "--filters" "" as an explicit list.
QStringList words(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

TEST(CliEngine, BadArgumentsPrintUsageAndExitTwo)
{
    ScratchStore scratch;
    const char* cases[] = {
        "generate --search",
        "generate --period 0 --search",
        "generate --period 3494",
        "generate --period 3494 --search --reds 1,2,3,4,5,6",
        "generate --period 3494 --reds 1,2,3,4,5,34 --blues 1",
        "generate --period 3494 --reds 1,2,3,4,5,6,6 --blues 1",
        "generate --period 3494 --reds 1,2,3,4,5,6 --blues 1 --bankers 7",
        "shrink --period 3494 --level 3",
        "shrink --period 3494 --level 6 --filters 1a",
        "check",
        "export --period 3494 --fields numbers,colour",
        "log --period 3494 --mark 5",
        "settings",
        "settings slot 9 1 on",
        "settings slot K 1 on",
        "settings slot 1 21 on",
        "settings mark 50 √",
        "settings mark 7 x",
        "settings zone 7 K",
        "unlikely",
        "backtest",
        "backtest --last 0",
        "backtest --last 3 --from x",
    };
    // Every case must fail both ways, exit code 2 and a usage message, so an argument error
    // mistaken for a refused request (exit 1) is caught.
    for (const char* c : cases) {
        const CliRun run = cli(scratch.dataDir(), words(c));
        EXPECT_EQ(run.exitCode, 2) << c << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage:"))) << c;
    }
}

TEST(CliEngine, DomainErrorsExitOneAndWriteNothing)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    const CliRun few = cli(dir, words("generate --period 3494 --reds 1,2,3,4,5 --blues 1"));
    EXPECT_EQ(few.exitCode, 1);
    EXPECT_EQ(few.err.trimmed(), QStringLiteral("出错啦^_^红球号码至少要有6个,蓝球号码至少要有1个才可以!"));
    // The refused generate must leave no log rows behind, so reading the log for the same period
    // prints nothing.
    EXPECT_TRUE(cli(dir, words("log --period 3494")).out.isEmpty());

    const CliRun missing = cli(dir, words("check --period 3494"));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.startsWith(QStringLiteral("第3494期的日志记录或历史记录不完整！")));
    EXPECT_TRUE(missing.out.isEmpty());
}

TEST(CliEngine, SettingsCommandsPersistAndShow)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    EXPECT_EQ(cli(dir, words("settings slot 2 14 off")).exitCode, 0);
    EXPECT_EQ(cli(dir, words("settings slot C 1 off")).exitCode, 0);
    EXPECT_EQ(cli(dir, words("settings mark 40 ×")).exitCode, 0);
    EXPECT_EQ(cli(dir, words("settings zone 12 J")).exitCode, 0);
    EXPECT_EQ(cli(dir, words("settings mark 3 √")).exitCode, 0);
    EXPECT_EQ(cli(dir, words("settings mark 3 -")).exitCode, 0);
    const QString shown = cli(dir, words("settings show")).out;
    // Kind 2 has 14 slots, so after slot 14 is turned off its 20-character row shows 13 ones and
    // zeros from position 14 onward.
    EXPECT_TRUE(shown.contains(QStringLiteral("kind 2 11111111111110000000 "))) << "the span has 14 slots";
    EXPECT_TRUE(shown.contains(QStringLiteral("zone C 01111111111111111111 enabled")));
    EXPECT_TRUE(shown.contains(QStringLiteral("zone J 11111111111111111111 enabled")));
    EXPECT_TRUE(shown.contains(QStringLiteral("number 40 D ×\n")));
    EXPECT_TRUE(shown.contains(QStringLiteral("number 12 J -\n")));
    // Number 3 was marked √ and then -, so the last write wins.
    EXPECT_TRUE(shown.contains(QStringLiteral("number 3 A -\n")));

    // The excluded blue never appears in a search.
    ASSERT_EQ(cli(dir, words("settings slot 1 10 off")).exitCode, 0);
    const CliRun search = cli(dir, words("generate --period 3494 --search"));
    ASSERT_EQ(search.exitCode, 0) << search.err.toStdString();
    const QStringList rows = cli(dir, words("log --period 3494")).out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(rows.isEmpty());
    // Field 8 of a log row is the last of the seven numbers that the backtest compares with a
    // draw's fields 2 to 8; no searched row may have 7 there.
    for (const QString& row : rows)
        ASSERT_NE(row.split(QLatin1Char(' '))[8], QStringLiteral("7")) << row.toStdString();
}

TEST(CliEngine, ExportGoesToThePrivateFolderByDefault)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    ASSERT_EQ(cli(dir, words("generate --period 2005 --reds 1,2,3,4,5,6 --blues 7")).exitCode, 0);
    const CliRun run = cli(dir, words("export --period 2005 --fields serial,period,numbers,plus"));
    ASSERT_EQ(run.exitCode, 0);
    const QString path = run.out.trimmed();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/kelmarvut90.txt")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The expected bytes pin the format: a serial padded with spaces, the period, two-digit reds,
    // the blue after '+', CRLF line ends and a trailing blank line.
    EXPECT_EQ(f.readAll(), QByteArray("1       2005 01 02 03 04 05 06+07\r\n\r\n"));
}

// The new flags only add a line after the usual one; the least reduction keeps
// fewer rows with the same verified guarantee.
TEST(CliEngine, ShrinkLeastAndVerify)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    // Regenerating restores the 924 tickets from 12 reds and one blue, so each shrink starts from
    // the same set.
    const auto freshPeriod = [&] {
        const CliRun g = cli(dir, words("generate --period 2005 --reds 1,2,3,4,5,6,7,8,9,10,11,12 --blues 7"));
        ASSERT_EQ(g.exitCode, 0) << g.err.toStdString();
    };
    freshPeriod();
    const CliRun plain = cli(dir, {"shrink", "--period", "2005", "--level", "6", "--filters", ""});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    const QStringList plainLines = plain.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(plainLines.size(), 1);

    const CliRun verified = cli(dir, {"shrink", "--period", "2005", "--level", "6", "--filters", "", "--verify"});
    ASSERT_EQ(verified.exitCode, 0);
    // --verify must leave the usual line unchanged and add exactly one "verified 6" line.
    EXPECT_EQ(verified.out, plain.out + QStringLiteral("verified 6\n"));

    const CliRun least = cli(dir, {"shrink", "--period", "2005", "--level", "6", "--filters", "", "--least", "--verify"});
    ASSERT_EQ(least.exitCode, 0) << least.err.toStdString();
    const QStringList lines = least.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // Field 1 of the shrink line is the number of tickets kept.
    const int keptInOrder = plainLines[0].split(QLatin1Char(' '))[1].toInt();
    const int keptLeast = lines[0].split(QLatin1Char(' '))[1].toInt();
    EXPECT_EQ(keptInOrder, 68);
    EXPECT_LE(keptLeast, 42);
    EXPECT_EQ(lines[1], QStringLiteral("verified 6"));
    // The marks written are those of the least run.
    EXPECT_EQ(cli(dir, words("log --period 2005 --mark 1")).out.count(QLatin1Char('\n')), keptLeast);

    // Without --porcelain the guarantee is the window's sentence.
    const CliRun readable = RunCli({"--data-dir", dir, "shrink", "--period", "2005", "--level", "6", "--filters", "",
                                    "--verify"});
    ASSERT_EQ(readable.exitCode, 0);
    EXPECT_TRUE(readable.out.endsWith(
        QStringLiteral("保六型：已核验，原有 924 注中任一注开出，保留的 68 注中至少有一注中 6 个号码\n")))
        << readable.out.toStdString();
}

// A backtest's verdict on a draw is whether generate --search for that draw
// puts the draw's ticket among its rows, and its count is the rows written.
TEST(CliEngine, BacktestAgreesWithTheSearchOfEachDraw)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    // History fields used below: 0 is the period, 1 the label, 2 to 7 the reds, 8 the blue and 9
    // the sum.
    std::map<int, QStringList> draws; // 总期数 → the history fields
    for (const QString& line : cli(dir, words("history --from 3000")).out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char(' '));
        if (f[0].toInt() <= 3003)
            draws[f[0].toInt()] = f;
    }
    ASSERT_EQ(draws.size(), 4u);
    // Only the reds of 3000 and 3001 may appear; blues 8 and 11 (3000's and
    // 3002's); the sum band of 3001 is left out.
    std::set<int> open;
    // At most 12 distinct reds stay open, since the two draws may share some.
    for (const int p : {3000, 3001})
        for (int c = 2; c <= 7; ++c)
            open.insert(draws[p][c].toInt());
    for (int n = 1; n <= 33; ++n)
        if (!open.count(n))
            ASSERT_EQ(cli(dir, {"settings", "mark", QString::number(n), QStringLiteral("×")}).exitCode, 0);
    // A kind 8 slot is 17 minus the blue, so blue 8 maps to slot 9; every other slot is turned
    // off.
    for (int slot = 1; slot <= 16; ++slot)
        if (slot != 17 - draws[3000][8].toInt() && slot != 17 - draws[3002][8].toInt())
            ASSERT_EQ(cli(dir, {"settings", "slot", "8", QString::number(slot), "off"}).exitCode, 0);
    const int sum3001 = draws[3001][9].toInt();
    // The slot for a sum is (169 - sum) / 7 + 1 with integer division; a sum of 100 gives 69 / 7 =
    // 9, so slot 10.
    ASSERT_EQ(cli(dir, {"settings", "slot", "1", QString::number((169 - sum3001) / 7 + 1), "off"}).exitCode, 0);

    const CliRun run = cli(dir, words("backtest --last 4 --from 3003"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Four draw lines, then 13 summary lines ending with "total", then 11 efficiency lines, the
    // last of them for "all".
    ASSERT_EQ(lines.size(), 4 + 13 + 11);
    const std::map<int, QString> rejected{{3000, "-"}, {3001, "sum,blue"}, {3002, "marks"}, {3003, "blue,marks"}};
    int kept = 0;
    for (int i = 0; i < 4; ++i) {
        const QStringList f = lines[i].split(QLatin1Char(' '));
        // Draw line fields: 1 the period, 2 the label, 4 "1" when the ticket is kept, 5 the
        // filters that rejected it ("-" for none) and 6 the number of tickets.
        ASSERT_EQ(f.size(), 17) << lines[i].toStdString();
        const int period = f[1].toInt();
        ASSERT_EQ(period, 3000 + i);
        EXPECT_EQ(f[2], draws[period][1]) << "the label";
        EXPECT_EQ(f[5], rejected.at(period)) << period;

        // Running the search again for the same period must give the same count; it also refreshes
        // the log rows read next.
        const CliRun generated = cli(dir, {"generate", "--period", QString::number(period), "--search"});
        ASSERT_EQ(generated.exitCode, 0) << generated.err.toStdString();
        EXPECT_EQ(f[6], generated.out.trimmed()) << "tickets of " << period;
        const QString drawRow = draws[period].mid(2, 7).join(QLatin1Char(' '));
        bool found = false;
        for (const QString& row : cli(dir, {"log", "--period", QString::number(period)}).out.split(QLatin1Char('\n')))
            found = found || row.section(QLatin1Char(' '), 2, 8) == drawRow;
        EXPECT_EQ(f[4] == QLatin1String("1"), found) << period;
        kept += found;
    }
    // Only draw 3000, rejected by no filter, keeps its ticket.
    EXPECT_EQ(kept, 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("all 1 4")));
    EXPECT_TRUE(lines.contains(QStringLiteral("test blue 2 4")));
    EXPECT_TRUE(lines[4 + 12].startsWith(QStringLiteral("total ")));

    // Against chance: blue keeps 2 of 16 blues and 2 of the 4 draws, a ratio
    // of 4; P(X >= 2) for X ~ B(4, 1/8) = 323/4096 is the one-sided p, added
    // at the end of the line after the corrected p and the draws left out
    // (none: every window is full); the two-sided p is twice it. The marks
    // keep the sets of six of the open reds, every blue.
    const QStringList blue = lines[4 + 13 + 7].split(QLatin1Char(' '));
    // Fields: 2 draws tested, 3 kept, 4 share of blues kept (2/16 = 0.125), 5 ratio (2/4 ÷ 0.125 =
    // 4), 8 two-sided p, 9 corrected p, 10 draws left out, 11 one-sided p.
    ASSERT_EQ(blue.size(), 12);
    EXPECT_EQ(QStringList(blue.mid(0, 6)).join(QLatin1Char(' ')),
              QStringLiteral("efficiency blue 4 2 1.250000e-01 4.000000e+00"));
    EXPECT_EQ(blue[8], QString::number(2 * 323.0 / 4096, 'e', 6));
    EXPECT_EQ(blue[10], QStringLiteral("0"));
    // 1 - (7/8)^4 - 4·(1/8)·(7/8)^3 = 1 - 2401/4096 - 1372/4096 = 323/4096.
    EXPECT_EQ(blue[11], QString::number(323.0 / 4096, 'e', 6));
    EXPECT_GE(blue[9].toDouble(), blue[11].toDouble()) << "corrected for the other tests of the run";
    const QStringList marks = lines[4 + 13 + 8].split(QLatin1Char(' '));
    ASSERT_EQ(marks.size(), 12);
    EXPECT_EQ(marks[1], QStringLiteral("marks"));
    std::int64_t sets = 1;
    for (int i = 1; i <= 6; ++i)
        sets = sets * (static_cast<int>(open.size()) - 6 + i) / i;
    EXPECT_EQ(marks[4], QString::number(static_cast<double>(sets) / 1107568, 'e', 6));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("efficiency all 4 1 ")));

    // The plot is an SVG file; other pictures are refused.
    const QString svg = scratch.dataDir() + QStringLiteral("/../balance.svg");
    EXPECT_EQ(cli(dir, {"backtest", "--last", "2", "--plot", svg}).exitCode, 0);
    QFile picture(svg);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_TRUE(picture.readAll().contains("<polyline"));
    // The refusal of a non-SVG name is an argument error, exit 2.
    EXPECT_EQ(cli(dir, words("backtest --last 2 --plot balance.png")).exitCode, 2);
}

// Judging apart from choosing: --since-settings judges only the draws after
// the last change of the settings, --holdout only the last M of those
// replayed; verdicts on draws that had come out before the change carry a
// warning (on standard error under --porcelain).
TEST(CliEngine, BacktestJudgesApartFromChoosing)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    // Changing any setting moves the change point to the latest draw, so --since-settings has
    // nothing to judge and exits 1.
    ASSERT_EQ(cli(dir, words("settings slot 1 3 off")).exitCode, 0);
    const CliRun none = cli(dir, words("backtest --since-settings"));
    EXPECT_EQ(none.exitCode, 1) << "no draw has come out since the change";
    EXPECT_TRUE(none.err.contains(QStringLiteral("以来还没有开奖"))) << none.err.toStdString();

    // The change as if made three draws ago.
    int last = 0;
    {
        // The change point is rewritten directly in the store, and the store is closed before the
        // next run opens the same data directory.
        cq::store::Store& s = scratch.open();
        last = Count(s.main(), QStringLiteral("SELECT MAX(总期数) FROM 历史记录 WHERE 已完成='Y'"));
        Sql(s.main(), QStringLiteral("UPDATE 程序设置 SET 值=? WHERE 名称=?"),
            {QString::number(last - 3), cq::store::SettingSettingsChangedAfter});
        scratch.close();
    }
    // The draws judged: each efficiency line's draws in the test and left out.
    const auto judged = [](const CliRun& run) {
        std::set<int> sizes;
        for (const QString& line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (line.startsWith(QStringLiteral("efficiency "))) {
                const QStringList f = line.split(QLatin1Char(' '));
                sizes.insert(f[2].toInt() + f[10].toInt());
            }
        return sizes;
    };
    const auto drawLines = [](const CliRun& run) {
        return static_cast<int>(run.out.count(QRegularExpression(QStringLiteral("(^|\n)draw "))));
    };

    const CliRun since = cli(dir, words("backtest --since-settings"));
    ASSERT_EQ(since.exitCode, 0) << since.err.toStdString();
    // With the change after draw last-3, the first draw judged is last-2, followed by last-1 and
    // last: three draws.
    EXPECT_TRUE(since.out.startsWith(QStringLiteral("draw %1 ").arg(last - 2))) << since.out.left(40).toStdString();
    EXPECT_EQ(drawLines(since), 3);
    EXPECT_EQ(judged(since), std::set<int>{3});
    EXPECT_FALSE(since.err.contains(QStringLiteral("注意"))) << since.err.toStdString();

    const CliRun tuned = cli(dir, words("backtest --last 5"));
    ASSERT_EQ(tuned.exitCode, 0);
    EXPECT_EQ(judged(tuned), std::set<int>{5});
    // Of last-4 to last, the two draws last-4 and last-3 came out before the change, hence the
    // warning on standard error.
    EXPECT_TRUE(tuned.err.contains(QStringLiteral("用来判断的 5 期中有 2 期"))) << tuned.err.toStdString();
    EXPECT_TRUE(tuned.err.contains(QStringLiteral("什么也证明不了")));

    // Six replayed, the last three judged: those came out after the change.
    const CliRun held = cli(dir, words("backtest --last 6 --holdout 3"));
    ASSERT_EQ(held.exitCode, 0);
    EXPECT_EQ(drawLines(held), 6);
    EXPECT_EQ(judged(held), std::set<int>{3});
    EXPECT_FALSE(held.err.contains(QStringLiteral("注意")));
    // A holdout of four reaches back to last-3, which came out before the change, so one of the
    // four is flagged.
    const CliRun heldSeen = cli(dir, words("backtest --last 6 --holdout 4"));
    EXPECT_EQ(judged(heldSeen), std::set<int>{4});
    EXPECT_TRUE(heldSeen.err.contains(QStringLiteral("用来判断的 4 期中有 1 期")));
    EXPECT_TRUE(heldSeen.err.contains(QStringLiteral("只有挑选设置时确实没有看过它们")));

    // Read by a person: the corrected p and the warning under the table.
    const CliRun readable = RunCli(
        {QStringLiteral("--data-dir"), dir, QStringLiteral("backtest"), QStringLiteral("--last"), QStringLiteral("5")});
    ASSERT_EQ(readable.exitCode, 0);
    EXPECT_TRUE(readable.out.contains(QStringLiteral("校正后p")));
    EXPECT_TRUE(readable.out.contains(QStringLiteral("用来判断的 5 期中有 2 期")));

    // A holdout larger than the replayed window, and --since-settings combined with --last or
    // --holdout, are argument errors.
    EXPECT_EQ(cli(dir, words("backtest --last 6 --holdout 7")).exitCode, 2);
    EXPECT_EQ(cli(dir, words("backtest --since-settings --last 3")).exitCode, 2);
    EXPECT_EQ(cli(dir, words("backtest --since-settings --holdout 1")).exitCode, 2);
}
