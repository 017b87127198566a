/*
 * Computes the numbers rated unlikely for a period. It loads the draws before the period and the
 * fronts of the previous draw, then hands both to the three-pass marker. UnlikelyForPeriod merges
 * the passes into one set of marks.
 */
#include "UnlikelyForPeriod.h"

#include "store/HistoryWindowLoader.h"
#include "store/Schema.h"
#include "store/Sql.h"

#include <QVariant>

namespace cq::history {

namespace {
// The fronts of draw P − 1 (a game of five leaves the sixth 0).
std::optional<std::array<std::int16_t, 6>> previousReds(const QSqlDatabase& db, int period, const Game& game)
{
    // Only the front columns are selected, so query column c maps straight to reds[c]; slots past
    // frontCount stay zero from the value-initialised array.
    const QStringList fronts = store::NumberColumns(game).mid(0, game.shape.frontCount);
    QSqlQuery q = store::Exec(
        db, QStringLiteral("SELECT %1 FROM 历史记录 WHERE 总期数=?").arg(fronts.join(QLatin1Char(','))), {period - 1});
    // When no draw P − 1 is stored the result is nullopt, not an array of zeros.
    if (!q.next())
        return std::nullopt;
    std::array<std::int16_t, 6> reds{};
    for (int c = 0; c < game.shape.frontCount; ++c)
        reds[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(q.value(c).toInt());
    return reds;
}
} // namespace

std::array<UnlikelyMarks, 3> UnlikelyPassesForPeriod(const QSqlDatabase& db, int period, const Game& game)
{
    HistoryWindow window;
    const int loaded = store::LoadHistoryWindow(db, window, period, game);
    return MarkUnlikely(window, loaded, period, previousReds(db, period, game), game.shape);
}

UnlikelyMarks UnlikelyForPeriod(const QSqlDatabase& db, int period, const Game& game)
{
    UnlikelyMarks all;
    // The passes are ORed together: a number marked by any pass is marked in the result.
    for (const UnlikelyMarks& pass : UnlikelyPassesForPeriod(db, period, game)) {
        all.reds |= pass.reds;
        all.blues |= pass.blues;
    }
    return all;
}

} // namespace cq::history
