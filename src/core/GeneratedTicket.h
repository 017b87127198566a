#pragma once
#include "FilterSettings.h"

#include <cstdint>
#include <functional>
#include <span>

namespace cq {

// One ticket of a generation run, in the order it was generated.
// serial is the ticket's 序号: 1, 2, 3 … within the run. The log row's ID is
// not known here: the writer reads the largest ID of 日志表 once before the
// run (0 when the table is empty) and gives each ticket base + serial.
struct GeneratedTicket {
    std::int32_t serial = 0;
    Combination numbers{}; // [1..6] the reds ascending, [7] the blue
};

// Receives the tickets in generation order, a batch at a time. The span is
// only valid during the call. Every ticket is handed over before the next
// progress poll and before the run returns.
using TicketSink = std::function<void(std::span<const GeneratedTicket>)>;

struct GenerationProgress {
    std::int32_t shownCount = 0; // the counter of the progress window
    std::int32_t written = 0;    // tickets handed to the sink so far
    std::int32_t firstRed = 0;   // the red-1 (or current first red) being walked
};

// Polled every so many candidates (about a millisecond of work, never once
// per candidate) so the caller can serve its event queue; returning true asks
// the run to stop.
using GenerationPoll = std::function<bool(const GenerationProgress&)>;

} // namespace cq
