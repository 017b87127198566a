#pragma once
#include "core/Prizes.h"

#include <QString>

#include <functional>

namespace cq::store { class Store; }

namespace cq::log {

struct DrawCheckRun {
    bool ok = false;      // the rows were scored
    bool missing = false; // the period has no log rows or no confirmed draw: nothing written
    std::int32_t scored = 0;
    QString error;        // a store failure
    bool abandoned = false; // given up through abandon: nothing was written
    HitCounts hits{};     // the scored rows by front hits and back hits
    PrizeTable prizes;    // the draw's stored prize table (every level unlisted when none is stored)
    const PrizeRule* rule = nullptr; // the version of the game's prize rule the draw is paid by
    PrizeSummary summary; // what the period's tickets cost and won
};

// The message shown when the log or the confirmed draw of the period is missing.
QString MissingDrawMessage(int period);

// Scores every log row of the period against its confirmed draw (已完成 'Y'):
// the front and back hits (红球中 and 蓝球中, 前区中 and 后区中), all rows in one
// transaction; then what they won by the draw's prize table under the
// version of the game's rule its label falls in, bought with 追加 when asked
// (the amounts 追加 adds where the game has it, and each row remembers it;
// the pool the previous draw left decides a version's raised amounts).
// abandon, asked before the rows are scored and again before the scores are
// committed, gives the check up: nothing is written then.
DrawCheckRun CheckDraw(store::Store& store, int period, const std::function<bool()>& abandon = {},
                       bool zhuijia = false);

} // namespace cq::log
