/*
 * Checks how a hit pattern of reds and blues maps to a prize level and an amount through a
 * PrizeTable, and how a period's hit counts add up to tickets, cost, winners per level and
 * winnings. Floating levels take their amount only from a table that lists it, and fixed levels
 * pay without one. It also checks that amounts too large to be paid count as unknown and that
 * every yuan sum saturates at the int64 bounds instead of wrapping.
 */
#include "core/Prizes.h"

#include <gtest/gtest.h>

#include <limits>

using namespace cq;

namespace {

// The published table of draw 2025063, and one that also lists a temporary
// 3+0 level paying 5 元.
PrizeTable published()
{
    PrizeTable t;
    // Both arrays are indexed by level, so entry 0 is only padding and the loop reads levels 1 to
    // 6.
    const std::int64_t winners[] = {0, 12, 77, 617, 45795, 1009501, 6329337};
    const std::int64_t yuan[] = {0, 7110664, 411168, 3000, 200, 10, 5};
    for (int level = 1; level <= 6; ++level)
        t.level[level] = {true, winners[level], yuan[level]};
    return t;
}

PrizeTable withTemporaryLevel()
{
    PrizeTable t = published();
    t.level[TemporaryPrizeLevel] = {true, 2000000, 5};
    return t;
}

} // namespace

TEST(Prizes, LevelAndAmountOfEveryHitPattern)
{
    // A default table lists no level, yet the fixed levels still pay, as the 5+1 case with `none`
    // shows by paying 3000.
    const PrizeTable none;
    const PrizeTable table = published();
    const PrizeTable temporary = withTemporaryLevel();
    PrizeTable noWinnerOfLevel1 = published();
    noWinnerOfLevel1.level[1] = {true, 0, 0};
    PrizeTable unpublished = published();
    unpublished.level[2].yuanPerTicket.reset();
    PrizeTable temporaryUnpublished = published();
    temporaryUnpublished.level[TemporaryPrizeLevel] = {true, std::nullopt, std::nullopt};

    struct Case {
        const char* what;
        int red, blue;
        const PrizeTable* table;
        int level;
        std::optional<std::int64_t> yuan;
    };
    // 4+1 and 5+0 share level 4. 3+0 reaches level 7 only when the table lists the temporary
    // level; otherwise it is level 0 with 0 yuan, as 2+0 and 0+0 are. An unknown amount (nullopt)
    // differs from 0.
    const Case cases[] = {
        {"6+1 from the table", 6, 1, &table, 1, 7110664},
        {"6+1 without a table is floating, unknown", 6, 1, &none, 1, std::nullopt},
        {"6+1 when nobody won it in the real draw", 6, 1, &noWinnerOfLevel1, 1, std::nullopt},
        {"6+0 from the table", 6, 0, &table, 2, 411168},
        {"6+0 with the amount unpublished", 6, 0, &unpublished, 2, std::nullopt},
        {"5+1 fixed", 5, 1, &none, 3, 3000},
        {"5+0 fixed", 5, 0, &none, 4, 200},
        {"4+1 fixed", 4, 1, &table, 4, 200},
        {"4+0 fixed", 4, 0, &none, 5, 10},
        {"3+1 stays 五等奖 with a temporary level", 3, 1, &temporary, 5, 10},
        {"3+1 fixed", 3, 1, &none, 5, 10},
        {"3+0 with a temporary level listed", 3, 0, &temporary, 7, 5},
        {"3+0 with a temporary level, amount unpublished", 3, 0, &temporaryUnpublished, 7, std::nullopt},
        {"3+0 without a temporary level", 3, 0, &table, 0, 0},
        {"2+1", 2, 1, &none, 6, 5},
        {"1+1", 1, 1, &table, 6, 5},
        {"0+1", 0, 1, &temporary, 6, 5},
        {"2+0", 2, 0, &temporary, 0, 0},
        {"0+0", 0, 0, &none, 0, 0},
    };
    // The level found is fed back into PrizeYuan, so a wrong level also shows up as a wrong
    // amount.
    for (const Case& c : cases) {
        const int level = PrizeLevel(c.red, c.blue, *c.table);
        EXPECT_EQ(level, c.level) << c.what;
        EXPECT_EQ(PrizeYuan(level, *c.table), c.yuan) << c.what;
    }
}

TEST(Prizes, SummaryOfAPeriod)
{
    // Tickets total 1+1+2+1+3+4+5+10 = 27 and cost 54 at 2 per ticket. Fourth prizes are 3 tickets
    // at 200 = 600, fifth 3 at 10 = 30, sixth 5 at 5 = 25, and the temporary level, where listed,
    // 4 at 5 = 20.
    HitCounts hits{};
    hits[6][0] = 1; // 二等奖
    hits[5][1] = 1; // 三等奖
    hits[4][1] = 2; // 四等奖
    hits[5][0] = 1; // 四等奖
    hits[3][1] = 3; // 五等奖
    hits[3][0] = 4; // 临时奖 only where listed
    hits[0][1] = 5; // 六等奖
    hits[2][0] = 10;

    struct Case {
        const char* what;
        PrizeTable table;
        std::array<std::int64_t, 8> winners;
        std::int64_t winnings;
        bool leftOut;
    };
    PrizeTable unpublished2 = published();
    unpublished2.level[2].yuanPerTicket.reset();
    // Entry 0 of `winners` stays 0 although 14 or 10 tickets win nothing. A floating level with no
    // known amount sets `leftOut` and adds nothing to winnings.
    const Case cases[] = {
        {"published table", published(), {0, 0, 1, 1, 3, 3, 5, 0}, 411168 + 3000 + 600 + 30 + 25, false},
        {"no table: 二等奖 left out", PrizeTable{}, {0, 0, 1, 1, 3, 3, 5, 0}, 3000 + 600 + 30 + 25, true},
        {"with the temporary level", withTemporaryLevel(), {0, 0, 1, 1, 3, 3, 5, 4}, 411168 + 3000 + 600 + 30 + 25 + 20,
         false},
        {"二等奖 unpublished", unpublished2, {0, 0, 1, 1, 3, 3, 5, 0}, 3000 + 600 + 30 + 25, true},
    };
    for (const Case& c : cases) {
        const PrizeSummary s = SummarisePrizes(hits, c.table);
        EXPECT_EQ(s.tickets, 27) << c.what;
        EXPECT_EQ(s.cost, 54) << c.what;
        EXPECT_EQ(s.winners, c.winners) << c.what;
        EXPECT_EQ(s.winnings, c.winnings) << c.what;
        EXPECT_EQ(s.floatingLeftOut, c.leftOut) << c.what;
        EXPECT_EQ(s.balance(), c.winnings - 54) << c.what;
        EXPECT_EQ(s.levelYuan[2].has_value(), !c.leftOut) << c.what;
    }
    EXPECT_EQ(SummarisePrizes(HitCounts{}, published()).tickets, 0);
}

TEST(Prizes, ImpossibleAmountsAreUnknownAndNoSumWrapsRound)
{
    // An amount no draw can pay (stored before amounts were bounded) is not
    // published, and huge counts stop at the bound instead of turning negative.
    PrizeTable table = published();
    // This value lies above MaxAmount, so PrizeYuan treats it as unpublished, while MaxAmount
    // itself is still accepted.
    table.level[1].yuanPerTicket = 999'999'999'999'999'999;
    EXPECT_FALSE(PrizeYuan(1, table).has_value());
    table.level[1].yuanPerTicket = MaxAmount;
    EXPECT_EQ(PrizeYuan(1, table), MaxAmount);

    HitCounts hits{};
    hits[6][1] = 4'000'000;
    // Ticket count, cost and winnings (4,000,000 × MaxAmount) each saturate at the int64 maximum,
    // so the balance is max − max = 0 rather than some wrapped value.
    hits[0][1] = std::numeric_limits<std::int64_t>::max() - 10;
    const PrizeSummary s = SummarisePrizes(hits, table);
    EXPECT_EQ(s.tickets, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(s.cost, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(s.winnings, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(s.balance(), 0);

    EXPECT_EQ(AddYuan(std::numeric_limits<std::int64_t>::max(), 1), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(SubtractYuan(std::numeric_limits<std::int64_t>::min(), 1), std::numeric_limits<std::int64_t>::min());
    // The true product is far below the int64 minimum, so the result clamps there. The 3 × 7 case
    // shows that ordinary products stay exact.
    EXPECT_EQ(MultiplyYuan(-MaxAmount, MaxAmount), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(MultiplyYuan(3, 7), 21);
}
