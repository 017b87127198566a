#pragma once
#include "DrawCheck.h"

#include <QList>
#include <QSqlDatabase>

namespace cq::store { class Store; }

namespace cq::log {

// Whether the log's tickets are checked as soon as an update brings their
// draw: on unless the player turned it off. Both throw SqlFailure.
bool CheckArrivedDrawsEnabled(const QSqlDatabase& db);
void SetCheckArrivedDraws(const QSqlDatabase& db, bool on);

// The largest complete 总期数 (0 for an empty history), to compare before and
// after an update. Throws SqlFailure.
int LastCompletePeriod(const QSqlDatabase& db);

struct ArrivedDrawCheck {
    int period = 0;
    DrawCheckRun run;
};

// Checks the log of every period after `before` up to the last complete
// draw that holds tickets. Only the scores are written; the tickets stay.
QList<ArrivedDrawCheck> CheckArrivedDraws(store::Store& store, int before);

// One line: "第 3493 期开奖已到，核对日志 56 注：中奖 五等奖 2 注；共 56 注，投入 112 元，中奖 20 元，盈亏 -92 元",
// or why the period could not be checked.
QString ArrivedCheckText(const ArrivedDrawCheck& check);

} // namespace cq::log
