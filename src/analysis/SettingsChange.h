#pragma once
#include <QSqlDatabase>

// When the filter settings were last changed, told by the last complete draw
// at that moment: the draws up to it may have been looked at while the
// settings were chosen; only those after it can judge them fairly.
namespace cq::analysis {

// The 总期数 of that draw (0 when no draw was complete). Throws store::SqlFailure.
int SettingsChangedAfter(const QSqlDatabase& db);

// Records the last complete draw now as that moment, in the caller's
// transaction. Throws store::SqlFailure.
void RecordSettingsChange(const QSqlDatabase& db);

// The 总期数 of the last complete draw (0 when none). Throws store::SqlFailure.
int LastCompletePeriod(const QSqlDatabase& db);

} // namespace cq::analysis
