#pragma once
#include "core/UnlikelyNumbers.h"

#include <QSqlDatabase>

namespace cq::ui::select {

// The numbers rated least likely for period P: the ten draws before P are
// loaded into a window of its own (the shared window is left alone), the
// reds of draw P − 1 are read when the history holds it, and the three kill
// passes run. Throws store::SqlFailure.
UnlikelyMarks UnlikelyForPeriod(const QSqlDatabase& db, int period);

} // namespace cq::ui::select
