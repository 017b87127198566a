#pragma once
#include "core/Game.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace cq::history {

// How current the history is: its newest complete draw, that draw's date, and
// how many draws have probably been held since (draws are held every
// Tuesday, Thursday and Sunday at 21:15 Beijing time).
struct Freshness {
    int label = 0;
    QString date;      // YYYY-MM-DD; empty when the store does not know it
    qint64 missing = 0; // 0 when the date is unknown
};

// Empty when the history holds no complete draw. Throws SqlFailure.
std::optional<Freshness> LoadFreshness(const QSqlDatabase& db, qint64 nowUtcSeconds, const Game& game = SsqGame());

// "最新开奖：2026096（2026-08-20），可能缺少 N 期"
QString FreshnessText(const Freshness& freshness);

} // namespace cq::history
