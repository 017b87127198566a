#pragma once
#include "GeneratedTicket.h"

#include <cstdint>

namespace cq {

// The numbers ticked in the selection panel.
struct NumberSelection {
    std::uint64_t reds = 0;    // bit n: red n (1..33) ticked
    std::uint64_t bankers = 0; // bit n: red n tagged as banker ("DM")
    std::uint32_t blues = 0;   // bit b: blue b (1..16) ticked
};

struct CombineResult {
    std::int32_t written = 0; // tickets handed to the sink
    bool stopped = false;     // the poll asked to stop (the panel never does; program exit may)
};

// Every combination of six ticked reds that contains all bankers, in
// ascending order, each with every ticked blue in ascending order, numbered
// 1, 2, 3 … No filter applies. A banker that is not ticked leaves nothing.
//
// The caller checks the period and the selection counts first
// (CheckSelectionCounts), handles the period's existing rows and turns each
// serial into an ID (see GeneratedTicket). A stop asked by the poll ends the
// run at once.
CombineResult CombineSelected(const NumberSelection& selection, const TicketSink& sink,
                              const GenerationPoll& poll = {});

} // namespace cq
