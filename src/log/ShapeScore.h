#pragma once
#include "core/DrawScore.h"
#include "core/Game.h"

namespace cq::log {

// The draw check of a ticket of any game's shape, while the core's
// ScoreTicket reads 双色球's only: the ticket's fronts found among the draw's
// fronts, and its backs among the draw's backs (0..backCount). For 双色球's
// shape it is ScoreTicket.
DrawScore ScoreTicketOfShape(const Combination& ticket, const Combination& draw, const GameShape& shape);

} // namespace cq::log
