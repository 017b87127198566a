// --help, --version and `help COMMAND` of both programs, checked against the
// help tables they are written from.
#include "CliRunner.h"
#include "cli/CliHelp.h"
#include "desktop/DesktopHelp.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

namespace {

// Builds the QString from the pointer and the size, so the help table's string_view need not be
// null-terminated.
QString q(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

const QString Desktop = QStringLiteral(CQ_DESKTOP_PATH);

} // namespace

TEST(ProgramHelp, HelpListsEveryCommandTheSameWayEachTimeItIsAsked)
{
    const CliRun help = RunCli({QStringLiteral("--help")});
    ASSERT_EQ(help.exitCode, 0);
    // Help goes to standard output only.
    EXPECT_TRUE(help.err.isEmpty());
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: chengqiong-cli [--data-dir DIR]")));
    // -h and a bare help must print exactly the same text as --help.
    for (const QStringList& same : {QStringList{QStringLiteral("-h")}, QStringList{QStringLiteral("help")}}) {
        const CliRun run = RunCli(same);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, help.out) << same.join(' ').toStdString();
    }
    for (const help::CommandHelp& c : cli::CliHelp().commands)
        EXPECT_TRUE(help.out.contains(QStringLiteral("\n  %1 ").arg(q(c.name)))) << c.name;
}

// Each documented command is one the program runs (its --help goes through
// the command table), and asking needs no data folder.
TEST(ProgramHelp, EveryDocumentedCommandAnswersHelpWithoutTheDataFolder)
{
    QTemporaryDir tmp;
    // A path that is never created; if it exists at the end, some help request touched the data
    // folder.
    const QString dir = tmp.filePath(QStringLiteral("never-made"));
    for (const help::CommandHelp& c : cli::CliHelp().commands) {
        const CliRun byName = RunCli({QStringLiteral("help"), q(c.name)});
        EXPECT_EQ(byName.exitCode, 0) << c.name;
        // help COMMAND starts with the usage line built from the synopsis, a blank line and the
        // English summary, English because RunProgram sets LC_ALL to C.UTF-8.
        EXPECT_TRUE(byName.out.startsWith(QStringLiteral("usage: chengqiong-cli %1\n\n%2\n").arg(q(c.synopsis), q(c.summary.en))))
            << byName.out.toStdString();
        for (const help::OptionHelp& o : c.options)
            EXPECT_TRUE(byName.out.contains(QStringLiteral("  %1  ").arg(q(o.spelling)))) << c.name << ' ' << o.spelling;
        // help is not tried in the COMMAND --period 1 --help form.
        if (c.name == "help")
            continue;
        // --help comes after another option and must still win, printing the same text as help
        // COMMAND.
        const CliRun option = RunCli({QStringLiteral("--data-dir"), dir, q(c.name), QStringLiteral("--period"),
                                      QStringLiteral("1"), QStringLiteral("--help")});
        EXPECT_EQ(option.exitCode, 0) << c.name << option.err.toStdString();
        EXPECT_EQ(option.out, byName.out) << c.name;
    }
    EXPECT_FALSE(QDir(dir).exists());
}

TEST(ProgramHelp, LocaleChoosesChineseHelp)
{
    // Dereferenced without a check, so the table must contain shrink.
    const help::CommandHelp& shrink = *help::FindCommand(cli::CliHelp(), "shrink");
    const QString chinese = QStringLiteral("用法：chengqiong-cli %1\n\n%2\n").arg(q(shrink.synopsis), q(shrink.summary.zh));
    const struct {
        QStringList environment;
        bool chinese;
    } cases[] = {
        {{QStringLiteral("LC_ALL=zh_CN.UTF-8")}, true},
        {{QStringLiteral("LC_ALL="), QStringLiteral("LC_MESSAGES="), QStringLiteral("LANG=zh_CN.UTF-8")}, true},
        {{QStringLiteral("LC_ALL="), QStringLiteral("LC_MESSAGES=en_GB.UTF-8"), QStringLiteral("LANG=zh_CN.UTF-8")}, false},
        {{QStringLiteral("LC_ALL=C")}, false},
    };
    for (const auto& c : cases) {
        const CliRun run = RunProgram(QStringLiteral(CQ_CLI_PATH), {QStringLiteral("help"), QStringLiteral("shrink")},
                                      c.environment);
        EXPECT_EQ(run.out.startsWith(chinese), c.chinese) << c.environment.join(' ').toStdString();
        // Exactly one language: Chinese output must not start with the English usage prefix, and
        // English output must.
        EXPECT_EQ(run.out.startsWith(QStringLiteral("usage: ")), !c.chinese);
    }
}

TEST(ProgramHelp, BadHelpRequestsAreUsageErrors)
{
    // An unknown help topic, two help topics, an unknown global option, and an unknown command
    // followed by --help.
    const QStringList cases[] = {
        {QStringLiteral("help"), QStringLiteral("nonsense")},
        {QStringLiteral("help"), QStringLiteral("log"), QStringLiteral("shrink")},
        {QStringLiteral("--bogus"), QStringLiteral("current")},
        {QStringLiteral("nonsense"), QStringLiteral("--help")},
    };
    for (const QStringList& args : cases) {
        const CliRun run = RunCli(args);
        // Usage errors exit with 2, print nothing on standard output and show the usage line on
        // standard error.
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage: chengqiong-cli"))) << run.err.toStdString();
    }
}

// The desktop program answers before it needs a display: with none to be
// had, and a home where a data folder would show if one were made.
TEST(ProgramHelp, BothProgramsAnswerVersionAndHelpWithoutWindowOrDataFolder)
{
    QTemporaryDir home;
    // xcb is requested while DISPLAY is removed, so any attempt to open a window would fail.
    const QStringList noDisplay{QStringLiteral("DISPLAY="), QStringLiteral("WAYLAND_DISPLAY="),
                                QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("HOME=") + home.path(),
                                QStringLiteral("XDG_DATA_HOME=")};
    const struct {
        QString program;
        QStringList args;
        QString expected;
    } cases[] = {
        {QStringLiteral(CQ_CLI_PATH), {QStringLiteral("--version")}, QStringLiteral("chengqiong-cli (澄穹) " CQ_PROJECT_VERSION "\n")},
        {Desktop, {QStringLiteral("--version")}, QStringLiteral("chengqiong (澄穹) " CQ_PROJECT_VERSION "\n")},
        {Desktop, {QStringLiteral("--data-dir"), QStringLiteral("--help"), QStringLiteral("--version")},
         QStringLiteral("chengqiong (澄穹) " CQ_PROJECT_VERSION "\n")},
        {Desktop, {QStringLiteral("--offline"), QStringLiteral("-h")},
         q(help::HelpText(desktop::DesktopHelp(), help::Language::English))},
    };
    for (const auto& c : cases) {
        const CliRun run = RunProgram(c.program, c.args, noDisplay);
        EXPECT_EQ(run.exitCode, 0) << c.args.join(' ').toStdString() << run.err.toStdString();
        EXPECT_EQ(run.out, c.expected);
    }
    // Answering version and help must not create a data folder in HOME.
    EXPECT_TRUE(QDir(home.path()).isEmpty());
}
