#pragma once
#include "FilterSettings.h"

#include <cstdint>

namespace cq {

// The draw check of one log ticket: 红球中 and 蓝球中 (前区中 and 后区中).
struct DrawScore {
    std::int16_t redHits = 0; // the ticket's fronts found among the draw's fronts, 0..frontCount
    std::int16_t blueHit = 0; // the ticket's backs found among the draw's backs, 0..backCount (双色球: equal blues)
};

// Each of the ticket's fronts counts once when some front of the draw equals
// it, each of its backs once when some back of the draw equals it; the
// numbers compare as they are.
DrawScore ScoreTicket(const Combination& ticket, const Combination& draw, const GameShape& shape = SsqShape);

// The same score by bits, for whoever scores many tickets at once (the
// store's check scores a period's rows in one statement): bit n of a mask is
// set when the draw holds the number n among its fronts or its backs. A
// ticket's number n counts when 0 <= n < 64 and bit n of its kind's mask is
// set, as ScoreTicket counts it (a draw's numbers outside 0..63 are left out:
// no game has them).
struct DrawMasks {
    std::uint64_t fronts = 0;
    std::uint64_t backs = 0;
};
DrawMasks MasksOf(const Combination& draw, const GameShape& shape = SsqShape);

} // namespace cq
