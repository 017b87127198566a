/*
 * Picks the numbers to give the unlikely colour for a period. KillCountsFor sets up a CaiPiao
 * calculator on the window with the period and a family, then reads a kill count for each number.
 * MarkPass adjusts a copy of those counts and marks the highest ones up to each quota. It raises
 * the previous draw's fronts, and on the first pass it lifts the backs two away from row 1's backs
 * to the maximum. MarkUnlikely runs the three UnlikelyPasses in order and carries the union of
 * earlier marks so later passes skip them.
 */
#include "UnlikelyNumbers.h"

#include "CaiPiao.h"

#include <algorithm>

namespace cq {

namespace {

// Marks `quota` numbers, highest count first, ascending among equal counts,
// skipping numbers already marked.
template <typename Mask, std::size_t N>
Mask markHighest(const std::array<std::int32_t, N>& count, int last, std::int32_t max, int quota,
                 Mask already)
{
    // Bit n stands for number n, so bit 0 is never set. Levels run from max down to the lowest
    // count over 1..last, and numbers are scanned in ascending order within a level. With counts
    // 5, 7, 7 for numbers 1..3, max 7 and quota 2, numbers 2 and 3 are marked. Fewer than quota
    // come back when too many numbers are already marked.
    Mask marked = 0;
    int markedCount = 0;
    const std::int32_t lowest = *std::min_element(count.begin() + 1, count.begin() + last + 1);
    for (std::int32_t level = max; level >= lowest && markedCount < quota; --level) {
        for (int n = 1; n <= last && markedCount < quota; ++n) {
            const Mask bit = Mask{1} << n;
            if (count[n] == level && !((already | marked) & bit)) {
                marked |= bit;
                ++markedCount;
            }
        }
    }
    return marked;
}

} // namespace

UnlikelyMarks MarkPass(const KillCounts& kill, const UnlikelyPass& pass,
                       const std::optional<PreviousFronts>& previousReds, std::int16_t row1Blue,
                       const UnlikelyMarks& alreadyMarked)
{
    return MarkPass(kill, pass, previousReds, std::span<const std::int16_t>(&row1Blue, 1), alreadyMarked, SsqShape);
}

UnlikelyMarks MarkPass(const KillCounts& kill, const UnlikelyPass& pass,
                       const std::optional<PreviousFronts>& previousReds, std::span<const std::int16_t> row1Backs,
                       const UnlikelyMarks& alreadyMarked, const GameShape& shape)
{
    // A copy, so the adjustments below leave the caller's counts as they are.
    KillCounts k = kill;
    // The maxima cover every index from 1 to the array's end, where unused entries are 0. Clamping
    // at 0 turns an all-negative array into 0, which marks nothing.
    const std::int32_t maxR = std::max(0, *std::max_element(k.red.begin() + 1, k.red.end()));
    const std::int32_t maxB = std::max(0, *std::max_element(k.blue.begin() + 1, k.blue.end()));
    if (maxR == 0 || maxB == 0)
        return {};
    if (previousReds) {
        // The first pass raises by a third of the top red count, the later passes by a quarter,
        // capped at that top. With maxR 9 on the first pass, a count of 4 becomes 7 and a count of
        // 8 becomes 9.
        const double raise = pass.first ? maxR / 3.0 : maxR / 4.0;
        for (const std::int16_t r : *previousReds) {
            if (r < 1 || r > shape.frontMax)
                continue; // an empty history field names no number
            k.red[r] = static_cast<std::int32_t>(std::min<std::int64_t>(RoundHalfEven(raise + k.red[r]), maxR));
        }
    }
    UnlikelyMarks already = alreadyMarked;
    if (pass.first) {
        for (const int b : row1Backs) {
            // The number two below must be at least 1, and the number two above must not pass
            // backMax.
            if (b > 2 && b - 2 <= shape.backMax)
                k.blue[b - 2] = maxB;
            if (b + 2 >= 1 && b + 2 <= shape.backMax)
                k.blue[b + 2] = maxB;
        }
        already = {}; // the first pass starts from plain colours
    }
    UnlikelyMarks marks;
    // Reds are scanned over 1..frontMax and blues over 1..backMax, each with its own maximum and
    // quota.
    marks.reds = markHighest<std::uint64_t>(k.red, shape.frontMax, maxR, pass.redQuota, already.reds);
    marks.blues = markHighest<std::uint32_t>(k.blue, shape.backMax, maxB, pass.blueQuota, already.blues);
    return marks;
}

KillCounts KillCountsFor(const HistoryWindow& window, std::int32_t period, std::int32_t family, const GameShape& shape)
{
    // The window, shape, period and family are all set before any count is read.
    CaiPiao calculator;
    calculator.setHistoryRcord(window);
    calculator.setShape(shape);
    calculator.curQS = period;
    calculator.beginBit = family;
    KillCounts k;
    for (int n = 1; n <= shape.frontMax; ++n)
        k.red[n] = calculator.KillCOUNT(n);
    for (int n = 1; n <= shape.backMax; ++n)
        k.blue[n] = calculator.KillCOUNTblue(n);
    return k;
}

std::array<UnlikelyMarks, 3> MarkUnlikely(const HistoryWindow& window, int loadedDraws, std::int32_t period,
                                          const std::optional<PreviousFronts>& previousReds, const GameShape& shape)
{
    std::array<UnlikelyMarks, 3> passes{};
    // With fewer than five loaded draws, all three mark sets come back empty.
    if (loadedDraws < 5)
        return passes;
    UnlikelyMarks marked;
    for (std::size_t p = 0; p < UnlikelyPasses.size(); ++p) {
        const UnlikelyPass& pass = UnlikelyPasses[p];
        // A first pass drops what earlier passes carried, as MarkPass ignores the earlier marks on
        // a first pass.
        if (pass.first)
            marked = {};
        // Points into window row 1 at the first back column, backCount entries long.
        const std::span<const std::int16_t> row1Backs(&window.cell[1][shape.firstBack()],
                                                      static_cast<std::size_t>(shape.backCount));
        passes[p] =
            MarkPass(KillCountsFor(window, period, pass.family, shape), pass, previousReds, row1Backs, marked, shape);
        // passes[p] holds only what this pass added, because markHighest skipped the carried
        // marks; the union is carried on to the next pass.
        marked.reds |= passes[p].reds;
        marked.blues |= passes[p].blues;
    }
    return passes;
}

} // namespace cq
