#pragma once
#include "core/Game.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace cq::analysis {

// The history column a chart of a parameter kind (1..8) shows; empty for any
// other kind. Kind 8 is 双色球's 蓝球.
QString ChartColumn(int kind);
// The history columns a chart of the kind shows in the game: one for kinds
// 1..7, every back number for kind 8 (蓝球; 后区A and 后区B); none for any
// other kind.
QStringList ChartColumns(int kind, const Game& game);

// The chart series of a kind: the kind's history column of every draw before
// the period, oldest first, as v[1..n] (v[0] unused, so n = size − 1). An
// empty cell counts as 0. Where the chart shows several columns (大乐透's two
// backs), the first. Throws store::SqlFailure.
std::vector<std::int32_t> LoadChartSeries(const QSqlDatabase& db, int kind, int period, const Game& game = SsqGame());
// One such series per column the chart shows, read together. Throws store::SqlFailure.
std::vector<std::vector<std::int32_t>> LoadChartCurves(const QSqlDatabase& db, int kind, int period,
                                                       const Game& game = SsqGame());

} // namespace cq::analysis
