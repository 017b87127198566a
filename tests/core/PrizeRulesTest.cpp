#include "core/Prizes.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

using namespace cq;

namespace {

// The published tables of the draws on either side of each change of
// 大乐透's rules up to 2019, as 17500.cn lists them: label, date, numbers,
// order drawn, sales, pool, then count and amount of levels 1–9 and of 追加
// on levels 1–3, then the add-on game.
const char* const realRows[] = {
    "10014 2010-02-01 18 19 30 33 35 02 04 - - - - - - - 59887023 117407301 0 0 9 341428 61 10372 92 3000 3128 500 "
    "12191 200 136381 10 1523591 5 0 0 0 0 1 204856 30 6223 0 5602 60",
    "10015 2010-02-03 03 10 14 18 28 08 10 - - - - - - - 60286444 118407987 1 9000457 22 109302 30 18834 128 3000 "
    "3860 600 11528 100 187366 10 1943227 5 0 0 0 0 4 65581 9 11300 0 9528 60",
    "14051 2014-05-05 01 07 11 29 30 03 11 30 01 11 07 29 03 11 141385481 426593556 6 6187200 62 78927 247 6000 939 "
    "3000 12093 600 46904 100 434301 10 3778860 5 0 0 2 3712320 17 47356 67 3600 0 0 60",
    "14052 2014-05-07 14 19 21 24 30 02 07 24 21 14 19 30 02 07 148553518 448239242 1 15000000 25 244998 468 5385 "
    "22449 200 433373 10 4086937 5 0 0 0 0 0 0 0 0 10 146998 134 3231 0 0 60",
    "19018 2019-02-18 03 18 19 26 34 06 12 34 03 18 26 19 06 12 206286685 7368392285 2 10000000 84 125429 640 5652 "
    "25309 200 497498 10 4871092 5 0 0 0 0 0 0 1 6000000 15 75257 271 3391 0 0 60",
    "19019 2019-02-20 04 11 19 25 32 01 02 32 19 25 04 11 01 02 240747642 7344326745 3 10000000 118 334715 396 10000 "
    "461 3000 16322 300 15068 200 43761 100 543334 15 5769716 5 1 8000000 37 267772 0 0 0 0 0",
};

// label (YYYYNNN) → the row's table; the levels of the draw's version are listed.
std::map<std::int32_t, PrizeTable> realTables()
{
    std::map<std::int32_t, PrizeTable> tables;
    for (const char* row : realRows) {
        std::istringstream in(row);
        std::vector<std::string> f;
        for (std::string field; in >> field;)
            f.push_back(field);
        const std::int32_t label = 2000000 + std::stoi(f[0]);
        const int levels = PrizeRuleFor(DltGame(), label).levels;
        PrizeTable& t = tables[label];
        for (int level = 1; level <= levels; ++level)
            t.level[level] = {true, std::stoll(f[16 + 2 * level]), std::stoll(f[17 + 2 * level])};
        for (int level = 1; level <= 3; ++level)
            t.zhuijia[level] = {std::stoll(f[34 + 2 * level]), std::stoll(f[35 + 2 * level])};
    }
    return tables;
}

} // namespace

// Each boundary draw pays by its own version: the levels a match reaches, the
// amounts with and without 追加 (the table's where it gives them, its 追加
// where a 追加 ticket won, else the version's share), and the rule alone pays
// the fixed levels the same. The draws of 2026 have no stored table here.
TEST(DltPrizeRules, BoundaryDrawsPayByTheirOwnVersion)
{
    const auto tables = realTables();
    const PrizeTable none;
    struct Case {
        std::int32_t label;
        int fronts, backs;
        int level;
        bool floating; // paid only what the table publishes
        std::optional<std::int64_t> yuan, withZhuijia;
    };
    const std::optional<std::int64_t> unknown;
    const Case cases[] = {
        // version 1: 8 levels, 追加 60 % on 1–3 and 50 % on 4–7
        {2010014, 5, 2, 1, true, unknown, unknown}, // nobody won it: the share is not known
        {2010014, 5, 1, 2, true, 341428, 341428 + 204856},
        {2010014, 5, 0, 3, true, 10372, 10372 + 6223},
        {2010014, 4, 2, 4, false, 3000, 4500},
        {2010014, 4, 1, 5, false, 500, 750},
        {2010014, 3, 2, 6, false, 200, 300},
        {2010014, 2, 2, 7, false, 10, 15},
        {2010014, 0, 2, 8, false, 5, 5},
        {2010014, 1, 1, 0, false, 0, 0},
        // version 2: 五等奖 600, 六等奖 100
        {2010015, 5, 2, 1, true, 9000457, 9000457 + 5400274}, // no 追加 winner: 60 %, whole yuan down
        {2010015, 4, 1, 5, false, 600, 900},
        {2010015, 4, 0, 6, false, 100, 150},
        {2010015, 2, 1, 8, false, 5, 5},
        {2014051, 5, 0, 3, true, 6000, 6000 + 3600},
        {2014051, 4, 2, 4, false, 3000, 4500},
        {2014051, 3, 1, 7, false, 10, 15},
        // version 3: 6 levels, 4+2 joins 三等奖
        {2014052, 5, 2, 1, true, 15000000, 24000000},
        {2014052, 4, 2, 3, true, 5385, 5385 + 3231},
        {2014052, 3, 2, 4, false, 200, 300},
        {2014052, 4, 0, 5, false, 10, 15},
        {2014052, 3, 0, 6, false, 5, 5},
        {2019018, 5, 1, 2, true, 125429, 125429 + 75257},
        {2019018, 4, 1, 4, false, 200, 300},
        {2019018, 2, 2, 5, false, 10, 15},
        {2019018, 0, 2, 6, false, 5, 5},
        {2019018, 2, 0, 0, false, 0, 0},
        // version 4: 9 levels, 追加 80 % on 1–2 only
        {2019019, 5, 2, 1, true, 10000000, 18000000},
        {2019019, 5, 1, 2, true, 334715, 334715 + 267772},
        {2019019, 5, 0, 3, false, 10000, 10000},
        {2019019, 4, 2, 4, false, 3000, 3000},
        {2019019, 3, 2, 6, false, 200, 200},
        {2019019, 4, 0, 7, false, 100, 100},
        {2019019, 2, 2, 8, false, 15, 15},
        {2019019, 1, 2, 9, false, 5, 5},
        {2019019, 0, 1, 0, false, 0, 0},
        {2026013, 5, 1, 2, true, unknown, unknown}, // floating, and no table
        {2026013, 4, 0, 7, false, 100, 100},
        {2026013, 3, 2, 6, false, 200, 200},
        // version 5: 7 levels (the previous pool is under 8亿 here)
        {2026014, 5, 1, 2, true, unknown, unknown},
        {2026014, 5, 0, 3, false, 5000, 5000},
        {2026014, 4, 2, 3, false, 5000, 5000},
        {2026014, 4, 1, 4, false, 300, 300},
        {2026014, 4, 0, 5, false, 150, 150},
        {2026014, 3, 2, 5, false, 150, 150},
        {2026014, 2, 2, 6, false, 15, 15},
        {2026014, 3, 0, 7, false, 5, 5},
        {2026014, 0, 2, 7, false, 5, 5},
        {2026014, 1, 1, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.label << ' ' << c.fronts << '+' << c.backs);
        const PrizeRule& rule = PrizeRuleFor(DltGame(), c.label);
        const auto found = tables.find(c.label);
        const PrizeTable& table = found == tables.end() ? none : found->second;
        const int level = PrizeLevel(rule, table, c.fronts, c.backs);
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(PrizeYuan(rule, table, level, {700'000'000, false}), c.yuan);
        EXPECT_EQ(PrizeYuan(rule, table, level, {700'000'000, true}), c.withZhuijia);
        // The rule alone pays the fixed levels as the real tables did.
        EXPECT_EQ(PrizeYuan(rule, none, level, {700'000'000, false}), c.floating ? unknown : c.yuan);
        EXPECT_EQ(PrizeYuan(rule, none, level, {700'000'000, true}), c.floating ? unknown : c.withZhuijia);
    }
}

TEST(DltPrizeRules, EachVersionHasItsLevelsAndNames)
{
    struct Case {
        std::int32_t label;
        int levels;
        std::string_view last;
    };
    const Case cases[] = {
        {2007001, 8, "八等奖"}, {2010014, 8, "八等奖"}, {2010015, 8, "八等奖"}, {2014051, 8, "八等奖"},
        {2014052, 6, "六等奖"}, {2019018, 6, "六等奖"}, {2019019, 9, "九等奖"}, {2026013, 9, "九等奖"},
        {2026014, 7, "七等奖"}, {2026095, 7, "七等奖"}, {2099001, 7, "七等奖"}, {2003001, 8, "八等奖"},
    };
    for (const Case& c : cases) {
        const PrizeRule& rule = PrizeRuleFor(DltGame(), c.label);
        EXPECT_EQ(rule.levels, c.levels) << c.label;
        EXPECT_EQ(PrizeLevelName(rule, c.levels), c.last) << c.label;
        EXPECT_EQ(PrizeLevelName(rule, c.levels + 1), "") << c.label;
        EXPECT_EQ(TicketYuan(rule, false), 2) << c.label;
        EXPECT_EQ(TicketYuan(rule, true), 3) << c.label;
    }
}

// Version 5's fixed levels pay more after the previous draw left a pool of
// 8亿 or more; an unknown pool leaves their amount unknown, a published
// amount holds whatever the pool, and version 4 has no such rule.
TEST(DltPrizeRules, FixedAmountsRiseAfterAPoolOfEightHundredMillion)
{
    PrizeTable published;
    published.level[3] = {true, 40, 5000};
    const PrizeTable none;
    const std::optional<std::int64_t> unknownPool;
    struct Case {
        std::int32_t label;
        std::optional<std::int64_t> pool;
        const PrizeTable* table;
        std::array<std::optional<std::int64_t>, 8> yuan; // levels 1..7
    };
    const std::optional<std::int64_t> u;
    const Case cases[] = {
        {2026014, 800'000'000, &none, {0, u, u, 6666, 380, 200, 18, 7}},
        {2026095, 2'113'456'789, &none, {0, u, u, 6666, 380, 200, 18, 7}},
        {2026014, 799'999'999, &none, {0, u, u, 5000, 300, 150, 15, 5}},
        {2026014, unknownPool, &none, {0, u, u, u, u, u, u, u}},
        {2026014, 900'000'000, &published, {0, u, u, 5000, 380, 200, 18, 7}},
        {2026013, 900'000'000, &none, {0, u, u, 10000, 3000, 300, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.label << " after a pool of " << c.pool.value_or(-1));
        const PrizeRule& rule = PrizeRuleFor(DltGame(), c.label);
        for (int level = 1; level <= 7; ++level)
            for (const bool zhuijia : {false, true})
                EXPECT_EQ(PrizeYuan(rule, *c.table, level, {c.pool, zhuijia}), c.yuan[level]) << level << zhuijia;
    }
}

// 追加 on a floating level: the table's 追加 amount where it publishes one
// (which can differ from the share by a yuan), else 80 % of the level's.
TEST(DltPrizeRules, ZhuijiaOfAFloatingLevel)
{
    const PrizeRule& rule = PrizeRuleFor(DltGame(), 2026101);
    PrizeTable table;
    table.level[1] = {true, 2, 5'927'001};
    table.level[2] = {true, 80, 133'482};
    EXPECT_EQ(PrizeYuan(rule, table, 1, {std::nullopt, true}), 5'927'001 + 4'741'600);
    EXPECT_EQ(PrizeYuan(rule, table, 2, {std::nullopt, true}), 133'482 + 106'785);
    table.zhuijia[1] = {1, 4'741'601};
    EXPECT_EQ(PrizeYuan(rule, table, 1, {std::nullopt, true}), 5'927'001 + 4'741'601);
    EXPECT_EQ(PrizeYuan(rule, table, 1, {std::nullopt, false}), 5'927'001);
    table.zhuijia[2] = {0, 0}; // no 追加 winner: still the share
    EXPECT_EQ(PrizeYuan(rule, table, 2, {std::nullopt, true}), 133'482 + 106'785);
}

// A 大乐透 draw's tickets: 3 元 each with 追加, the levels of its version, a
// floating amount nobody published left out.
TEST(DltPrizeRules, SummaryOfADrawsTickets)
{
    const std::int32_t label = 2019019;
    const PrizeTable table = realTables().at(label);
    const PrizeRule& rule = PrizeRuleFor(DltGame(), label);
    HitCounts hits{};
    hits[5][1] = 1; // 二等奖
    hits[4][0] = 2; // 七等奖
    hits[3][1] = 3; // 八等奖
    hits[2][2] = 1; // 八等奖
    hits[0][2] = 4; // 九等奖
    hits[1][1] = 9;
    hits[0][0] = 10;
    const PrizeCounts winners{{0, 0, 1, 0, 0, 0, 0, 2, 4, 4}};
    const std::int64_t fixed = 2 * 100 + 4 * 15 + 4 * 5;

    struct Case {
        bool zhuijia;
        const PrizeTable* table;
        std::int64_t cost, winnings;
        bool leftOut;
    };
    const PrizeTable none;
    const Case cases[] = {
        {false, &table, 60, 334715 + fixed, false},
        {true, &table, 90, 334715 + 267772 + fixed, false},
        {true, &none, 90, fixed, true},
    };
    for (const Case& c : cases) {
        const PrizeSummary s = SummarisePrizes(hits, rule, *c.table, {std::nullopt, c.zhuijia});
        EXPECT_EQ(s.tickets, 30);
        EXPECT_EQ(s.cost, c.cost);
        EXPECT_EQ(s.winners, winners);
        EXPECT_EQ(s.winnings, c.winnings);
        EXPECT_EQ(s.floatingLeftOut, c.leftOut);
        EXPECT_EQ(s.levelYuan[9], 4 * 5);
        EXPECT_EQ(s.levelYuan[2].has_value(), !c.leftOut);
    }
}

// In every version of each game a match reaches one level at most, inside
// the game's shape, and more matched numbers never reach a lower level; the
// fixed amounts fall from level to level.
TEST(PrizeRules, EveryVersionIsConsistent)
{
    for (const Game* game : {&SsqGame(), &DltGame()}) {
        const GameShape& shape = game->shape;
        for (const PrizeRule& rule : PrizeRulesOf(*game)) {
            SCOPED_TRACE(testing::Message() << game->key << ' ' << rule.firstLabel);
            PrizeTable everyListed;
            for (auto& l : everyListed.level)
                l.listed = true;
            std::map<std::pair<int, int>, int> levelOf;
            std::optional<std::int64_t> previous;
            for (int level = 1; level <= rule.levels; ++level) {
                const PrizeLevelRule& l = rule.level[level];
                EXPECT_FALSE(l.name.empty());
                for (int m = 0; m < l.matchCount; ++m) {
                    const PrizeMatch match = l.matches[m];
                    EXPECT_LE(match.fronts, shape.frontCount);
                    EXPECT_LE(match.backs, shape.backCount);
                    EXPECT_TRUE(levelOf.emplace(std::pair{match.fronts, match.backs}, level).second)
                        << int(match.fronts) << '+' << int(match.backs) << " in two levels";
                }
                if (l.yuan && !l.onlyWhenListed) {
                    if (previous) {
                        EXPECT_LT(*l.yuan, *previous) << level;
                    }
                    previous = l.yuan;
                }
            }
            for (int f = 0; f <= shape.frontCount; ++f)
                for (int b = 0; b <= shape.backCount; ++b)
                    for (const auto& [fewer, fewerBacks] : {std::pair{f - 1, b}, std::pair{f, b - 1}}) {
                        if (fewer < 0 || fewerBacks < 0)
                            continue;
                        const int more = PrizeLevel(rule, everyListed, f, b);
                        const int less = PrizeLevel(rule, everyListed, fewer, fewerBacks);
                        if (less != 0) {
                            EXPECT_TRUE(more != 0 && more <= less) << f << '+' << b;
                        }
                    }
        }
    }
}

// 双色球 has one rule for every draw, no 追加, and its fixed levels pay their
// amounts whatever a table says.
TEST(PrizeRules, SsqHasNoZhuijiaAndKeepsItsFixedAmounts)
{
    const PrizeRule& rule = PrizeRuleFor(SsqGame(), 2025063);
    EXPECT_EQ(&rule, &PrizeRuleFor(SsqGame(), 2003001));
    EXPECT_EQ(&rule, &PrizeRuleFor(SsqGame(), 2099001));
    PrizeTable table;
    table.level[1] = {true, 5, 6'000'000};
    table.level[3] = {true, 100, 5000};
    table.zhuijia[1] = {1, 100};
    for (const bool zhuijia : {false, true}) {
        EXPECT_EQ(TicketYuan(rule, zhuijia), TicketCostYuan);
        EXPECT_EQ(PrizeYuan(rule, table, 1, {std::nullopt, zhuijia}), 6'000'000);
        EXPECT_EQ(PrizeYuan(rule, table, 3, {std::nullopt, zhuijia}), 3000);
    }
    EXPECT_EQ(PrizeLevel(rule, table, 6, 1), 1);
    EXPECT_EQ(PrizeLevel(rule, table, 0, 2), 0);
    EXPECT_STREQ(PrizeLevelName(TemporaryPrizeLevel), "临时奖");
    EXPECT_STREQ(PrizeLevelName(8), "");
}
