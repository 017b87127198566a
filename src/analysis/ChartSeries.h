#pragma once
#include <QSqlDatabase>
#include <QString>

#include <cstdint>
#include <vector>

namespace cq::analysis {

// The history column a chart of a parameter kind (1..8) shows; empty for any
// other kind.
QString ChartColumn(int kind);

// The chart series of a kind: the kind's history column of every draw before
// the period, oldest first, as v[1..n] (v[0] unused, so n = size − 1). An
// empty cell counts as 0. Throws store::SqlFailure.
std::vector<std::int32_t> LoadChartSeries(const QSqlDatabase& db, int kind, int period);

} // namespace cq::analysis
