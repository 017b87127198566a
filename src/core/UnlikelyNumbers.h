#pragma once
#include "HistoryWindow.h"

#include <array>
#include <cstdint>
#include <optional>

namespace cq {

// Numbers given the "unlikely" colour: bit n for red n (1..33), bit b for blue b (1..16).
struct UnlikelyMarks {
    std::uint64_t reds = 0;
    std::uint32_t blues = 0;
};

// Kill counts of one predictor family: red[n] = KillCOUNT(n), blue[n] = KillCOUNTblue(n).
struct KillCounts {
    std::array<std::int32_t, 34> red{};  // index 1..33
    std::array<std::int32_t, 17> blue{}; // index 1..16
};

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
                       const std::optional<std::array<std::int16_t, 6>>& previousReds,
                       std::int16_t row1Blue, const UnlikelyMarks& alreadyMarked);

// The kill counts of a family for period P on the loaded window.
KillCounts KillCountsFor(const HistoryWindow& window, std::int32_t period, std::int32_t family);

// All three passes for period P. The caller loads the window for P
// (LoadHistoryWindow), passes how many draws that loaded, and the reds of the
// history row with 总期数 = P − 1 when there is one. Nothing is marked with
// fewer than five loaded draws. The result lists what each pass added; the
// panel starts from plain colours (ResetNumberColours) and colours the union.
std::array<UnlikelyMarks, 3> MarkUnlikely(const HistoryWindow& window, int loadedDraws,
                                          std::int32_t period,
                                          const std::optional<std::array<std::int16_t, 6>>& previousReds);

} // namespace cq
