#pragma once
#include "CivilDate.h"
#include "Game.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cq {

// One prize level of a draw as a source publishes it.
struct PrizeTier {
    int level = 0;                             // 1.. as the game's rules of the draw number them (双色球 1..6, and 7
                                               // for a temporary level such as 福运奖; 大乐透 up to 9)
    std::int64_t winners = 0;                  // winning tickets
    std::optional<std::int64_t> yuanPerTicket; // empty while the amount is not published
    bool operator==(const PrizeTier&) const = default;
};

// One draw read from a public source, before it is stored.
struct SourceDraw {
    std::int32_t label = 0;       // seven digits: year and draw of the year, e.g. 2026097
    std::int16_t numbers[7] = {}; // the fronts ascending, then the backs ascending (the game's shape)
    std::string date;             // "YYYY-MM-DD", or empty when the source gives none
    std::vector<PrizeTier> prizes;     // ascending level, only levels the draw's rules have; empty when the source
                                       // gives none
    std::vector<PrizeTier> zhuijia;    // what 追加 won on top of a level in prizes: its tickets bought with 追加 and
                                       // the amount 追加 added to each; ascending level, where the source gives it
    std::optional<std::int64_t> sales; // yuan sold for the draw
    std::optional<std::int64_t> pool;  // yuan in the jackpot pool after the draw
};

// Why a draw cannot be a draw of the game, or empty when it can: the label's
// year lies in the game's first year … today's year and its draw number in
// 1..200; the fronts are distinct numbers of the game's range in ascending
// order, and so are the backs; a date, when given, is a real day of the
// label's year and not after today.
std::optional<std::string> CheckSourceDraw(const Game& game, const SourceDraw& draw, const CivilDate& today);

} // namespace cq
