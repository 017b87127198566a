#pragma once
#include "Game.h"
#include "GeneratedTicket.h"

#include <cstdint>

namespace cq {

// The numbers ticked in the selection panel.
struct NumberSelection {
    std::uint64_t reds = 0;    // bit n: front n ticked
    std::uint64_t bankers = 0; // bit n: front n tagged as banker ("DM")
    std::uint32_t blues = 0;   // bit b: back b ticked
};

struct CombineResult {
    std::int32_t written = 0; // tickets handed to the sink
    bool stopped = false;     // the poll asked to stop (the panel never does; program exit may)
};

// Every combination of ticked fronts (as many as the game's ticket holds)
// that contains all bankers, in ascending order, each with every set of
// ticked backs in ascending order, numbered 1, 2, 3 … No filter applies. A
// banker that is not ticked leaves nothing.
//
// The caller checks the period and the selection counts first
// (CheckSelectionCounts), handles the period's existing rows and turns each
// serial into an ID (see GeneratedTicket). A stop asked by the poll ends the
// run at once.
CombineResult CombineSelected(const NumberSelection& selection, const TicketSink& sink,
                              const GenerationPoll& poll = {}, const GameShape& shape = SsqShape);

} // namespace cq
