#pragma once
#include "core/FilterSettings.h"
#include "core/ZoneOrder.h"

#include <QSqlDatabase>
#include <QString>

namespace cq::store { class Store; }

namespace cq::history {

inline constexpr int CurrentRowId = 629144; // the "本期" row
inline constexpr int ZoneRowId = 629145;    // the "区间" row
inline const QString CurrentRowKey = QStringLiteral("本期");
inline const QString ZoneRowKey = QStringLiteral("区间");

// Refills 号码分布 from the complete draws of the history, then adds the
// "本期" row (option marks) and the "区间" row (zone letters). One
// transaction: a failure leaves the previous table. Throws SqlFailure.
void RebuildDistribution(store::Store& store, const NumberMarks& marks);

// The column list of the distribution view in the given order: captions
// "01" … "33" for reds and "01B" … "16B" for blues.
QString DistributionColumnList(const ColumnOrder& order);
// The view of the draws before the period, then the two special rows; the
// period is bound as the query's only value.
QString DistributionViewQuery(const ColumnOrder& order);
// One row: the zone letter of each displayed column.
QString ZoneLetterQuery(const ColumnOrder& order);

// The number position (1..49) a column caption stands for, 0 if none.
int PositionOfCaption(const QString& caption);

// Applies a changed cell of a special row to the marks: the option mark for
// the "本期" row, the zone letter for the "区间" row (whose edit also
// recomputes the zones' enabled flags). Returns true when the zone list must
// be refilled. The cell itself is written by WriteSpecialCell.
bool ApplySpecialRowEdit(const QString& rowKey, const QString& caption, const QString& text,
                         NumberMarks& marks, ZoneSettings& zones);
// Writes one cell of a special row of 号码分布, found in the given schema of
// the connection (the distribution store's own connection: "main"; the main
// store's connection: the attached distribution store). Throws SqlFailure.
void WriteSpecialCell(const QSqlDatabase& db, const QString& rowKey, int position, const QString& text,
                      const QString& schema = QStringLiteral("main"));

} // namespace cq::history
