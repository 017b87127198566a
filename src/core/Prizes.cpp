#include "Prizes.h"

#include <limits>

namespace cq {

const char* PrizeLevelName(int level)
{
    static const char* const names[] = {"", "一等奖", "二等奖", "三等奖", "四等奖", "五等奖", "六等奖", "临时奖"};
    return level >= 1 && level <= TemporaryPrizeLevel ? names[level] : "";
}

int PrizeLevel(int redHits, int blueHit, const PrizeTable& table)
{
    const bool blue = blueHit != 0;
    switch (redHits) {
    case 6: return blue ? 1 : 2;
    case 5: return blue ? 3 : 4;
    case 4: return blue ? 4 : 5;
    case 3:
        if (blue)
            return 5;
        return table.level[TemporaryPrizeLevel].listed ? TemporaryPrizeLevel : 0;
    default: return blue ? 6 : 0;
    }
}

std::optional<std::int64_t> PrizeYuan(int level, const PrizeTable& table)
{
    switch (level) {
    case 3: return 3000;
    case 4: return 200;
    case 5: return 10;
    case 6: return 5;
    case 1:
    case 2:
    case TemporaryPrizeLevel: {
        const auto& amount = table.level[level].yuanPerTicket;
        if (amount && *amount > 0 && *amount <= MaxAmount)
            return amount;
        return std::nullopt;
    }
    default: return 0;
    }
}

namespace {
std::int64_t saturated(bool positive)
{
    return positive ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}
} // namespace

std::int64_t AddYuan(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? saturated(b > 0) : sum;
}

std::int64_t SubtractYuan(std::int64_t a, std::int64_t b)
{
    std::int64_t difference = 0;
    return __builtin_sub_overflow(a, b, &difference) ? saturated(b < 0) : difference;
}

std::int64_t MultiplyYuan(std::int64_t a, std::int64_t b)
{
    std::int64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? saturated((a < 0) == (b < 0)) : product;
}

PrizeSummary SummarisePrizes(const HitCounts& hits, const PrizeTable& table)
{
    PrizeSummary s;
    for (int red = 0; red <= 6; ++red) {
        for (int blue = 0; blue <= 1; ++blue) {
            const std::int64_t n = hits[red][blue];
            s.tickets = AddYuan(s.tickets, n);
            const int level = PrizeLevel(red, blue, table);
            if (level != 0)
                s.winners[level] = AddYuan(s.winners[level], n);
        }
    }
    s.cost = MultiplyYuan(s.tickets, TicketCostYuan);
    for (int level = 1; level <= TemporaryPrizeLevel; ++level) {
        if (s.winners[level] == 0)
            continue;
        if (const auto yuan = PrizeYuan(level, table)) {
            s.levelYuan[level] = MultiplyYuan(s.winners[level], *yuan);
            s.winnings = AddYuan(s.winnings, *s.levelYuan[level]);
        } else {
            s.floatingLeftOut = true;
        }
    }
    return s;
}

} // namespace cq
