#pragma once
#include "PrizeRules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace cq {

// 双色球's levels: 1 一等奖 … 6 六等奖; 7 a temporary level (such as 福运奖,
// 3+0) that exists only for draws whose prize table lists it.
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

// One value per prize level, index 1..MaxPrizeLevel (0 unused). It equals a
// shorter list of the same values when every level beyond that list holds
// the default value, so a game of fewer levels compares with a list of its own.
template <class T>
struct PerPrizeLevel : std::array<T, MaxPrizeLevel + 1> {
    friend bool operator==(const PerPrizeLevel&, const PerPrizeLevel&) = default;
    template <std::size_t N>
    friend bool operator==(const PerPrizeLevel& a, const std::array<T, N>& b)
    {
        static_assert(N <= MaxPrizeLevel + 1);
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != (i < N ? b[i] : T{}))
                return false;
        return true;
    }
};
using PrizeCounts = PerPrizeLevel<std::int64_t>;

// 双色球's names: 一等奖 … 六等奖, and 临时奖 for level 7; empty outside 1..7.
const char* PrizeLevelName(int level);
// The name of a level of the rule; empty outside its levels.
std::string_view PrizeLevelName(const PrizeRule& rule, int level);

// What a source published for one draw: per level whether it is listed, its
// winning tickets and its amount per ticket, index 1..MaxPrizeLevel; and what
// 追加 won on top, where the source gives it (levels 1–3 at most).
struct PrizeTable {
    struct Level {
        bool listed = false;
        std::optional<std::int64_t> winners;
        std::optional<std::int64_t> yuanPerTicket; // empty while unpublished
    };
    struct Zhuijia {
        std::optional<std::int64_t> winners;       // tickets of the level bought with 追加
        std::optional<std::int64_t> yuanPerTicket; // what 追加 added to each
    };
    std::array<Level, MaxPrizeLevel + 1> level{};
    std::array<Zhuijia, MaxPrizeLevel + 1> zhuijia{};
};

// What decides an amount beside the rule and the table.
struct PrizeOptions {
    // The pool (元) the previous draw left, where known; the rules whose
    // fixed amounts rise after a large pool need it.
    std::optional<std::int64_t> previousPool;
    // The tickets were bought with 追加 (ignored where the game has none).
    bool zhuijia = false;
};

// The level a ticket reaches with its front and back hits under the rule:
// the highest whose matches include them, a temporary level only when the
// table lists it; 0 for no prize.
int PrizeLevel(const PrizeRule& rule, const PrizeTable& table, int frontHits, int backHits);

// The amount one ticket wins at a level. The table's amount wins wherever it
// publishes a positive one up to MaxAmount (for a fixed level only where the
// rule says so). Otherwise a fixed level pays the rule's amount, its raised
// one after a pool at the threshold (unknown while the pool is); a floating
// level is unknown (no table, an unpublished amount, an impossible one, or
// nobody won the level in the real draw). With 追加 the table's 追加 amount
// is added where published, else the level's share of its amount, whole
// yuan down. Levels outside the rule's win 0.
std::optional<std::int64_t> PrizeYuan(const PrizeRule& rule, const PrizeTable& table, int level,
                                      const PrizeOptions& options = {});

// What one ticket costs: 2 元, or with 追加 what the game asks for it.
std::int64_t TicketYuan(const PrizeRule& rule, bool zhuijia);

// 双色球: the level of red hits (0..6) and blue hit (0 or 1): 6+1 → 1, 6+0 → 2,
// 5+1 → 3, 5+0 or 4+1 → 4, 4+0 or 3+1 → 5, 2+1, 1+1 or 0+1 → 6; 3+0 → 7 when
// the table lists level 7; otherwise 0. Any blue hit but 0 counts as one, red
// hits out of range as none.
int PrizeLevel(int redHits, int blueHit, const PrizeTable& table);

// 双色球: levels 3..6 fixed (3000, 200, 10, 5 元) whatever the table says;
// levels 1, 2 and 7 from the table.
std::optional<std::int64_t> PrizeYuan(int level, const PrizeTable& table);

// Tickets by front hits and back hits, wide enough for every game's shape
// (双色球 uses back hits 0 and 1).
inline constexpr int MostFrontHits = std::max(SsqShape.frontCount, DltShape.frontCount);
inline constexpr int MostBackHits = std::max(SsqShape.backCount, DltShape.backCount);
using HitCounts = std::array<std::array<std::int64_t, MostBackHits + 1>, MostFrontHits + 1>;

// The money side of one draw's tickets.
struct PrizeSummary {
    std::int64_t tickets = 0;
    std::int64_t cost = 0;                            // each ticket's price
    PrizeCounts winners{};                            // per level
    PerPrizeLevel<std::optional<std::int64_t>> levelYuan{}; // winners × amount, empty when unknown
    std::int64_t winnings = 0;     // the known amounts only
    bool floatingLeftOut = false;  // some winning ticket's amount is unknown and not in winnings
    std::int64_t balance() const { return SubtractYuan(winnings, cost); }
};

PrizeSummary SummarisePrizes(const HitCounts& hits, const PrizeRule& rule, const PrizeTable& table,
                             const PrizeOptions& options = {});

// 双色球's summary.
PrizeSummary SummarisePrizes(const HitCounts& hits, const PrizeTable& table);

// The summary of the tickets of both summaries (one draw's tickets bought in
// two ways): counts and money added, a level's amount unknown where either
// side's is.
PrizeSummary CombineSummaries(const PrizeSummary& a, const PrizeSummary& b);

} // namespace cq
