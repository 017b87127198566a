#include "Prizes.h"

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
        if (amount && *amount > 0)
            return amount;
        return std::nullopt;
    }
    default: return 0;
    }
}

PrizeSummary SummarisePrizes(const HitCounts& hits, const PrizeTable& table)
{
    PrizeSummary s;
    for (int red = 0; red <= 6; ++red) {
        for (int blue = 0; blue <= 1; ++blue) {
            const std::int64_t n = hits[red][blue];
            s.tickets += n;
            const int level = PrizeLevel(red, blue, table);
            if (level != 0)
                s.winners[level] += n;
        }
    }
    s.cost = s.tickets * TicketCostYuan;
    for (int level = 1; level <= TemporaryPrizeLevel; ++level) {
        if (s.winners[level] == 0)
            continue;
        if (const auto yuan = PrizeYuan(level, table)) {
            s.levelYuan[level] = s.winners[level] * *yuan;
            s.winnings += *s.levelYuan[level];
        } else {
            s.floatingLeftOut = true;
        }
    }
    return s;
}

} // namespace cq
