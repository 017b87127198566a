#pragma once
#include "core/Prizes.h"

#include <QSqlDatabase>

#include <cstdint>
#include <unordered_map>

namespace cq::log {

// The prize table a source published for the draw labelled 期数 label (seven
// digits, e.g. 2025063), from 奖级; every level unlisted when it has none.
// Throws store::SqlFailure.
PrizeTable LoadPrizeTable(const QSqlDatabase& db, std::int32_t label);

// Every stored prize table, by label. Throws store::SqlFailure.
std::unordered_map<std::int32_t, PrizeTable> LoadPrizeTables(const QSqlDatabase& db);

// The label of the draw with 总期数 period, 0 when the history has none.
// Throws store::SqlFailure.
std::int32_t DrawLabel(const QSqlDatabase& db, int period);

} // namespace cq::log
