#pragma once
#include "FilterSettings.h"

#include <cstdint>

namespace cq {

// The draw check of one log ticket: 红球中 and 蓝球中.
struct DrawScore {
    std::int16_t redHits = 0; // the ticket's reds found among the draw's reds, 0..6
    std::int16_t blueHit = 0; // 1 when the blues are equal, else 0
};

// Each of the ticket's six reds counts once when some red of the draw equals
// it; the blues compare as they are.
DrawScore ScoreTicket(const Combination& ticket, const Combination& draw);

} // namespace cq
