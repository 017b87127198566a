#include "Game.h"

namespace cq {

namespace {
constexpr unsigned weekdays(std::initializer_list<int> days)
{
    unsigned bits = 0;
    for (const int d : days)
        bits |= 1u << d;
    return bits;
}

// Draws per complete year from the first year on (2020 was cut short for
// both games when sales were suspended).
constexpr std::int32_t ssqDrawsPerYear[] = {89,  122, 153, 154, 153, 154, 154, 153, 153, 154, 154, 152,
                                            154, 153, 154, 153, 151, 134, 150, 150, 151, 151, 151};
constexpr std::int32_t dltDrawsPerYear[] = {93,  154, 153, 153, 154, 154, 153, 154, 153, 154,
                                            153, 154, 150, 134, 150, 150, 150, 152, 150};

Game makeSsq()
{
    Game g;
    g.id = GameId::Ssq;
    g.key = "ssq";
    g.name = "双色球";
    g.shape = SsqShape;
    g.frontName = "红球";
    g.backName = "蓝球";
    g.drawWeekdays = weekdays({0, 2, 4}); // Sunday, Tuesday, Thursday
    g.drawMinute = 21 * 60 + 15;
    g.firstYear = 2003;
    g.drawsPerYear = ssqDrawsPerYear;
    g.parameterRange = {{{0, 0}, {21, 183}, {5, 32}, {0, 6}, {0, 6}, {0, 6}, {0, 30}, {0, 60}, {1, 16}}};
    g.bands = {{{0, 0, 0, 0},
                {20, 163, 6, 7}, // 码和
                {14, 31, 1, 2},  // 码距
                {7, 6, 0, 1},    // 奇数
                {6, 5, 0, 1},    // 数字斜线
                {5, 4, 0, 1},    // 直落号码
                {15, 15, 0, 1},  // 温参I
                {16, 20, 0, 1},  // 温参II
                {16, 16, 0, 1}}}; // 蓝球
    g.defaultZones = {{{1, 11}, {12, 22}, {23, 33}}};
    g.ticketYuan = 2;
    g.zhuijiaYuan = 0;
    return g;
}

// The bands lie where the parameters of five fronts of 35 fall, as the
// bands of six reds of 33 lie where theirs fall.
Game makeDlt()
{
    Game g;
    g.id = GameId::Dlt;
    g.key = "dlt";
    g.name = "大乐透";
    g.shape = DltShape;
    g.frontName = "前区";
    g.backName = "后区";
    g.drawWeekdays = weekdays({1, 3, 6}); // Monday, Wednesday, Saturday
    g.drawMinute = 21 * 60 + 25;
    g.firstYear = 2007;
    g.drawsPerYear = dltDrawsPerYear;
    g.parameterRange = {{{0, 0}, {15, 165}, {4, 34}, {0, 5}, {0, 5}, {0, 5}, {0, 25}, {0, 50}, {1, 12}}};
    g.bands = {{{0, 0, 0, 0},
                {20, 153, 6, 7}, // 码和: 153–159 down to 20–26
                {16, 33, 1, 2},  // 码距: 33–34 down to 3–4
                {6, 5, 0, 1},    // 奇数
                {6, 5, 0, 1},    // 数字斜线
                {6, 5, 0, 1},    // 直落号码
                {15, 14, 0, 1},  // 温参I
                {16, 17, 0, 1},  // 温参II
                {12, 12, 0, 1}}}; // 后区
    g.defaultZones = {{{1, 12}, {13, 24}, {25, 35}}};
    g.ticketYuan = 2;
    g.zhuijiaYuan = 3;
    return g;
}
} // namespace

const Game& SsqGame()
{
    static const Game game = makeSsq();
    return game;
}

const Game& DltGame()
{
    static const Game game = makeDlt();
    return game;
}

const Game& GameOf(GameId id)
{
    return id == GameId::Dlt ? DltGame() : SsqGame();
}

const Game* GameByKey(std::string_view key)
{
    for (const Game* g : {&SsqGame(), &DltGame()})
        if (g->key == key)
            return g;
    return nullptr;
}

std::optional<std::int32_t> DrawsInYear(const Game& game, int year)
{
    const int index = year - game.firstYear;
    if (index < 0 || index >= static_cast<int>(game.drawsPerYear.size()))
        return std::nullopt;
    return game.drawsPerYear[static_cast<std::size_t>(index)];
}

std::optional<std::int32_t> DrawsBeforeYear(const Game& game, int year)
{
    if (year <= game.firstYear)
        return 0;
    std::int32_t total = 0;
    for (int y = game.firstYear; y < year; ++y) {
        const auto count = DrawsInYear(game, y);
        if (!count)
            return std::nullopt;
        total += *count;
    }
    return total;
}

} // namespace cq
