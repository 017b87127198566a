#pragma once
#include "store/Store.h"

#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>

namespace cq::cli {

enum ExitCode { ExitOk = 0, ExitFailure = 1, ExitUsage = 2 };

// Thrown for arguments a command cannot use: usage, exit status 2.
struct UsageError {
    QString message;
};

QTextStream& out();
QTextStream& err();

// The arguments after the command name, read option by option.
class Arguments {
public:
    explicit Arguments(QStringList args) : args_(std::move(args)) {}
    // The value of "--name VALUE", removed from the list; empty when absent.
    std::optional<QString> option(const QString& name);
    bool flag(const QString& name);
    int intOption(const QString& name, int min, int max, std::optional<int> fallback = std::nullopt);
    QStringList positional(int min, int max); // what is left; unknown options are usage errors

private:
    QStringList args_;
};

struct Command {
    QString name;
    QString synopsis;
    bool compactsStore = false; // a start: compact the store with a fresh backup first
    std::function<int(store::Store&, Arguments&)> run;
};

std::vector<Command> HistoryCommands();
std::vector<Command> EngineCommands();

} // namespace cq::cli
