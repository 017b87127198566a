#pragma once
#include "core/FilterSettings.h"
#include "core/Game.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace cq::log {

// More rows than this in the whole log makes the log view advise deleting some.
inline constexpr int LogSizeWarningLimit = 50000;
// A period no draw has: showing it empties the grid after a deletion.
inline constexpr int EmptyLogPeriod = 629145;
inline const QString AllPeriodsTag = QStringLiteral("All");

// One row of the log view, in the view's column order.
struct LogRow {
    std::int32_t serial = 0;
    std::int32_t period = 0;
    Combination numbers{};
    std::optional<std::int16_t> redHits; // fronts matched (红球中, 前区中)
    std::optional<std::int16_t> blueHit; // backs matched (蓝球中, 后区中)
    std::int32_t id = 0;
    std::optional<std::int16_t> mark;
    bool zhuijia = false; // checked as bought with 追加 (games with 追加 only)
};

struct BoundQuery {
    QString sql;
    QVariantList values;
};

// The log view's statement: the rows of a period (every period when it is
// below 1), only those whose 缩水标记 equals the mark when the mark is 1 or
// more; best scores first within a period. The game names the columns.
BoundQuery LogViewQuery(int period, int mark, const Game& game = SsqGame());
// Throws store::SqlFailure.
std::vector<LogRow> LoadLogRows(const QSqlDatabase& db, int period, int mark, const Game& game = SsqGame());
// The view's columns (序号, 总期数, the numbers, the hits, ID, 缩水标记, and
// 追加 where the game has it) for a SELECT, and one row of them read back.
QString LogViewColumns(const Game& game);
LogRow ReadLogRow(const QSqlQuery& q, const Game& game);

int LogRowCount(const QSqlDatabase& db);                // every row of the log
int PeriodLogRowCount(const QSqlDatabase& db, int period);
bool LogNeedsSizeWarning(const QSqlDatabase& db);       // more than LogSizeWarningLimit rows

// Deletes what the log view shows: every row for the tag "All", else the rows
// of the period the tag names. Throws store::SqlFailure.
void DeleteShownLogRows(const QSqlDatabase& db, const QString& tag);

// The largest ID of the log, 0 when it is empty: new rows continue from it.
std::int32_t LogIdBase(const QSqlDatabase& db);
// The largest 序号 of the period, 0 when it has no rows.
std::int32_t LastPeriodSerial(const QSqlDatabase& db, int period);

} // namespace cq::log
