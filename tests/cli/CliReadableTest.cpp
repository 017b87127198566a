// Output for people (the default) against the --porcelain form of the same
// run: the same facts, in sentences or under headings.
#include "CliRunner.h"
#include "TestSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cq::test;

namespace {

// Splits on any run of whitespace and drops empty pieces, so a row padded into columns with
// several spaces, like "3000   12", gives the same list {"3000", "12"} as its single-spaced
// porcelain form.
QStringList words(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The same command sequence in two copies of a store, one run with
// --porcelain; answers the last command's output of each.
struct Pair {
    // people holds the default output and porcelain the --porcelain output of the same command.
    QString people, porcelain;
};

// Each side has its own scratch store, so a command changes only its own copy; both copies must be
// fed the same sequence of commands for their outputs to be comparable.
class TwoStores {
public:
    Pair run(const QStringList& args)
    {
        // --data-dir comes before the command's own arguments; the porcelain run puts --porcelain
        // first, as a global option.
        const CliRun people = RunCli(QStringList{QStringLiteral("--data-dir"), a_.dataDir()} + args);
        const CliRun porcelain =
            RunCli(QStringList{QStringLiteral("--porcelain"), QStringLiteral("--data-dir"), b_.dataDir()} + args);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void; a failed run is recorded and its output is still returned.
        EXPECT_EQ(people.exitCode, 0) << args.join(' ').toStdString() << people.err.toStdString();
        EXPECT_EQ(porcelain.exitCode, 0) << args.join(' ').toStdString() << porcelain.err.toStdString();
        return {people.out, porcelain.out};
    }

private:
    ScratchStore a_, b_;
};

// Splits on single spaces only, so the text must have no doubled spaces and no argument that
// itself holds a space.
QStringList args(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '));
}

} // namespace

TEST(CliReadable, SentencesCarryThePorcelainNumbers)
{
    TwoStores stores;
    const Pair current = stores.run(args("current"));
    // The porcelain form of current is the bare period number; it must be above 1 so that period -
    // 1 is a valid --from for history.
    const int period = current.porcelain.trimmed().toInt();
    ASSERT_GT(period, 1);
    // history from period - 1 lists the last drawn period; the second word of its porcelain output
    // is the draw number the sentence quotes, and value(1) gives an empty string if the output is
    // shorter.
    const QStringList last = words(stores.run({QStringLiteral("history"), QStringLiteral("--from"),
                                               QString::number(period - 1)}).porcelain);
    EXPECT_EQ(current.people, QStringLiteral("当前期：总期数 %1（最后一期已开奖：第 %2 期，总期数 %3）\n")
                                  .arg(period).arg(last.value(1)).arg(period - 1));

    const Pair made = stores.run(args("generate --period 3000 --reds 1,2,3,4,5,6,7,8,9 --blues 1,2"));
    // C(9,6) = 84 red sets times 2 blues gives 168.
    EXPECT_EQ(made.porcelain, QStringLiteral("168\n")); // C(9,6) × 2
    // The log of period 3000 was empty before, so the rows written and the period's total are both
    // 168.
    EXPECT_EQ(made.people, QStringLiteral("第 3000 期写入 168 注，该期日志共 168 注\n"));

    const Pair shrunk = stores.run(args("shrink --period 3000 --level 5"));
    // The shrink porcelain has three fields, in the order the sentence below uses them: the
    // fraction kept, the count kept and the count removed.
    const QStringList numbers = words(shrunk.porcelain);
    ASSERT_EQ(numbers.size(), 3) << shrunk.porcelain.toStdString();
    // Kept plus removed must account for every one of the 168 generated rows.
    EXPECT_EQ(numbers[1].toInt() + numbers[2].toInt(), 168);
    // For a porcelain line "0.25 42 126" the sentence must read 保留 42 注，去掉 126 注（25.0%）: the
    // fraction times 100 with one decimal.
    EXPECT_EQ(shrunk.people, QStringLiteral("保留 %1 注，去掉 %2 注（%3%）\n")
                                 .arg(numbers[1], numbers[2])
                                 .arg(numbers[0].toDouble() * 100, 0, 'f', 1));

    const Pair checked = stores.run(args("check --period 3000"));
    const QStringList porcelain = checked.porcelain.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList people = checked.people.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Porcelain and sentence output must have the same number of lines, the first giving the count
    // checked and the last the totals.
    ASSERT_EQ(people.size(), porcelain.size());
    EXPECT_EQ(people.first(), QStringLiteral("第 3000 期核对了 %1 注").arg(porcelain.first()));
    const QStringList total = words(porcelain.last());
    ASSERT_EQ(total.size(), 3);
    // Only the start is compared, so the sentence may carry more after the count, the amount spent
    // (total[1]) and the amount won (total[2]).
    EXPECT_TRUE(people.last().startsWith(QStringLiteral("共 %1 注，投入 %2 元，中奖 %3 元").arg(porcelain.first(), total[1], total[2])))
        << people.last().toStdString();
}

// history and log: a heading line, then the porcelain rows' fields in
// aligned columns.
TEST(CliReadable, TablesHaveHeadingsAndThePorcelainFields)
{
    TwoStores stores;
    // C(7,6) = 7 red sets times 1 blue gives 7 rows, so the log command has something to list.
    stores.run(args("generate --period 3000 --reds 1,2,3,4,5,6,7 --blues 1"));
    for (const char* command : {"history --from 3490", "log --period 3000"}) {
        const Pair table = stores.run(args(command));
        QStringList people = table.people.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QStringList porcelain = table.porcelain.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(porcelain.isEmpty()) << command;
        // The one extra line in the default output is the heading.
        ASSERT_EQ(people.size(), porcelain.size() + 1) << command;
        const QString heading = people.takeFirst();
        EXPECT_TRUE(heading.contains(QStringLiteral("总期数"))) << command;
        for (int i = 0; i < porcelain.size(); ++i) {
            // After takeFirst, people[i] is row i; its whitespace-split words must equal the
            // porcelain fields, which are split on single spaces.
            EXPECT_EQ(words(people[i]), porcelain[i].split(QLatin1Char(' '))) << command;
            // Every row must be as long as the first, measured in QString characters, which only
            // holds if each column is padded to one width.
            EXPECT_EQ(people[i].size(), people[0].size()) << command; // columns line up
        }
    }
}

// Progress shows on a terminal only: under `script` standard error is one,
// in a pipe it is not.
TEST(CliReadable, LongCommandsShowProgressOnATerminalOnly)
{
    ScratchStore scratch;
    // script runs the command through a shell, so the whole command line is built as one string.
    const QString generate = QStringLiteral("%1 --data-dir %2 generate --period 3000 --reds "
                                            "1,2,3,4,5,6,7,8,9,10,11,12,13,14 --blues 1,2,3,4,5,6,7,8")
                                 .arg(QStringLiteral(CQ_CLI_PATH), scratch.dataDir());
    QProcess terminal;
    // script gives the child a terminal for both its output streams and copies everything to its
    // own standard output; -e passes on the child's exit code and /dev/null discards the
    // typescript file.
    terminal.start(QStringLiteral("script"), {QStringLiteral("-qec"), generate, QStringLiteral("/dev/null")});
    // C(14,6) = 3003 red sets times 8 blues gives 24024 rows, so the wait allows up to two
    // minutes.
    ASSERT_TRUE(terminal.waitForFinished(120'000));
    const QString shown = QString::fromUtf8(terminal.readAllStandardOutput());
    EXPECT_EQ(terminal.exitCode(), 0) << shown.toStdString();
    // A carriage return rewrites the progress line in place, which only happens when standard
    // error is the terminal.
    EXPECT_TRUE(shown.contains(QStringLiteral("\r已生成 "))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("第 3000 期写入 24024 注"))) << shown.toStdString(); // C(14,6) × 8

    // RunCli reads the child through pipes, so here standard error is not a terminal and no
    // carriage return may appear.
    const CliRun piped = RunCli({QStringLiteral("--data-dir"), scratch.dataDir(), QStringLiteral("shrink"),
                                 QStringLiteral("--period"), QStringLiteral("3000"), QStringLiteral("--level"),
                                 QStringLiteral("4")});
    EXPECT_EQ(piped.exitCode, 0);
    EXPECT_FALSE(piped.err.contains(QLatin1Char('\r'))) << piped.err.toStdString();
}
