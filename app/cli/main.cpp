// chengqiong-cli: the main jobs of 澄穹 without windows.
#include "Cli.h"
#include "CliHelp.h"
#include "Console.h"
#include "StopSignals.h"
#include "help/HomeFolder.h"

#include "history/Distribution.h"
#include "history/WorkerThreads.h"
#include "store/NumberMarksTable.h"
#include "store/Sql.h"

#include <QCoreApplication>

using namespace cq;
using namespace cq::cli;

namespace {

// History commands come first, so the std::find_if below picks the history command when an engine
// command has the same name.
std::vector<Command> allCommands()
{
    std::vector<Command> commands = HistoryCommands();
    for (Command& c : EngineCommands())
        commands.push_back(std::move(c));
    return commands;
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// A bad argument: the reason, then how the program (or the command) is
// called, in the language of the locale.
int usage(const UsageError& reason, const help::CommandHelp* command = nullptr)
{
    // With a known command, the usage and the closing hint name that command; otherwise the
    // program's short usage and --help are shown.
    const help::Language language = help::LanguageFromEnvironment();
    const bool chinese = language == help::Language::Chinese;
    err() << "chengqiong-cli: " << (chinese ? reason.zh : reason.en) << '\n';
    err() << text(command ? help::CommandUsage(CliHelp(), *command, language) : help::ShortUsage(CliHelp(), language));
    const QString more =
        QStringLiteral("chengqiong-cli ") +
        (command ? QStringLiteral("help %1").arg(text(std::string(command->name))) : QStringLiteral("--help"));
    if (chinese)
        err() << QStringLiteral("运行“%1”查看说明。").arg(more) << Qt::endl;
    else
        err() << QStringLiteral("Try '%1'.").arg(more) << Qt::endl;
    return ExitUsage;
}

// `help [COMMAND]`: the program's help, or one command's.
int helpCommand(const QStringList& args)
{
    const help::Language language = help::LanguageFromEnvironment();
    // help with no word prints the whole help on standard output; more than one word is a usage
    // error.
    if (args.size() > 1)
        return usage({QStringLiteral("help 后面最多只能有一条命令"), QStringLiteral("help takes at most one command")});
    if (args.isEmpty()) {
        out() << text(help::HelpText(CliHelp(), language)) << Qt::flush;
        return ExitOk;
    }
    // The command is looked up in the help table only, so help works for any command the table
    // lists.
    const help::CommandHelp* command = help::FindCommand(CliHelp(), args.front().toStdString());
    if (!command)
        return usage(
            {QStringLiteral("没有命令 %1").arg(args.front()), QStringLiteral("unknown command %1").arg(args.front())});
    out() << text(help::CommandHelpText(CliHelp(), *command, language)) << Qt::flush;
    return ExitOk;
}

} // namespace

int main(int argc, char* argv[])
{
    // First of all: a signal that comes early is seen by the command.
    CatchStopSignals();
    PrepareConsole();
    cq::history::PrepareWorkerThreads();
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("chengqiong"));
    QCoreApplication::setApplicationName(QStringLiteral("chengqiong"));
    const std::vector<Command> commands = allCommands();

    // Options before the command.
    QStringList args = QCoreApplication::arguments().mid(1);
    // The defaults are the store's default folder, SsqGame, and tables laid out for people.
    QString dataDir = store::Store::DefaultDataDir();
    bool dataDirGiven = false;
    bool porcelain = false;
    const Game* game = &SsqGame();
    // Options are read only before the command name. The first word that does not start with '-'
    // ends them, and later words go to the command.
    while (!args.isEmpty() && args.front().startsWith(QLatin1Char('-'))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--data-dir")) {
            if (args.isEmpty())
                return usage(
                    {QStringLiteral("--data-dir 后面缺少文件夹"), QStringLiteral("--data-dir needs a folder")});
            dataDir = args.takeFirst();
            dataDirGiven = true;
        } else if (option == QLatin1String("--game")) {
            // A missing value and an unknown key both leave game null and end with a usage error.
            game = args.isEmpty() ? nullptr : GameByKey(args.takeFirst().toStdString());
            if (!game)
                return usage({QStringLiteral("--game 后面必须是 ssq（双色球）或 dlt（大乐透）"),
                              QStringLiteral("--game needs ssq or dlt")});
        } else if (option == QLatin1String("--porcelain")) {
            porcelain = true;
        } else if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
            return helpCommand({});
        } else if (option == QLatin1String("--version")) {
            out() << text(help::VersionText(CliHelp())) << Qt::flush;
            return ExitOk;
        } else {
            return usage({QStringLiteral("没有选项 %1").arg(option), QStringLiteral("unknown option %1").arg(option)});
        }
    }
    // With no command, the full help goes to standard error and the exit status is ExitUsage.
    if (args.isEmpty()) {
        err() << text(help::HelpText(CliHelp(), help::LanguageFromEnvironment())) << Qt::flush;
        return ExitUsage;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("help"))
        return helpCommand(args);
    // A command runs only with its entry in the help table.
    const auto command = std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return c.name == name; });
    const help::CommandHelp* commandHelp = help::FindCommand(CliHelp(), name.toStdString());
    if (command == commands.end() || !commandHelp)
        return usage({QStringLiteral("没有命令 %1").arg(name), QStringLiteral("unknown command %1").arg(name)});
    // --help or -h anywhere after the command shows that command's help instead of running it.
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h")))
        return helpCommand({name});
    // Games other than Ssq accept only the commands marked everyGame.
    if (game->id != GameId::Ssq && !command->everyGame)
        return usage({QStringLiteral("命令 %1 还不能用于%2").arg(name, QString::fromUtf8(game->name.data(), game->name.size())),
                      QStringLiteral("the command %1 does not serve --game %2 yet").arg(name, QString::fromLatin1(game->key.data(), game->key.size()))},
                     commandHelp);

    // The HOME check applies only to the default folder; an explicit --data-dir skips it.
    if (!dataDirGiven) {
        const std::string noHome = help::NoHomeMessage("chengqiong-cli", help::LanguageFromEnvironment());
        if (!noHome.empty()) {
            err() << text(noHome) << Qt::flush;
            return ExitFailure;
        }
    }

    // Everything from here on runs inside the try. A UsageError or SqlFailure thrown while opening
    // the store or running the command becomes a usage message or exit status ExitFailure.
    try {
        Arguments arguments(args, porcelain);
        store::Store store(dataDir, *game);
        store::Store::Options storeOptions;
        storeOptions.compact = command->compactsStore;
        storeOptions.stop = &StopFlag(); // a signal during the compaction leaves the store as it was
        // A store that cannot open ends the program with ExitFailure before any command runs.
        if (!store.open(storeOptions)) {
            err() << store.errorString().simplified() << Qt::endl;
            return ExitFailure;
        }
        // Store notices go to standard error, so standard output keeps only the command's result.
        for (const QString& notice : store.notices())
            err() << notice << Qt::endl;
        // A store that needs a full rebuild gets one from its stored number marks before the
        // command runs; otherwise a distribution table that only lags behind is brought up to
        // date.
        if (store.needsDistributionRebuild()) {
            history::RebuildDistribution(store, store::LoadNumberMarks(store.main()));
        } else if (store.distributionLagsBehind()) {
            // Still readable as it is: a failure is told, not fatal.
            if (const QString problem = history::RebuildDistributionAfterImport(store); !problem.isEmpty())
                err() << problem << Qt::endl;
        }
        // The command's status is held back until the distribution check and the stop check have
        // run.
        const int status = command->run(store, arguments);
        // Draws came in and the table could not follow them.
        if (const QString problem = history::DistributionRebuildProblem(store.main()); !problem.isEmpty())
            err() << problem << Qt::endl;
        // A stop signal overrides the command's own status: the exit status becomes 128 plus the
        // signal number, for example 130 after SIGINT.
        if (StopWanted()) {
            err() << "已中断" << Qt::endl;
            return StopExitCode();
        }
        return status;
    } catch (const UsageError& e) {
        return usage(e, commandHelp);
    } catch (const store::SqlFailure& e) {
        err() << e.message.simplified() << Qt::endl;
        return ExitFailure;
    }
}
