#pragma once
// What the commands that work on the log, the settings and the backtest share.
#include "Cli.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace cq::cli {

inline constexpr int MaxPeriod = 1 << 30;

// "3,7,12" → the numbers, each within 1..max, without repeats.
std::vector<int> NumberList(const QString& option, const QString& text, int max);

// A name of the game's (红球, 前区 …) as text.
QString GameText(std::string_view text);

// A run ended by a stop signal is given up whole.
bool AbandonOnStop();

// A prize amount: the yuan, or that it is floating and not published.
QString YuanText(const std::optional<std::int64_t>& yuan, bool porcelain);

// The commands, one file of them per purpose.
int GenerateCommand(store::Store& store, Arguments& args);
int ShrinkCommand(store::Store& store, Arguments& args);
int CheckCommand(store::Store& store, Arguments& args);
int ExportCommand(store::Store& store, Arguments& args);
int LogCommand(store::Store& store, Arguments& args);
int BacktestCommand(store::Store& store, Arguments& args);
int SettingsCommand(store::Store& store, Arguments& args);
int UnlikelyCommand(store::Store& store, Arguments& args);

} // namespace cq::cli
