#pragma once
#include "core/Game.h"
#include "core/UnlikelyNumbers.h"

#include <QSqlDatabase>

#include <array>

namespace cq::history {

// The numbers rated least likely for period P, pass by pass: the ten draws
// before P are loaded into a window of its own (the shared window is left
// alone), the reds of draw P − 1 are read when the history holds it, and the
// three kill passes run. Throws store::SqlFailure.
std::array<UnlikelyMarks, 3> UnlikelyPassesForPeriod(const QSqlDatabase& db, int period, const Game& game = SsqGame());

// Everything the three passes mark.
UnlikelyMarks UnlikelyForPeriod(const QSqlDatabase& db, int period, const Game& game = SsqGame());

} // namespace cq::history
