/*
 * Maps a chart kind from 1 to 8 to the history columns it shows, and reads those columns for every
 * draw before a period as 1-based series. ChartColumn names one column per kind. ChartColumns
 * widens kind 8 to all of the game's back columns. LoadChartCurves reads the columns with one
 * ordered SELECT, and LoadChartSeries keeps only its first curve.
 */
#include "ChartSeries.h"

#include "store/Schema.h"
#include "store/Sql.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace cq::analysis {

QString ChartColumn(int kind)
{
    // Indexed by kind − 1, so kind 3 gives 奇数 and kind 8 gives 蓝球.
    static const char* const columns[] = {"码和", "码距", "奇数", "数字斜线", "直落号码", "温参I", "温参II", "蓝球"};
    if (kind < 1 || kind > 8)
        return {};
    return QString::fromUtf8(columns[kind - 1]);
}

QStringList ChartColumns(int kind, const Game& game)
{
    if (kind < 1 || kind > 8)
        return {};
    if (kind < 8)
        return {ChartColumn(kind)};
    // The backs follow the fronts among the game's number columns.
    return store::NumberColumns(game).mid(game.shape.frontCount);
}

std::vector<std::vector<std::int32_t>> LoadChartCurves(const QSqlDatabase& db, int kind, int period, const Game& game)
{
    const QStringList columns = ChartColumns(kind, game);
    // There is always at least one curve, even with no columns, so front() in LoadChartSeries is
    // valid. Each curve is seeded with a 0 at index 0, so with five earlier draws every curve has
    // size 6.
    std::vector<std::vector<std::int32_t>> curves(static_cast<std::size_t>(std::max<qsizetype>(columns.size(), 1)),
                                                  std::vector<std::int32_t>(1, 0));
    // An unknown kind yields a single curve holding only the unused leading 0, without touching
    // the database.
    if (columns.isEmpty())
        return curves;
    QSqlQuery q = store::Exec(
        db, QStringLiteral("SELECT %1 FROM 历史记录 WHERE 总期数<? ORDER BY 总期数 ASC").arg(columns.join(QLatin1Char(','))),
        {period});
    while (q.next()) {
        // The query's column order matches the curve order, so column c of the row feeds curve c,
        // and a NULL cell is stored as 0.
        for (int c = 0; c < static_cast<int>(curves.size()); ++c)
            curves[static_cast<std::size_t>(c)].push_back(q.isNull(c) ? 0 : q.value(c).toInt());
    }
    return curves;
}

std::vector<std::int32_t> LoadChartSeries(const QSqlDatabase& db, int kind, int period, const Game& game)
{
    // Moves the first curve out of the temporary result; for kind 8 in 大乐透 this is the first back
    // column only.
    return std::move(LoadChartCurves(db, kind, period, game).front());
}

} // namespace cq::analysis
