/*
 * Checks the two game descriptions (ticket counts, ball shapes, draw weekdays and minute, lookup
 * by key and id), the yearly draw counts, the fixed parameter bands, and parameters computed from
 * a hand-built window.
 */
#include "core/CaiPiao.h"
#include "core/FilterSettings.h"
#include "core/Game.h"

#include <gtest/gtest.h>

using namespace cq;

TEST(Game, EachGameIsItsOwnShapeAndSchedule)
{
    // The expected counts are products of binomials: 17,721,088 is C(33,6) × 16 and 21,425,712 is
    // C(35,5) × C(12,2) = 324,632 × 66.
    struct Case {
        const Game& game;
        std::int64_t space;
        int frontCount, frontMax, backCount, backMax;
        std::initializer_list<int> drawDays; // 0 Sunday … 6 Saturday
        // Minutes after midnight, so 21 * 60 + 15 is 1275.
        int drawMinute;
    };
    const Case cases[] = {
        {SsqGame(), 17'721'088, 6, 33, 1, 16, {0, 2, 4}, 21 * 60 + 15},
        {DltGame(), 21'425'712, 5, 35, 2, 12, {1, 3, 6}, 21 * 60 + 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game.key));
        EXPECT_EQ(c.game.ticketSpace(), c.space);
        EXPECT_EQ(c.game.shape, (GameShape{c.frontCount, c.frontMax, c.backCount, c.backMax}));
        // All seven weekdays are checked, so drawsOn must also be false on every day absent from
        // drawDays.
        for (int d = 0; d < 7; ++d)
            EXPECT_EQ(c.game.drawsOn(d), std::find(c.drawDays.begin(), c.drawDays.end(), d) != c.drawDays.end()) << d;
        EXPECT_EQ(c.game.drawMinute, c.drawMinute);
        // Both lookups must return the very object the case names, compared by address.
        EXPECT_EQ(GameByKey(c.game.key), &c.game);
        EXPECT_EQ(&GameOf(c.game.id), &c.game);
    }
    EXPECT_EQ(GameByKey("kl8"), nullptr);
}

TEST(Game, DrawsBeforeAYearAddUpTheCompleteYears)
{
    // Counts are cumulative: 93 draws fall in 2007; an unfinished year such as 2026, and any year
    // after it, has no count.
    EXPECT_EQ(DrawsBeforeYear(DltGame(), 2007), 0);
    EXPECT_EQ(DrawsBeforeYear(DltGame(), 2008), 93);
    EXPECT_EQ(DrawsBeforeYear(DltGame(), 2026), 2818); // the shipped history: 2913 draws, 95 of them in 2026
    EXPECT_EQ(DrawsInYear(DltGame(), 2020), 134);
    EXPECT_EQ(DrawsInYear(DltGame(), 2026), std::nullopt);
    EXPECT_EQ(DrawsBeforeYear(DltGame(), 2027), std::nullopt);
    EXPECT_EQ(DrawsBeforeYear(SsqGame(), 2026), 3397); // 3493 shipped draws, 96 of them in 2026
}

// Every band holds a value its parameter can take, the bands of a kind do not
// overlap, and the small kinds of 大乐透 are covered value by value.
TEST(Game, FixedBandsLieInsideEachParametersRange)
{
    for (const Game* game : {&SsqGame(), &DltGame()}) {
        SCOPED_TRACE(std::string(game->key));
        for (int kind = 1; kind <= ParamKindCount; ++kind) {
            const ValueRange range = game->parameterRange[static_cast<std::size_t>(kind)];
            const int slots = KindSlotCount(kind, *game);
            ASSERT_GT(slots, 0);
            ASSERT_LE(slots, SlotCount);
            // Slot s must lie wholly below slot s − 1, so bands descend as s grows.
            for (int s = 1; s <= slots; ++s) {
                const Slot band = FixedBand(kind, s, *game);
                EXPECT_LE(band.low, band.high);
                EXPECT_LE(range.low, band.high) << kind << '/' << s;
                EXPECT_LE(band.low, range.high) << kind << '/' << s;
                if (s > 1)
                    EXPECT_LT(band.high, FixedBand(kind, s - 1, *game).low) << kind << '/' << s;
            }
        }
    }
    // For these kinds slot 1 must reach the range's high end and the last slot its low end.
    for (const int kind : {KindOdd, KindDiagonal, KindRepeat, KindBlue}) {
        const ValueRange range = DltGame().parameterRange[static_cast<std::size_t>(kind)];
        EXPECT_EQ(FixedBand(kind, 1, DltGame()).high, range.high) << kind;
        EXPECT_EQ(FixedBand(kind, KindSlotCount(kind, DltGame()), DltGame()).low, range.low) << kind;
    }
}

TEST(Game, ParametersOfFiveFrontsLeaveTheBacksOut)
{
    HistoryWindow w;
    const std::int16_t rows[11][7] = {
        {1, 2, 17, 34, 35, 1, 2}, // the ticket: backs 1 and 2 equal fronts of row 1, and must not count
        {1, 3, 18, 20, 33, 1, 2},  {5, 6, 7, 8, 9, 10, 11},   {1, 10, 11, 12, 13, 1, 3},
        {2, 20, 21, 22, 23, 4, 5}, {17, 24, 25, 26, 27, 6, 7}, {34, 28, 29, 30, 31, 8, 9},
        {4, 5, 6, 7, 8, 1, 2},     {35, 1, 2, 3, 4, 1, 2},     {9, 10, 11, 12, 13, 1, 2},
        {14, 15, 16, 18, 19, 1, 2},
    };
    // Row 0 holds the ticket and rows 1..10 the draws before it; columns start at 1, hence c + 1.
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 7; ++c)
            w.at(r, c + 1) = rows[r][c];
    const DrawParameters p = ComputeParameters(w, DltShape);
    // 89 is 1 + 2 + 17 + 34 + 35, 34 is 35 − 1, and 3 counts the odd fronts 1, 17 and 35.
    EXPECT_EQ(p.maHe, 89);
    EXPECT_EQ(p.maJu, 34);
    EXPECT_EQ(p.jiShu, 3);
    EXPECT_EQ(p.zhiLuo, 1);        // 1
    EXPECT_EQ(p.xieXian, 3);       // 2 (beside 1 and 3), 17 (18), 34 (33)
    EXPECT_EQ(p.temperatureI, 4);  // rows 1, 3, 4, 5 hold 1, 1, 2, 17 among their fronts
    EXPECT_EQ(p.temperatureII, 8); // and rows 6 and 8 hold 34, and 35, 1, 2
}
