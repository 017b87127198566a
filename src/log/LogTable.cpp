/*
 * Reads, counts and deletes rows of 日志表 for the log view and for appending runs. LogViewColumns
 * fixes the column order, LogViewQuery builds the filtered, ordered SELECT over those columns, and
 * ReadLogRow reads one result row back by position, so the three must change together. The count
 * and base helpers supply what other code needs before writing: how many rows a period holds, the
 * largest ID and the period's largest 序号.
 */
#include "LogTable.h"
#include "TicketColumns.h"

#include "store/Schema.h"
#include "store/Sql.h"

#include <QSqlQuery>
#include <QVariant>

namespace cq::log {

using store::Exec;
using store::Scalar;

namespace {
std::optional<std::int16_t> optionalValue(const QSqlQuery& q, int column)
{
    // A NULL column becomes nullopt rather than 0, so an absent value stays apart from a real 0.
    if (q.isNull(column))
        return std::nullopt;
    return static_cast<std::int16_t>(q.value(column).toInt());
}
} // namespace

QString LogViewColumns(const Game& game)
{
    // ReadLogRow reads these by position, so a column added here must be read there at the same
    // index. 追加 comes last, so the other positions never move.
    QString columns = QStringLiteral("序号,总期数,%1,%2,%3,ID,缩水标记")
                          .arg(NumberColumnList(game), store::FrontHitsColumn(game), store::BackHitsColumn(game));
    if (store::HasZhuijia(game))
        columns += QLatin1Char(',') + store::LogZhuijiaColumn;
    return columns;
}

LogRow ReadLogRow(const QSqlQuery& q, const Game& game)
{
    // Positions follow LogViewColumns. With 7 number columns, the numbers sit at 2..8, the hits at
    // 9 and 10, ID at 11, the mark at 12 and 追加 at 13.
    const int columns = game.shape.columns();
    LogRow r;
    r.serial = q.value(0).toInt();
    r.period = q.value(1).toInt();
    // Numbers are stored from index 1, leaving numbers[0] untouched here.
    for (int c = 1; c <= columns; ++c)
        r.numbers[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(q.value(c + 1).toInt());
    r.redHits = optionalValue(q, columns + 2);
    r.blueHit = optionalValue(q, columns + 3);
    r.id = q.value(columns + 4).toInt();
    r.mark = optionalValue(q, columns + 5);
    if (store::HasZhuijia(game))
        r.zhuijia = q.value(columns + 6).toInt() == 1;
    return r;
}

BoundQuery LogViewQuery(int period, int mark, const Game& game)
{
    const QString viewColumns = QStringLiteral("SELECT %1 FROM 日志表").arg(LogViewColumns(game));
    // Unchecked rows have NULL hits, which the engine puts last in a descending order, so they
    // follow every checked row of their period.
    const QString viewOrder = QStringLiteral(" ORDER BY 总期数 ASC,%1 DESC,%2 DESC,ID ASC,序号 ASC")
                                  .arg(store::FrontHitsColumn(game), store::BackHitsColumn(game));
    // A mark below 1 means no mark filter, and a period below 1 means every period. Each of the
    // four branches binds just the values its WHERE uses.
    if (period >= 1 && mark < 1)
        return {viewColumns + QStringLiteral(" WHERE 总期数=?") + viewOrder, {period}};
    if (period >= 1)
        return {viewColumns + QStringLiteral(" WHERE 总期数=? AND 缩水标记=?") + viewOrder, {period, mark}};
    if (mark >= 1)
        return {viewColumns + QStringLiteral(" WHERE 缩水标记=?") + viewOrder, {mark}};
    return {viewColumns + viewOrder, {}};
}

std::vector<LogRow> LoadLogRows(const QSqlDatabase& db, int period, int mark, const Game& game)
{
    const BoundQuery query = LogViewQuery(period, mark, game);
    QSqlQuery q = Exec(db, query.sql, query.values);
    std::vector<LogRow> rows;
    while (q.next())
        rows.push_back(ReadLogRow(q, game));
    return rows;
}

int LogRowCount(const QSqlDatabase& db)
{
    return Scalar(db, QStringLiteral("SELECT COUNT(*) FROM 日志表")).toInt();
}

int PeriodLogRowCount(const QSqlDatabase& db, int period)
{
    return Scalar(db, QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE 总期数=?"), {period}).toInt();
}

bool LogNeedsSizeWarning(const QSqlDatabase& db)
{
    // Counts no further than one past the limit, however long the log is.
    return Scalar(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM 日志表 LIMIT ?)"), {LogSizeWarningLimit + 1})
               .toInt() > LogSizeWarningLimit;
}

void DeleteShownLogRows(const QSqlDatabase& db, const QString& tag)
{
    // The literal tag "All" clears the whole log and is tested before any number parse.
    if (tag == AllPeriodsTag) {
        Exec(db, QStringLiteral("DELETE FROM 日志表"));
        return;
    }
    // A tag that is neither "All" nor a number deletes nothing and raises no error.
    bool ok = false;
    const int period = tag.toInt(&ok);
    if (ok)
        Exec(db, QStringLiteral("DELETE FROM 日志表 WHERE 总期数=?"), {period});
}

std::int32_t LogIdBase(const QSqlDatabase& db)
{
    return Scalar(db, QStringLiteral("SELECT ID FROM 日志表 ORDER BY ID DESC LIMIT 1")).toInt();
}

std::int32_t LastPeriodSerial(const QSqlDatabase& db, int period)
{
    // MAX over no rows is NULL, which toInt turns into 0.
    return Scalar(db, QStringLiteral("SELECT MAX(序号) FROM 日志表 WHERE 总期数=?"), {period}).toInt();
}

} // namespace cq::log
