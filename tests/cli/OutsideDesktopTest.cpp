// Both programs started where they cannot work: the desktop program with no
// display to reach, either program without a home for the default data folder.
// Each says so in one line and exits with 1, and leaves nothing behind.
#include "CliRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cq::test;

namespace {

// The paths to the built programs come from build definitions.
const QString Desktop = QStringLiteral(CQ_DESKTOP_PATH);
const QString Cli = QStringLiteral(CQ_CLI_PATH);

// One line on standard error, nothing on standard output.
void ExpectOneLine(const CliRun& run, const QString& start, const std::string& what)
{
    EXPECT_EQ(run.exitCode, 1) << what << ": " << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << what;
    EXPECT_TRUE(run.err.startsWith(start)) << what << ": " << run.err.toStdString();
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << what << ": " << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith(QLatin1Char('\n'))) << what;
}

} // namespace

TEST(OutsideDesktop, TheDesktopProgramWithoutADisplaySaysSoInOneLine)
{
    QTemporaryDir home;
    QTemporaryDir runtime;
    // Cases that give only this prefix do not check the reasons inside the parentheses.
    const QString english = QStringLiteral("chengqiong: no display can be reached (");
    const struct {
        const char* what;
        QStringList environment;
        QString start;
    } cases[] = {
        {"nothing set", {}, english + QStringLiteral("DISPLAY is not set; WAYLAND_DISPLAY is not set)")},
        {"a dead X display",
         {QStringLiteral("DISPLAY=:87")},
         english + QStringLiteral("DISPLAY=:87 does not answer; WAYLAND_DISPLAY is not set)")},
        {"a Wayland socket nobody listens on",
         {QStringLiteral("WAYLAND_DISPLAY=wayland-none"), QStringLiteral("XDG_RUNTIME_DIR=") + runtime.path()},
         english + QStringLiteral("DISPLAY is not set; WAYLAND_DISPLAY=wayland-none does not answer)")},
        {"xcb named by the user", {QStringLiteral("QT_QPA_PLATFORM=xcb")}, english},
        {"a list of platforms none of which can start",
         {QStringLiteral("QT_QPA_PLATFORM=wayland;xcb"), QStringLiteral("DISPLAY=:87")},
         english},
        {"-platform on the command line",
         {QStringLiteral("QT_QPA_PLATFORM=offscreen"), QStringLiteral("DISPLAY=:87")},
         english},
        {"in Chinese",
         {QStringLiteral("LC_ALL=zh_CN.UTF-8")},
         QStringLiteral("chengqiong：没有可用的图形显示（DISPLAY 未设置；WAYLAND_DISPLAY 未设置）")},
    };
    for (const auto& c : cases) {
        // Every case starts with all display variables and XDG_DATA_HOME removed and HOME pointed
        // at an empty temporary folder; the case's own entries follow, and since RunProgram
        // applies them in order, "DISPLAY=" followed by "DISPLAY=:87" ends with DISPLAY set.
        QStringList environment{QStringLiteral("DISPLAY="),
                                QStringLiteral("WAYLAND_DISPLAY="),
                                QStringLiteral("WAYLAND_SOCKET="),
                                QStringLiteral("QT_QPA_PLATFORM="),
                                QStringLiteral("HOME=") + home.path(),
                                QStringLiteral("XDG_DATA_HOME=")};
        environment += c.environment;
        QStringList args{QStringLiteral("--offline")};
        // Only this case adds -platform xcb; with QT_QPA_PLATFORM=offscreen in the environment,
        // the display failure it expects shows that the command-line choice is the one used.
        if (std::string_view(c.what) == "-platform on the command line")
            args << QStringLiteral("-platform") << QStringLiteral("xcb");
        const CliRun run = RunProgram(Desktop, args, environment);
        ExpectOneLine(run, c.start, c.what);
        // The message must name the command-line program as the alternative.
        EXPECT_TRUE(run.err.contains(QStringLiteral("chengqiong-cli"))) << "names the way out";
    }
    // After every case, HOME must still be empty.
    EXPECT_TRUE(QDir(home.path()).isEmpty()) << "no data folder was laid down";
}

// Without a usable HOME there is no default data folder: neither a folder at
// the root nor a made-up home. --data-dir still works.
TEST(OutsideDesktop, NoUsableHomeIsRefusedUnlessADataFolderIsNamed)
{
    QTemporaryDir tmp;
    const QString missing = tmp.filePath(QStringLiteral("gone"));
    const QString file = tmp.filePath(QStringLiteral("a-file"));
    // Creates an empty regular file for the "a file" case; the unnamed QFile closes it at the end
    // of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    const struct {
        const char* what;
        QString home; // passed through env(1): "HOME=" sets it empty, no entry unsets it
        QString start;
    } cases[] = {
        {"unset", {}, QStringLiteral("HOME is not set")},
        {"empty", QStringLiteral("HOME="), QStringLiteral("HOME is empty")},
        {"missing", QStringLiteral("HOME=") + missing, QStringLiteral("HOME (%1) does not exist").arg(missing)},
        {"a file", QStringLiteral("HOME=") + file, QStringLiteral("HOME (%1) is not a folder").arg(file)},
        {"relative", QStringLiteral("HOME=home"), QStringLiteral("HOME (home) is not an absolute path")},
    };
    // RunProgram cannot set HOME to an empty value, since "HOME=" removes it, so env(1) is run
    // with -u HOME and then the case's own HOME setting; QT_QPA_PLATFORM=offscreen keeps the
    // display out of the desktop program's failure.
    const QStringList environment{QStringLiteral("HOME="), QStringLiteral("XDG_DATA_HOME="),
                                  QStringLiteral("QT_QPA_PLATFORM=offscreen")};
    for (const auto& c : cases) {
        // For the "empty" case this runs env -u HOME HOME= followed by the program, so HOME exists
        // but is empty.
        QStringList envArgs{QStringLiteral("-u"), QStringLiteral("HOME")};
        if (!c.home.isEmpty())
            envArgs << c.home;
        const CliRun cli = RunProgram(QStringLiteral("/usr/bin/env"),
                                      envArgs + QStringList{Cli, QStringLiteral("current")}, environment);
        ExpectOneLine(cli, QStringLiteral("chengqiong-cli: ") + c.start, c.what);
        // The command-line message must point to --data-dir as the way out.
        EXPECT_TRUE(cli.err.contains(QStringLiteral("--data-dir"))) << c.what;
        const CliRun desktop = RunProgram(QStringLiteral("/usr/bin/env"),
                                          envArgs + QStringList{Desktop, QStringLiteral("--offline")}, environment);
        ExpectOneLine(desktop, QStringLiteral("chengqiong: ") + c.start, c.what);
    }
    // Reporting a missing home must not create it.
    EXPECT_FALSE(QFile::exists(missing)) << "the missing home was not made";

    const CliRun chinese = RunProgram(QStringLiteral("/usr/bin/env"),
                                      {QStringLiteral("-u"), QStringLiteral("HOME"), Cli, QStringLiteral("current")},
                                      environment + QStringList{QStringLiteral("LC_ALL=zh_CN.UTF-8")});
    // Under a Chinese locale the message uses a full-width colon after the program name.
    ExpectOneLine(chinese, QStringLiteral("chengqiong-cli：HOME 未设置"), "in Chinese");

    const QString data = tmp.filePath(QStringLiteral("data"));
    // With HOME unset, naming a data folder still works: the folder is created with its database,
    // and current prints the fresh store's period.
    const CliRun named = RunProgram(QStringLiteral("/usr/bin/env"),
                                    {QStringLiteral("-u"), QStringLiteral("HOME"), Cli, QStringLiteral("--data-dir"),
                                     data, QStringLiteral("--porcelain"), QStringLiteral("current")},
                                    environment);
    EXPECT_EQ(named.exitCode, 0) << named.err.toStdString();
    EXPECT_EQ(named.out, QStringLiteral("3494\n"));
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/chengqiong.db")));
}
