#pragma once
#include "core/HistoryWindow.h"
#include "store/HistoryWindowLoader.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdint>

namespace cq::history {

// Writes complete draws into the history, each measured against the draws
// before it (its parameters computed on its own window). Runs inside the
// caller's transaction, which with the first draw also marks 号码分布 as
// lagging behind (store::SettingDistributionStale) until it is rebuilt: a
// program stopped between the two is caught at the next open.
class DrawWriter {
public:
    explicit DrawWriter(const QSqlDatabase& db, const Game& game = SsqGame());
    // Replaces whatever row has the period. Throws SqlFailure.
    void write(std::int32_t period, std::int32_t label, const std::int16_t numbers[7]);

private:
    QSqlDatabase db_;
    const Game& game_;
    store::HistoryWindowLoader loader_;
    HistoryWindow window_;
    QSqlQuery remove_;
    QSqlQuery insert_;
    bool marked_ = false;
};

} // namespace cq::history
