/*
 * Loads the draws just before a given 总期数 from 历史记录 into a HistoryWindow through one prepared
 * query that load can run again for each period; LoadHistoryWindow builds a loader for a single
 * use.
 */
#include "HistoryWindowLoader.h"

#include "Schema.h"
#include "Sql.h"

#include <QVariant>

#include <array>
#include <vector>

namespace cq::store {

HistoryWindowLoader::HistoryWindowLoader(const QSqlDatabase& db, const Game& game) : query_(db)
{
    query_.setForwardOnly(true);
    if (!query_.prepare(QStringLiteral("SELECT %1 FROM 历史记录 WHERE 总期数<? AND 总期数>=?-10 ORDER BY 总期数 ASC")
                            .arg(NumberColumns(game).join(QLatin1Char(',')))))
        throw FailureOf(query_.lastError());
}

int HistoryWindowLoader::load(HistoryWindow& window, int period)
{
    // Both placeholders take the same period, for the bounds P − 10 and P.
    Exec(query_, {period, period});
    std::vector<std::array<std::int16_t, 7>> rows;
    while (query_.next()) {
        std::array<std::int16_t, 7> row{};
        for (int c = 0; c < 7; ++c)
            row[c] = query_.isNull(c) ? 0 : static_cast<std::int16_t>(query_.value(c).toInt());
        rows.push_back(row);
    }
    // Closes the result, so the prepared query can run again on the next load.
    query_.finish();
    const int n = static_cast<int>(rows.size());
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < 7; ++c)
            window.at(n - i, c + 1) = rows[i][c];
    }
    return n;
}

int LoadHistoryWindow(const QSqlDatabase& db, HistoryWindow& window, int period, const Game& game)
{
    HistoryWindowLoader loader(db, game);
    return loader.load(window, period);
}

} // namespace cq::store
