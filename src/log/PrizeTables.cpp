/*
 * Loads prize tables from 奖级 and works out what log rows won. The free functions read one draw's
 * levels or all of them, map a 总期数 to its draw label in 历史记录, and find the pool of the period
 * before. PrizeTablesByPeriod caches, per 总期数, the table, the rule for that label and the prize
 * options, loading them on first use. prizeOf prices one row from that cache, and the two
 * summarise overloads count rows by hits and total their prizes, paid with and without 追加.
 */
#include "PrizeTables.h"

#include "LogTable.h"

#include "store/Schema.h"
#include "store/Sql.h"

#include <QSqlQuery>
#include <QVariant>

namespace cq::log {

namespace {

std::optional<std::int64_t> optionalInteger(const QSqlQuery& q, int column)
{
    // NULL stays nullopt, so an unlisted winner count or amount is kept apart from 0.
    return q.isNull(column) ? std::nullopt : std::optional<std::int64_t>(q.value(column).toLongLong());
}

// 期数, 奖级, 中奖注数, 每注奖金, and 追加's two columns where the game has 追加.
QString prizeColumns(const Game& game)
{
    // readLevel reads these by position: 期数 at 0, 奖级 at 1, 中奖注数 at 2, 每注奖金 at 3, then the two 追加
    // columns at 4 and 5.
    QString columns = QStringLiteral("期数,奖级,中奖注数,每注奖金");
    if (store::HasZhuijia(game))
        columns += QStringLiteral(",%1,%2").arg(store::ZhuijiaWinnersColumn, store::ZhuijiaYuanColumn);
    return columns;
}

void readLevel(const QSqlQuery& q, PrizeTable& table, const Game& game)
{
    const int level = q.value(1).toInt();
    // A 奖级 outside 1..MaxPrizeLevel is skipped; a level listed twice keeps the last row read.
    if (level < 1 || level > MaxPrizeLevel)
        return;
    PrizeTable::Level& l = table.level[level];
    // listed tells a level that appears in 奖级 apart from one that does not, even when its values
    // are NULL.
    l.listed = true;
    l.winners = optionalInteger(q, 2);
    l.yuanPerTicket = optionalInteger(q, 3);
    if (store::HasZhuijia(game))
        table.zhuijia[level] = {optionalInteger(q, 4), optionalInteger(q, 5)};
}

} // namespace

PrizeTable LoadPrizeTable(const QSqlDatabase& db, std::int32_t label, const Game& game)
{
    PrizeTable table;
    // The table is looked up by the draw's label in 期数, not by 总期数; DrawLabel makes that mapping.
    QSqlQuery q =
        store::Exec(db, QStringLiteral("SELECT %1 FROM 奖级 WHERE 期数=?").arg(prizeColumns(game)), {label});
    while (q.next())
        readLevel(q, table, game);
    return table;
}

std::unordered_map<std::int32_t, PrizeTable> LoadPrizeTables(const QSqlDatabase& db, const Game& game)
{
    std::unordered_map<std::int32_t, PrizeTable> tables;
    QSqlQuery q = store::Exec(db, QStringLiteral("SELECT %1 FROM 奖级").arg(prizeColumns(game)));
    // operator[] creates an empty table the first time a label is seen; each row then fills one
    // level of it.
    while (q.next())
        readLevel(q, tables[q.value(0).toInt()], game);
    return tables;
}

std::int32_t DrawLabel(const QSqlDatabase& db, int period)
{
    // A 总期数 with no row in 历史记录 reads as label 0.
    return store::Scalar(db, QStringLiteral("SELECT 期数 FROM 历史记录 WHERE 总期数=? LIMIT 1"), {period}).toInt();
}

std::optional<std::int64_t> PreviousPool(const QSqlDatabase& db, int period)
{
    // The pool is that of the draw whose 总期数 is one less, joined by label to 开奖信息.
    const QVariant pool = store::Scalar(
        db, QStringLiteral("SELECT 开奖信息.奖池 FROM 历史记录 JOIN 开奖信息 ON 开奖信息.期数=历史记录.期数 "
                           "WHERE 历史记录.总期数=? LIMIT 1"),
        {period - 1});
    // No such draw gives an invalid value and a NULL pool gives a null one; both mean the pool is
    // unknown.
    if (!pool.isValid() || pool.isNull())
        return std::nullopt;
    return pool.toLongLong();
}

const PrizeTablesByPeriod::PeriodPrizes& PrizeTablesByPeriod::prizesOf(int period)
{
    // Each period is loaded once: the first call runs the queries and later ones read the cache.
    // Elements of an unordered_map keep their address on insert, so returned references stay valid
    // while this object lives.
    auto found = tables_.find(period);
    if (found == tables_.end()) {
        const std::int32_t label = DrawLabel(db_, period);
        PeriodPrizes prizes{LoadPrizeTable(db_, label, *game_), &PrizeRuleFor(*game_, label), {}};
        // The previous pool is fetched only for rules that raise prizes from the pool; otherwise
        // it stays empty.
        if (prizes.rule->raisedFromPool)
            prizes.options.previousPool = PreviousPool(db_, period);
        found = tables_.emplace(period, std::move(prizes)).first;
    }
    return found->second;
}

const PrizeTable& PrizeTablesByPeriod::forPeriod(int period)
{
    return prizesOf(period).table;
}

const PrizeRule& PrizeTablesByPeriod::ruleFor(int period)
{
    return *prizesOf(period).rule;
}

RowPrize PrizeTablesByPeriod::prizeOf(const LogRow& row)
{
    // A row missing either hit is unchecked and gets a default RowPrize.
    if (!row.redHits || !row.blueHit)
        return {};
    const PeriodPrizes& p = prizesOf(row.period);
    // 双色球 reads any blue hit but 0 as one; hits a row cannot hold win nothing.
    const int level = game_->id == GameId::Ssq ? PrizeLevel(*row.redHits, *row.blueHit, p.table)
                                               : PrizeLevel(*p.rule, p.table, *row.redHits, *row.blueHit);
    // The cached options are copied, so one row's 追加 never carries over to the next.
    PrizeOptions options = p.options;
    options.zhuijia = row.zhuijia;
    // Level 0 pays 0 without calling PrizeYuan.
    return {true, level, level == 0 ? std::optional<std::int64_t>(0) : PrizeYuan(*p.rule, p.table, level, options),
            p.rule};
}

PrizeSummary PrizeTablesByPeriod::summarise(std::span<const LogRow> rows, int period)
{
    const GameShape& shape = game_->shape;
    std::array<HitCounts, 2> hits{}; // bought without 追加, with it
    for (const LogRow& r : rows) {
        // Only rows of the given period whose hits fit the count table are counted; others are
        // ignored.
        if (r.period == period && r.redHits && r.blueHit && *r.redHits >= 0 && *r.redHits <= shape.frontCount
            && *r.blueHit >= 0 && *r.blueHit <= shape.backCount)
            ++hits[r.zhuijia ? 1 : 0][static_cast<std::size_t>(*r.redHits)][static_cast<std::size_t>(*r.blueHit)];
    }
    return summarise(hits, period);
}

PrizeSummary PrizeTablesByPeriod::summarise(const std::array<HitCounts, 2>& hits, int period)
{
    const PeriodPrizes& p = prizesOf(period);
    // The 追加 rows use the same options with zhuijia set; the two summaries are then combined into
    // one.
    PrizeOptions with = p.options;
    with.zhuijia = true;
    return CombineSummaries(SummarisePrizes(hits[0], *p.rule, p.table, p.options),
                            SummarisePrizes(hits[1], *p.rule, p.table, with));
}

} // namespace cq::log
