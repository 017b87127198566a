/*
 * Builds the log view's order and totals without keeping whole rows, then fetches rows for a page
 * by ID. IndexLogView reads only ID, 序号, 总期数, the two hits columns and the 追加 flag for every
 * matching row. It counts checked rows by hits and sorts small keys in memory into the same order
 * LogViewQuery gives. LoadLogRowsById then reads the full rows for a slice of those IDs in batches
 * and returns them in the order given.
 */
#include "LogViewIndex.h"

#include "store/Schema.h"
#include "store/Sql.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <limits>
#include <tuple>
#include <unordered_map>

namespace cq::log {

namespace {
// NULL sorts below every number, as the engine sorts it: last in a descending order.
constexpr std::int32_t NoHits = std::numeric_limits<std::int32_t>::min();
// How many rows pass between two looks at the stop callback: it is checked at rows 0, 4096, 8192
// and so on.
constexpr int StopLookEvery = 4096;
// The most IDs one statement binds (old engines allow 999 values).
constexpr std::size_t IdsPerStatement = 500;

// The sort key of one row, in LogViewQuery's order; id comes last and breaks every tie, since IDs
// are unique.
struct Key {
    std::int32_t period;
    std::int32_t red;
    std::int32_t blue;
    std::int32_t id;
};

std::int32_t hitsValue(const QSqlQuery& q, int column)
{
    return q.isNull(column) ? NoHits : q.value(column).toInt();
}
} // namespace

std::optional<LogViewIndex> IndexLogView(const QSqlDatabase& db, int period, int mark,
                                         const std::function<bool()>& stopped, const Game& game)
{
    QStringList where;
    QVariantList values;
    // These are the same conditions as LogViewQuery: a period or mark below 1 adds no filter.
    if (period >= 1) {
        where << QStringLiteral("总期数=?");
        values << period;
    }
    if (mark >= 1) {
        where << QStringLiteral("缩水标记=?");
        values << mark;
    }
    // Rows checked with 追加 are paid with it: counted apart where the game has it.
    const bool zhuijia = game.zhuijiaYuan > 0;
    // Without 追加, a literal 0 is selected, so column 5 always exists and every row counts as
    // bought without it.
    QString sql = QStringLiteral("SELECT ID,序号,总期数,%1,%2,%3 FROM 日志表")
                      .arg(store::FrontHitsColumn(game), store::BackHitsColumn(game),
                           zhuijia ? store::LogZhuijiaColumn : QStringLiteral("0"));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    QSqlQuery q = store::Exec(db, sql, values);

    LogViewIndex index;
    std::vector<Key> keys;
    // Keys are collected in the table's order; stopping here returns nullopt and drops everything
    // read so far.
    for (int read = 0; q.next(); ++read) {
        if (stopped && read % StopLookEvery == 0 && stopped())
            return std::nullopt;
        const Key key{q.value(2).toInt(), hitsValue(q, 3), hitsValue(q, 4), q.value(0).toInt()};
        keys.push_back(key);
        // largestSerial and largestPeriod cover every matching row, checked or not.
        index.largestSerial = std::max(index.largestSerial, q.value(1).toInt());
        index.largestPeriod = std::max(index.largestPeriod, key.period);
        // A row with either hits column NULL is not checked: it is sorted but not counted.
        if (key.red == NoHits || key.blue == NoHits)
            continue;
        index.anyChecked = true;
        // Hits outside 0..frontCount or 0..backCount fall outside the count table, so such rows
        // set anyChecked but add to no cell.
        if (key.red >= 0 && key.red <= game.shape.frontCount && key.blue >= 0 && key.blue <= game.shape.backCount)
            ++index.hits[q.value(5).toInt() != 0 ? 1 : 0][static_cast<std::size_t>(key.red)]
                        [static_cast<std::size_t>(key.blue)];
    }
    // The query's result is released before the sort, which needs only the keys.
    q.finish();
    // A stop requested during the last stretch of reading is still honoured before sorting.
    if (stopped && stopped())
        return std::nullopt;
    // LogViewQuery's order: 总期数, then the best hits first, then ID (which is unique).
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        // Swapping a and b on red and blue sorts those descending, while period and id stay
        // ascending. For example, in the same period with a.red 6 and b.red 4, (p,4,…) < (p,6,…),
        // so a comes first. NoHits, the smallest value, falls last.
        return std::tie(a.period, b.red, b.blue, a.id) < std::tie(b.period, a.red, a.blue, b.id);
    });
    index.ids.reserve(keys.size());
    for (const Key& k : keys)
        index.ids.push_back(k.id);
    return index;
}

std::vector<LogRow> LoadLogRowsById(const QSqlDatabase& db, std::span<const std::int32_t> ids, const Game& game)
{
    std::vector<LogRow> rows;
    rows.reserve(ids.size());
    // IDs go in batches of at most IdsPerStatement: 1200 IDs make three statements of 500, 500 and
    // 200.
    for (std::size_t from = 0; from < ids.size(); from += IdsPerStatement) {
        const std::span<const std::int32_t> part = ids.subspan(from, std::min(IdsPerStatement, ids.size() - from));
        QString marks = QStringLiteral("?");
        // part always holds at least one ID here, since from stays below ids.size(), so front()
        // has a value.
        QVariantList values{part.front()};
        for (std::size_t i = 1; i < part.size(); ++i) {
            marks += QStringLiteral(",?");
            values << part[i];
        }
        QSqlQuery q = store::Exec(
            db, QStringLiteral("SELECT %1 FROM 日志表 WHERE ID IN (%2)").arg(LogViewColumns(game), marks), values);
        // IN returns rows in no set order, so they are keyed by ID and then taken in the order of
        // part.
        std::unordered_map<std::int32_t, LogRow> found;
        found.reserve(part.size());
        while (q.next()) {
            const LogRow r = ReadLogRow(q, game);
            found.emplace(r.id, r);
        }
        // An ID given twice yields its row twice; an ID not found is skipped.
        for (const std::int32_t id : part) {
            if (const auto it = found.find(id); it != found.end())
                rows.push_back(it->second);
        }
    }
    return rows;
}

} // namespace cq::log
