#pragma once
// The prize rules of each game as data: which matches reach which level, what
// a level pays, what 追加 adds, and from which draw a version holds.
#include "Game.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace cq {

// The most levels any version of any game has (大乐透 2019–2026 has nine).
inline constexpr int MaxPrizeLevel = 9;

// Fronts matched and backs matched.
struct PrizeMatch {
    std::int8_t fronts = 0;
    std::int8_t backs = 0;
};

struct PrizeLevelRule {
    std::string_view name; // 一等奖 …
    std::array<PrizeMatch, 4> matches{};
    int matchCount = 0;
    // The fixed amount per ticket; empty for a floating level, paid only what
    // the draw's table publishes.
    std::optional<std::int64_t> yuan;
    // The fixed amount after a pool of at least PrizeRule::raisedFromPool.
    std::optional<std::int64_t> raisedYuan;
    // What 追加 adds, in percent of the level's amount.
    int zhuijiaPercent = 0;
    // A temporary level, reached only in draws whose table lists it.
    bool onlyWhenListed = false;

    bool reachedBy(int fronts, int backs) const
    {
        for (int i = 0; i < matchCount; ++i)
            if (matches[static_cast<std::size_t>(i)].fronts == fronts && matches[static_cast<std::size_t>(i)].backs == backs)
                return true;
        return false;
    }
};

// One version of a game's prize rule.
struct PrizeRule {
    std::int32_t firstLabel = 0; // the first draw it holds for
    int levels = 0;              // levels 1..levels
    std::array<PrizeLevelRule, MaxPrizeLevel + 1> level{}; // index 1..levels
    // The pool (元) left by the previous draw from which the raised amounts
    // are paid; empty where the version has none.
    std::optional<std::int64_t> raisedFromPool;
    // Whether the amount a draw's table publishes for a fixed level is what
    // was paid. 双色球's check pays its fixed amounts whatever the table says.
    bool tableWinsOverFixed = true;
    std::int64_t ticketYuan = 2;
    std::int64_t zhuijiaTicketYuan = 0; // a ticket with 追加; 0 where the game has none
};

// Every version of the game's rule, oldest first.
std::span<const PrizeRule> PrizeRulesOf(const Game& game);

// The version a draw is paid by, chosen by its label (YYYYNNN): the last one
// starting at or before it; the oldest for an earlier label.
const PrizeRule& PrizeRuleFor(const Game& game, std::int32_t label);

// The version with the most levels: draws of several versions are counted
// level by level under its names (双色球: 一等奖 … 六等奖 and 临时奖; 大乐透:
// 一等奖 … 九等奖).
const PrizeRule& RuleWithMostLevels(const Game& game);

} // namespace cq
