#pragma once
#include "store/Store.h"

#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>

namespace cq::cli {

enum ExitCode { ExitOk = 0, ExitFailure = 1, ExitUsage = 2 };

// Thrown for arguments a command cannot use: usage, exit status 2. The
// reason is given in both languages the program speaks; the locale chooses.
struct UsageError {
    QString zh;
    QString en;
};

QTextStream& out();
QTextStream& err();

// The arguments after the command name, read option by option.
class Arguments {
public:
    explicit Arguments(QStringList args, bool porcelain = false) : args_(std::move(args)), porcelain_(porcelain) {}
    // --porcelain before the command: print the stable form scripts read
    // (bare numbers, one record a line) instead of sentences and headings.
    bool porcelain() const { return porcelain_; }
    // The value of "--name VALUE", removed from the list; empty when absent.
    std::optional<QString> option(const QString& name);
    bool flag(const QString& name);
    int intOption(const QString& name, int min, int max, std::optional<int> fallback = std::nullopt);
    QStringList positional(int min, int max); // what is left; unknown options are usage errors

private:
    QStringList args_;
    bool porcelain_ = false;
};

// A command; its synopsis and texts are in the help table (CliHelp.cpp),
// without which it cannot be run.
struct Command {
    QString name;
    bool compactsStore = false; // a start: compact the store with a fresh backup first
    std::function<int(store::Store&, Arguments&)> run;
    bool everyGame = false; // serves every game; otherwise 双色球 only
};

std::vector<Command> HistoryCommands();
std::vector<Command> EngineCommands();

} // namespace cq::cli
