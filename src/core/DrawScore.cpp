/*
 * Compares a ticket with a draw kind by kind: fronts in columns 1..frontCount, backs in
 * firstBack()..columns(). ScoreTicket counts the matches directly; MasksOf packs each kind of the
 * draw into a 64-bit mask.
 */
#include "DrawScore.h"

namespace cq {

namespace {

// How many of the numbers in ticket[from..to] some draw[from..to] equals.
std::int16_t found(const Combination& ticket, const Combination& draw, int from, int to)
{
    std::int16_t hits = 0;
    for (int c = from; c <= to; ++c) {
        for (int d = from; d <= to; ++d) {
            if (ticket[c] == draw[d]) {
                // The break makes each ticket column count at most once, even when the draw
                // repeats a number.
                ++hits;
                break;
            }
        }
    }
    return hits;
}

} // namespace

DrawScore ScoreTicket(const Combination& ticket, const Combination& draw, const GameShape& shape)
{
    DrawScore score;
    score.redHits = found(ticket, draw, 1, shape.frontCount);
    score.blueHit = found(ticket, draw, shape.firstBack(), shape.columns());
    return score;
}

DrawMasks MasksOf(const Combination& draw, const GameShape& shape)
{
    const auto bits = [&](int from, int to) {
        std::uint64_t mask = 0;
        for (int c = from; c <= to; ++c)
            if (draw[c] >= 0 && draw[c] < 64)
                mask |= std::uint64_t{1} << draw[c];
        return mask;
    };
    return {bits(1, shape.frontCount), bits(shape.firstBack(), shape.columns())};
}

} // namespace cq
