#include "EngineCommandParts.h"

namespace cq::cli {

std::vector<Command> EngineCommands()
{
    return {
        {QStringLiteral("generate"), false, GenerateCommand},
        {QStringLiteral("shrink"), false, ShrinkCommand},
        {QStringLiteral("check"), false, CheckCommand},
        {QStringLiteral("backtest"), false, BacktestCommand},
        {QStringLiteral("export"), false, ExportCommand},
        {QStringLiteral("log"), false, LogCommand},
        {QStringLiteral("settings"), false, SettingsCommand},
        {QStringLiteral("unlikely"), false, UnlikelyCommand},
    };
}

} // namespace cq::cli
