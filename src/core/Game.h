#pragma once
// What makes one lottery game differ from another, as data: the program is
// written once and handed the description of the game the player chose.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace cq {

enum class GameId : int { Ssq = 0, Dlt = 1 };

// The shape of a ticket, which the kernels take at compile time: frontCount
// numbers of 1..frontMax and backCount numbers of 1..backMax. A ticket's
// positions 1..frontCount hold the fronts ascending, the backs follow. The
// number marks and the distribution columns number the fronts 1..frontMax and
// the backs after them.
struct GameShape {
    int frontCount = 0;
    int frontMax = 0;
    int backCount = 0;
    int backMax = 0;

    constexpr int columns() const { return frontCount + backCount; }
    constexpr int firstBack() const { return frontCount + 1; }
    constexpr int positions() const { return frontMax + backMax; }
    constexpr int backPosition(int back) const { return frontMax + back; }
    friend constexpr bool operator==(const GameShape&, const GameShape&) = default;
};

inline constexpr GameShape SsqShape{6, 33, 1, 16};
inline constexpr GameShape DltShape{5, 35, 2, 12};

// C(n, k) for the small numbers of ticket spaces.
constexpr std::int64_t Binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    std::int64_t c = 1;
    for (int i = 1; i <= k; ++i)
        c = c * (n - k + i) / i;
    return c;
}

// Every ticket the game allows.
constexpr std::int64_t TicketSpace(const GameShape& s)
{
    return Binomial(s.frontMax, s.frontCount) * Binomial(s.backMax, s.backCount);
}

struct ValueRange {
    int low = 0;
    int high = 0;
};

// The fixed bands of a parameter kind: slot 1 holds the highest band
// [firstLow, firstLow + width], each following one `step` lower.
struct BandRule {
    int slots = 0;
    int firstLow = 0;
    int width = 0;
    int step = 0;
};

struct Game {
    GameId id = GameId::Ssq;
    std::string_view key;       // "ssq", "dlt": the command line's --game and the store files
    std::string_view name;      // 双色球, 大乐透
    GameShape shape;
    std::string_view frontName; // 红球, 前区
    std::string_view backName;  // 蓝球, 后区
    unsigned drawWeekdays = 0;  // bit d: weekday d (0 Sunday … 6 Saturday) is a draw day
    int drawMinute = 0;         // the draw's minute of the day, Beijing time
    int firstYear = 0;          // labels are YYYYNNN, the first in this year
    std::span<const std::int32_t> drawsPerYear; // firstYear, firstYear + 1, … each complete year's count
    std::array<ValueRange, 9> parameterRange{}; // kinds 1..7: what the parameter can be; 8: a back number
    std::array<BandRule, 9> bands{};            // kinds 1..8
    std::array<ValueRange, 3> defaultZones{};   // the fronts of zones A, B, C; the backs are zone D
    int ticketYuan = 2;
    int zhuijiaYuan = 0; // a ticket with 追加, or 0 where the game has none

    constexpr std::int64_t ticketSpace() const { return TicketSpace(shape); }
    bool drawsOn(int weekday) const { return (drawWeekdays >> weekday) & 1u; }
};

const Game& SsqGame();
const Game& DltGame();
const Game& GameOf(GameId id);
// The game a --game value names ("ssq", "dlt"), or none.
const Game* GameByKey(std::string_view key);

// How many draws the game held before the given year; empty for a year whose
// predecessors' counts are not all known.
std::optional<std::int32_t> DrawsBeforeYear(const Game& game, int year);
// The count of a complete year, or empty.
std::optional<std::int32_t> DrawsInYear(const Game& game, int year);

} // namespace cq
