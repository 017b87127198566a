#include "LogTable.h"

#include "store/Sql.h"

#include <QSqlQuery>
#include <QVariant>

namespace cq::log {

using store::Exec;
using store::Scalar;

namespace {
const QString viewColumns = QStringLiteral(
    "SELECT 序号,总期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球,红球中,蓝球中,ID,缩水标记 FROM 日志表");
const QString viewOrder = QStringLiteral(" ORDER BY 总期数 ASC,红球中 DESC,蓝球中 DESC,ID ASC,序号 ASC");

std::optional<std::int16_t> optionalValue(const QSqlQuery& q, int column)
{
    if (q.isNull(column))
        return std::nullopt;
    return static_cast<std::int16_t>(q.value(column).toInt());
}
} // namespace

BoundQuery LogViewQuery(int period, int mark)
{
    if (period >= 1 && mark < 1)
        return {viewColumns + QStringLiteral(" WHERE 总期数=?") + viewOrder, {period}};
    if (period >= 1)
        return {viewColumns + QStringLiteral(" WHERE 总期数=? AND 缩水标记=?") + viewOrder, {period, mark}};
    if (mark >= 1)
        return {viewColumns + QStringLiteral(" WHERE 缩水标记=?") + viewOrder, {mark}};
    return {viewColumns + viewOrder, {}};
}

std::vector<LogRow> LoadLogRows(const QSqlDatabase& db, int period, int mark)
{
    const BoundQuery query = LogViewQuery(period, mark);
    QSqlQuery q = Exec(db, query.sql, query.values);
    std::vector<LogRow> rows;
    while (q.next()) {
        LogRow r;
        r.serial = q.value(0).toInt();
        r.period = q.value(1).toInt();
        for (int c = 1; c <= 7; ++c)
            r.numbers[c] = static_cast<std::int16_t>(q.value(c + 1).toInt());
        r.redHits = optionalValue(q, 9);
        r.blueHit = optionalValue(q, 10);
        r.id = q.value(11).toInt();
        r.mark = optionalValue(q, 12);
        rows.push_back(r);
    }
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
    if (tag == AllPeriodsTag) {
        Exec(db, QStringLiteral("DELETE FROM 日志表"));
        return;
    }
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
    return Scalar(db, QStringLiteral("SELECT MAX(序号) FROM 日志表 WHERE 总期数=?"), {period}).toInt();
}

} // namespace cq::log
