#include "UnlikelyForPeriod.h"

#include "store/HistoryWindowLoader.h"
#include "store/Sql.h"

#include <QVariant>

namespace cq::history {

namespace {
std::optional<std::array<std::int16_t, 6>> previousReds(const QSqlDatabase& db, int period)
{
    QSqlQuery q = store::Exec(db, QStringLiteral("SELECT 红球A,红球B,红球C,红球D,红球E,红球F FROM 历史记录 WHERE 总期数=?"),
                              {period - 1});
    if (!q.next())
        return std::nullopt;
    std::array<std::int16_t, 6> reds{};
    for (int c = 0; c < 6; ++c)
        reds[c] = static_cast<std::int16_t>(q.value(c).toInt());
    return reds;
}
} // namespace

std::array<UnlikelyMarks, 3> UnlikelyPassesForPeriod(const QSqlDatabase& db, int period)
{
    HistoryWindow window;
    const int loaded = store::LoadHistoryWindow(db, window, period);
    return MarkUnlikely(window, loaded, period, previousReds(db, period));
}

UnlikelyMarks UnlikelyForPeriod(const QSqlDatabase& db, int period)
{
    UnlikelyMarks all;
    for (const UnlikelyMarks& pass : UnlikelyPassesForPeriod(db, period)) {
        all.reds |= pass.reds;
        all.blues |= pass.blues;
    }
    return all;
}

} // namespace cq::history
