/*
 * Names each engine command with its handler. All eight entries share the same second and fourth
 * fields, and each handler is one that EngineCommandParts.h declares.
 */
#include "EngineCommandParts.h"

namespace cq::cli {

std::vector<Command> EngineCommands()
{
    return {
        {QStringLiteral("generate"), false, GenerateCommand, true},
        {QStringLiteral("shrink"), false, ShrinkCommand, true},
        {QStringLiteral("check"), false, CheckCommand, true},
        {QStringLiteral("backtest"), false, BacktestCommand, true},
        {QStringLiteral("export"), false, ExportCommand, true},
        {QStringLiteral("log"), false, LogCommand, true},
        {QStringLiteral("settings"), false, SettingsCommand, true},
        {QStringLiteral("unlikely"), false, UnlikelyCommand, true},
    };
}

} // namespace cq::cli
