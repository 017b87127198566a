#pragma once
#include "core/Backtest.h"
#include "core/Prizes.h"

#include <QSqlDatabase>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace cq::store { class Store; }

namespace cq::analysis {

// The 总期数 of the last count complete draws (已完成 'Y') up to and including
// last (every complete draw when last is 0), ascending. Throws store::SqlFailure.
std::vector<int> BacktestPeriods(const QSqlDatabase& db, int count, int last = 0);

// The 总期数 of the complete draws after the period, ascending: those the
// settings cannot have been chosen by when they were changed after it.
std::vector<int> BacktestPeriodsAfter(const QSqlDatabase& db, int after);

// Told after each replayed draw; returning true stops the run after it
// (the count of the draw under way is abandoned, not reported).
using BacktestProgress = std::function<bool(int done, int total)>;
// Told each draw once it has been replayed, in order.
using BacktestReplayed = std::function<void(const BacktestDraw& draw)>;

struct BacktestRun {
    bool ok = false;
    bool stopped = false;
    QString error;
    std::vector<BacktestDraw> draws; // the draws replayed, in the order asked
};

// Replays the filter settings (the stored ones when base is empty) on each
// period as a search for it would work (its own history window and zone
// slots): whether its real draw passed
// and which tests rejected it, how many tickets the whole space holds, and
// what buying them all cost and won by the draw's prize table (prizes, by
// label; a draw without one counts its floating levels as unknown) under the
// version of the game's prize rule the draw falls in, bought with 追加 when
// asked (where the game has it).
BacktestRun RunBacktest(store::Store& store, const std::vector<int>& periods,
                        const std::unordered_map<std::int32_t, PrizeTable>& prizes,
                        const BacktestProgress& progress = {},
                        const std::optional<FilterSettings>& base = std::nullopt,
                        const BacktestReplayed& replayed = {}, bool zhuijia = false);

// Writes the replayed draws as CSV to the path, replacing it whole. Never
// writes over a file of the data folder. Empty on success, else the reason.
QString ExportBacktestCsv(const QString& path, const QString& dataDir, const std::vector<BacktestDraw>& draws,
                          const Game& game = SsqGame());

} // namespace cq::analysis
