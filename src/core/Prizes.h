#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace cq {

// Prize levels of the current rules: 1 一等奖 … 6 六等奖; 7 a temporary level
// (such as 福运奖, 3+0) that exists only for draws whose prize table lists it.
inline constexpr int PrizeLevelCount = 6;
inline constexpr int TemporaryPrizeLevel = 7;
inline constexpr std::int64_t TicketCostYuan = 2;
// The largest amount (yuan, or tickets) a source may give for one draw; a
// larger one is no real figure and is taken as unknown.
inline constexpr std::int64_t MaxAmount = 10'000'000'000'000;

// Sums and products of money that stop at the int64 bounds instead of
// wrapping round, so that no total can turn negative.
std::int64_t AddYuan(std::int64_t a, std::int64_t b);
std::int64_t MultiplyYuan(std::int64_t a, std::int64_t b);
std::int64_t SubtractYuan(std::int64_t a, std::int64_t b);

// 一等奖 … 六等奖, and 临时奖 for level 7; empty outside 1..7.
const char* PrizeLevelName(int level);

// What a source published for one draw: per level whether it is listed, its
// winning tickets and its amount per ticket. Index 1..7.
struct PrizeTable {
    struct Level {
        bool listed = false;
        std::optional<std::int64_t> winners;
        std::optional<std::int64_t> yuanPerTicket; // empty while unpublished
    };
    std::array<Level, TemporaryPrizeLevel + 1> level{};
};

// The level a ticket reaches with its red hits (0..6) and blue hit (0 or 1):
// 6+1 → 1, 6+0 → 2, 5+1 → 3, 5+0 or 4+1 → 4, 4+0 or 3+1 → 5, 2+1, 1+1 or
// 0+1 → 6; 3+0 → 7 when the table lists level 7; otherwise 0 (no prize).
// A ticket reaches one level only, the highest.
int PrizeLevel(int redHits, int blueHit, const PrizeTable& table);

// The amount one ticket wins at a level. Levels 3..6 are fixed (3000, 200,
// 10, 5 元). Levels 1, 2 and 7 come from the table: empty when it does not
// publish a positive amount up to MaxAmount (no table, an unpublished
// amount, an impossible one, or nobody won the level in the real draw, so
// that the share is not known).
std::optional<std::int64_t> PrizeYuan(int level, const PrizeTable& table);

// Tickets by red hits (0..6) and blue hit (0, 1).
using HitCounts = std::array<std::array<std::int64_t, 2>, 7>;

// The money side of one draw's tickets.
struct PrizeSummary {
    std::int64_t tickets = 0;
    std::int64_t cost = 0;                                  // TicketCostYuan each
    std::array<std::int64_t, TemporaryPrizeLevel + 1> winners{}; // per level 1..7
    std::array<std::optional<std::int64_t>, TemporaryPrizeLevel + 1> levelYuan{}; // winners × amount, empty when unknown
    std::int64_t winnings = 0;     // the known amounts only
    bool floatingLeftOut = false;  // some winning ticket's amount is unknown and not in winnings
    std::int64_t balance() const { return SubtractYuan(winnings, cost); }
};

PrizeSummary SummarisePrizes(const HitCounts& hits, const PrizeTable& table);

} // namespace cq
