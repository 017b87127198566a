#include "PrizeTables.h"

#include "LogTable.h"

#include "store/Sql.h"

#include <QSqlQuery>
#include <QVariant>

namespace cq::log {

namespace {

std::optional<std::int64_t> optionalInteger(const QSqlQuery& q, int column)
{
    return q.isNull(column) ? std::nullopt : std::optional<std::int64_t>(q.value(column).toLongLong());
}

void readLevel(const QSqlQuery& q, PrizeTable& table)
{
    const int level = q.value(1).toInt();
    if (level < 1 || level > TemporaryPrizeLevel)
        return;
    PrizeTable::Level& l = table.level[level];
    l.listed = true;
    l.winners = optionalInteger(q, 2);
    l.yuanPerTicket = optionalInteger(q, 3);
}

} // namespace

PrizeTable LoadPrizeTable(const QSqlDatabase& db, std::int32_t label)
{
    PrizeTable table;
    QSqlQuery q = store::Exec(db, QStringLiteral("SELECT 期数,奖级,中奖注数,每注奖金 FROM 奖级 WHERE 期数=?"), {label});
    while (q.next())
        readLevel(q, table);
    return table;
}

std::unordered_map<std::int32_t, PrizeTable> LoadPrizeTables(const QSqlDatabase& db)
{
    std::unordered_map<std::int32_t, PrizeTable> tables;
    QSqlQuery q = store::Exec(db, QStringLiteral("SELECT 期数,奖级,中奖注数,每注奖金 FROM 奖级"));
    while (q.next())
        readLevel(q, tables[q.value(0).toInt()]);
    return tables;
}

std::int32_t DrawLabel(const QSqlDatabase& db, int period)
{
    return store::Scalar(db, QStringLiteral("SELECT 期数 FROM 历史记录 WHERE 总期数=? LIMIT 1"), {period}).toInt();
}

const PrizeTable& PrizeTablesByPeriod::forPeriod(int period)
{
    auto found = tables_.find(period);
    if (found == tables_.end())
        found = tables_.emplace(period, LoadPrizeTable(db_, DrawLabel(db_, period))).first;
    return found->second;
}

RowPrize PrizeTablesByPeriod::prizeOf(const LogRow& row)
{
    if (!row.redHits || !row.blueHit)
        return {};
    const PrizeTable& table = forPeriod(row.period);
    const int level = PrizeLevel(*row.redHits, *row.blueHit, table);
    return {true, level, level == 0 ? std::optional<std::int64_t>(0) : PrizeYuan(level, table)};
}

PrizeSummary PrizeTablesByPeriod::summarise(std::span<const LogRow> rows, int period)
{
    HitCounts hits{};
    for (const LogRow& r : rows) {
        if (r.period == period && r.redHits && r.blueHit && *r.redHits >= 0 && *r.redHits <= 6 && *r.blueHit >= 0
            && *r.blueHit <= 1)
            ++hits[static_cast<std::size_t>(*r.redHits)][static_cast<std::size_t>(*r.blueHit)];
    }
    return SummarisePrizes(hits, forPeriod(period));
}

} // namespace cq::log
