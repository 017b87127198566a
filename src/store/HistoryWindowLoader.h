#pragma once
#include "core/Game.h"
#include "core/HistoryWindow.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace cq::store {

// Fills rows 1..10 of a window with the draws whose 总期数 lies in
// P − 10 … P − 1, the newest in row 1; rows it does not fill keep their
// contents. Returns how many draws it loaded. Throws SqlFailure.
class HistoryWindowLoader {
public:
    explicit HistoryWindowLoader(const QSqlDatabase& db, const Game& game = SsqGame());
    int load(HistoryWindow& window, int period);

private:
    QSqlQuery query_;
};

int LoadHistoryWindow(const QSqlDatabase& db, HistoryWindow& window, int period, const Game& game = SsqGame());

} // namespace cq::store
