#pragma once
#include "Game.h"
#include "HistoryWindow.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace cq {

// Numbers given the "unlikely" colour: bit n for front n (1..frontMax), bit b
// for back b (1..backMax); 双色球's reds 1..33 and blues 1..16.
struct UnlikelyMarks {
    std::uint64_t reds = 0;
    std::uint32_t blues = 0;
};

// Kill counts of one predictor family: red[n] = KillCOUNT(n), blue[n] =
// KillCOUNTblue(n), over the game's fronts and backs (0 past them).
struct KillCounts {
    std::array<std::int32_t, std::max(SsqShape.frontMax, DltShape.frontMax) + 1> red{}; // index 1..frontMax
    std::array<std::int32_t, std::max(SsqShape.backMax, DltShape.backMax) + 1> blue{};  // index 1..backMax
};

// The fronts of the draw before the period, 0 past the game's fronts.
using PreviousFronts = std::array<std::int16_t, std::max(SsqShape.frontCount, DltShape.frontCount)>;

struct UnlikelyPass {
    std::int32_t family = 0; // beginBit
    bool first = false;
    int redQuota = 0;
    int blueQuota = 0;
};

// The three passes, in order.
inline constexpr std::array<UnlikelyPass, 3> UnlikelyPasses{{
    {0, true, 2, 2}, {4000, false, 2, 2}, {4000, false, 2, 1}}};

// One pass: the numbers it marks, given the family's kill counts, the reds of
// the draw of period P − 1 when the history holds it, the blue of window row 1
// and what earlier passes marked (skipped here). Returns nothing marked when a
// maximum is 0.
UnlikelyMarks MarkPass(const KillCounts& kill, const UnlikelyPass& pass,
                       const std::optional<PreviousFronts>& previousReds, std::int16_t row1Blue,
                       const UnlikelyMarks& alreadyMarked);
// The same for a game of any shape: the fronts of the draw before (0 for an
// empty field or past the game's fronts) and every back of window row 1.
UnlikelyMarks MarkPass(const KillCounts& kill, const UnlikelyPass& pass,
                       const std::optional<PreviousFronts>& previousFronts, std::span<const std::int16_t> row1Backs,
                       const UnlikelyMarks& alreadyMarked, const GameShape& shape);

// The kill counts of a family for period P on the loaded window.
KillCounts KillCountsFor(const HistoryWindow& window, std::int32_t period, std::int32_t family,
                         const GameShape& shape = SsqShape);

// All three passes for period P. The caller loads the window for P
// (LoadHistoryWindow), passes how many draws that loaded, and the reds of the
// history row with 总期数 = P − 1 when there is one. Nothing is marked with
// fewer than five loaded draws. The result lists what each pass added; the
// panel starts from plain colours (ResetNumberColours) and colours the union.
std::array<UnlikelyMarks, 3> MarkUnlikely(const HistoryWindow& window, int loadedDraws, std::int32_t period,
                                          const std::optional<PreviousFronts>& previousReds,
                                          const GameShape& shape = SsqShape);

} // namespace cq
