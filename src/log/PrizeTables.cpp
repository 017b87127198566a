#include "PrizeTables.h"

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

} // namespace cq::log
