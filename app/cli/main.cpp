// chengqiong-cli: the main jobs of 澄穹 without windows.
#include "Cli.h"

#include "history/Distribution.h"
#include "store/NumberMarksTable.h"
#include "store/Sql.h"

#include <QCoreApplication>

using namespace cq;
using namespace cq::cli;

namespace {

std::vector<Command> allCommands()
{
    std::vector<Command> commands = HistoryCommands();
    for (Command& c : EngineCommands())
        commands.push_back(std::move(c));
    return commands;
}

void printUsage(const std::vector<Command>& commands)
{
    err() << "usage: chengqiong-cli [--data-dir DIR] COMMAND [ARGS]\ncommands:\n";
    for (const Command& c : commands)
        err() << "  " << c.synopsis << '\n';
    err().flush();
}

int usage(const std::vector<Command>& commands, const QString& message)
{
    if (!message.isEmpty())
        err() << "chengqiong-cli: " << message << '\n';
    printUsage(commands);
    return ExitUsage;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("chengqiong"));
    QCoreApplication::setApplicationName(QStringLiteral("chengqiong"));
    const std::vector<Command> commands = allCommands();

    QStringList args = QCoreApplication::arguments().mid(1);
    QString dataDir = store::Store::DefaultDataDir();
    if (!args.isEmpty() && args.front() == QLatin1String("--data-dir")) {
        if (args.size() < 2)
            return usage(commands, QStringLiteral("--data-dir needs a folder"));
        dataDir = args[1];
        args.remove(0, 2);
    }
    if (args.isEmpty())
        return usage(commands, {});
    const QString name = args.takeFirst();
    const auto command = std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return c.name == name; });
    if (command == commands.end())
        return usage(commands, QStringLiteral("unknown command %1").arg(name));

    try {
        Arguments arguments(args);
        store::Store store(dataDir);
        if (!store.open({command->compactsStore})) {
            err() << store.errorString().simplified() << Qt::endl;
            return ExitFailure;
        }
        for (const QString& notice : store.notices())
            err() << notice << Qt::endl;
        if (store.needsDistributionRebuild())
            history::RebuildDistribution(store, store::LoadNumberMarks(store.main()));
        return command->run(store, arguments);
    } catch (const UsageError& e) {
        return usage(commands, e.message);
    } catch (const store::SqlFailure& e) {
        err() << e.message.simplified() << Qt::endl;
        return ExitFailure;
    }
}
