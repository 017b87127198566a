#include "DrawScore.h"

namespace cq {

DrawScore ScoreTicket(const Combination& ticket, const Combination& draw)
{
    DrawScore score;
    score.blueHit = ticket[7] == draw[7] ? 1 : 0;
    for (int c = 1; c <= 6; ++c) {
        for (int d = 1; d <= 6; ++d) {
            if (ticket[c] == draw[d]) {
                ++score.redHits;
                break;
            }
        }
    }
    return score;
}

} // namespace cq
