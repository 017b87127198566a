/*
 * Turns a prize rule and a draw's published table into amounts per ticket and money summaries per
 * draw. PrizeLevel picks the first level, from level 1 up, whose matches include the hits.
 * PrizeYuan asks baseYuan for the amount before 追加, which takes a published table amount where
 * allowed, else the rule's fixed or raised figure. SummarisePrizes runs every front and back hit
 * count through both, and CombineSummaries merges two summaries of one draw. All money arithmetic
 * saturates at the int64 bounds, and the overloads without a rule use 双色球's single version.
 */
#include "Prizes.h"

#include <limits>

namespace cq {

namespace {

const PrizeRule& ssqRule()
{
    // ssqRules builds a single version, so the front of the list holds for every 双色球 draw.
    return PrizeRulesOf(SsqGame()).front();
}

// An amount a source published: positive and no larger than any draw pays.
std::optional<std::int64_t> published(const std::optional<std::int64_t>& amount)
{
    // Zero, a negative amount or one over MaxAmount counts as unpublished, so the caller falls
    // back to the rule.
    if (amount && *amount > 0 && *amount <= MaxAmount)
        return amount;
    return std::nullopt;
}

std::optional<std::int64_t> baseYuan(const PrizeRule& rule, const PrizeLevelRule& l, const PrizeTable::Level& listed,
                                     const PrizeOptions& options)
{
    // A floating level always takes the table's amount; a fixed level takes it only where the rule
    // lets the table win, which 双色球's rule does not.
    if (!l.yuan || rule.tableWinsOverFixed)
        if (const auto amount = published(listed.yuanPerTicket))
            return amount;
    if (!l.yuan)
        return std::nullopt;
    // A raised amount needs the previous pool: 大乐透 v5 level 4 pays 380 after a pool of at least
    // 800,000,000, else 300, and is unknown without the pool.
    if (l.raisedYuan && rule.raisedFromPool) {
        if (!options.previousPool)
            return std::nullopt;
        return *options.previousPool >= *rule.raisedFromPool ? l.raisedYuan : l.yuan;
    }
    return l.yuan;
}

std::int64_t saturated(bool positive)
{
    // The result stops at the bound on the side where the true result lay, so a total never wraps
    // to the other sign.
    return positive ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

} // namespace

const char* PrizeLevelName(int level)
{
    return level >= 1 && level <= TemporaryPrizeLevel ? ssqRule().level[static_cast<std::size_t>(level)].name.data() : "";
}

std::string_view PrizeLevelName(const PrizeRule& rule, int level)
{
    return level >= 1 && level <= rule.levels ? rule.level[static_cast<std::size_t>(level)].name : std::string_view();
}

int PrizeLevel(const PrizeRule& rule, const PrizeTable& table, int frontHits, int backHits)
{
    for (int level = 1; level <= rule.levels; ++level) {
        const PrizeLevelRule& l = rule.level[static_cast<std::size_t>(level)];
        // A temporary level is skipped unless this draw's table lists it, so 双色球's 3+0 otherwise
        // reaches no level.
        if (l.onlyWhenListed && !table.level[static_cast<std::size_t>(level)].listed)
            continue;
        if (l.reachedBy(frontHits, backHits))
            return level;
    }
    return 0;
}

std::optional<std::int64_t> PrizeYuan(const PrizeRule& rule, const PrizeTable& table, int level,
                                      const PrizeOptions& options)
{
    // Level 0 and levels beyond the rule pay a known 0, unlike an empty result, which means
    // unknown.
    if (level < 1 || level > rule.levels)
        return 0;
    const auto i = static_cast<std::size_t>(level);
    const PrizeLevelRule& l = rule.level[i];
    const std::optional<std::int64_t> base = baseYuan(rule, l, table.level[i], options);
    // An unknown base stays unknown with 追加, and the option is ignored where the game has no 追加
    // price.
    if (!base || !options.zhuijia || rule.zhuijiaTicketYuan == 0)
        return base;
    if (const auto extra = published(table.zhuijia[i].yuanPerTicket))
        return AddYuan(*base, *extra);
    // Without a published 追加 amount, the level's percent is applied and cut to whole yuan: a base
    // of 5000 at 60 % adds 3000, paying 8000.
    return AddYuan(*base, MultiplyYuan(*base, l.zhuijiaPercent) / 100);
}

std::int64_t TicketYuan(const PrizeRule& rule, bool zhuijia)
{
    return zhuijia && rule.zhuijiaTicketYuan > 0 ? rule.zhuijiaTicketYuan : rule.ticketYuan;
}

int PrizeLevel(int redHits, int blueHit, const PrizeTable& table)
{
    // Red hits outside 0..6 count as none, and any nonzero blue counts as one hit.
    const int reds = redHits >= 0 && redHits <= SsqShape.frontCount ? redHits : 0;
    return PrizeLevel(ssqRule(), table, reds, blueHit != 0 ? 1 : 0);
}

std::optional<std::int64_t> PrizeYuan(int level, const PrizeTable& table)
{
    return PrizeYuan(ssqRule(), table, level);
}

std::int64_t AddYuan(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    // An addition overflows upward only when b is positive.
    return __builtin_add_overflow(a, b, &sum) ? saturated(b > 0) : sum;
}

std::int64_t SubtractYuan(std::int64_t a, std::int64_t b)
{
    std::int64_t difference = 0;
    // A subtraction overflows upward only when b is negative.
    return __builtin_sub_overflow(a, b, &difference) ? saturated(b < 0) : difference;
}

std::int64_t MultiplyYuan(std::int64_t a, std::int64_t b)
{
    std::int64_t product = 0;
    // Equal signs overflow to the maximum, differing signs to the minimum.
    return __builtin_mul_overflow(a, b, &product) ? saturated((a < 0) == (b < 0)) : product;
}

PrizeSummary SummarisePrizes(const HitCounts& hits, const PrizeRule& rule, const PrizeTable& table,
                             const PrizeOptions& options)
{
    PrizeSummary s;
    // Every cell of the hit grid adds to tickets; its tickets go to the one level its hits reach
    // under this table, if any.
    for (int front = 0; front <= MostFrontHits; ++front) {
        for (int back = 0; back <= MostBackHits; ++back) {
            const std::int64_t n = hits[static_cast<std::size_t>(front)][static_cast<std::size_t>(back)];
            s.tickets = AddYuan(s.tickets, n);
            const int level = PrizeLevel(rule, table, front, back);
            if (level != 0)
                s.winners[static_cast<std::size_t>(level)] = AddYuan(s.winners[static_cast<std::size_t>(level)], n);
        }
    }
    s.cost = MultiplyYuan(s.tickets, TicketYuan(rule, options.zhuijia));
    for (int level = 1; level <= rule.levels; ++level) {
        const auto i = static_cast<std::size_t>(level);
        // A level nobody reached leaves levelYuan empty; for a reached level with an unknown
        // amount, its tickets stay out of winnings and floatingLeftOut is set.
        if (s.winners[i] == 0)
            continue;
        if (const auto yuan = PrizeYuan(rule, table, level, options)) {
            s.levelYuan[i] = MultiplyYuan(s.winners[i], *yuan);
            s.winnings = AddYuan(s.winnings, *s.levelYuan[i]);
        } else {
            s.floatingLeftOut = true;
        }
    }
    return s;
}

PrizeSummary SummarisePrizes(const HitCounts& hits, const PrizeTable& table)
{
    return SummarisePrizes(hits, ssqRule(), table);
}

PrizeSummary CombineSummaries(const PrizeSummary& a, const PrizeSummary& b)
{
    PrizeSummary s;
    s.tickets = AddYuan(a.tickets, b.tickets);
    s.cost = AddYuan(a.cost, b.cost);
    // All MaxPrizeLevel levels are merged by index, so summaries under rules with fewer levels
    // combine with the rest left at zero.
    for (std::size_t level = 1; level <= MaxPrizeLevel; ++level) {
        s.winners[level] = AddYuan(a.winners[level], b.winners[level]);
        // A side nobody won the level on adds nothing, known or not.
        if (b.winners[level] == 0)
            s.levelYuan[level] = a.levelYuan[level];
        else if (a.winners[level] == 0)
            s.levelYuan[level] = b.levelYuan[level];
        else if (a.levelYuan[level] && b.levelYuan[level])
            s.levelYuan[level] = AddYuan(*a.levelYuan[level], *b.levelYuan[level]);
    }
    // winnings sums only known amounts, and floatingLeftOut carries either side's gap.
    s.winnings = AddYuan(a.winnings, b.winnings);
    s.floatingLeftOut = a.floatingLeftOut || b.floatingLeftOut;
    return s;
}

} // namespace cq
