/*
 * Scores a ticket of any shape against a draw by counting front and back matches separately; 双色球's
 * shape goes to the core's ScoreTicket.
 */
#include "ShapeScore.h"

namespace cq::log {

namespace {
// Counts the ticket columns in first..last whose number appears among the draw's same columns. The
// break counts each ticket column once, so backs 3,9 against 9,4 give 1.
int found(const Combination& ticket, const Combination& draw, int first, int last)
{
    int hits = 0;
    for (int c = first; c <= last; ++c) {
        for (int d = first; d <= last; ++d) {
            if (ticket[static_cast<std::size_t>(c)] == draw[static_cast<std::size_t>(d)]) {
                ++hits;
                break;
            }
        }
    }
    return hits;
}
} // namespace

DrawScore ScoreTicketOfShape(const Combination& ticket, const Combination& draw, const GameShape& shape)
{
    if (shape == SsqShape)
        return ScoreTicket(ticket, draw);
    DrawScore score;
    score.redHits = static_cast<std::int16_t>(found(ticket, draw, 1, shape.frontCount));
    score.blueHit = static_cast<std::int16_t>(found(ticket, draw, shape.firstBack(), shape.columns()));
    return score;
}

} // namespace cq::log
