#pragma once
#include "FilterSettings.h"
#include "GeneratedTicket.h"
#include "HistoryWindow.h"
#include "Prizes.h"

#include <cstdint>
#include <functional>

namespace cq {

// A search keeps going until it has kept more than this many tickets.
inline constexpr std::int32_t SearchTicketLimit = 50000;

enum class SearchOutcome {
    Completed,    // the whole space was walked
    LimitReached, // more than SearchTicketLimit kept: the caller shows the limit message
    Stopped,      // the poll asked to stop and a later blue step noticed it
};

struct SearchResult {
    SearchOutcome outcome = SearchOutcome::Completed;
    std::int32_t shownCount = 0; // the counter as last shown (after the last red-4 step)
    std::int32_t written = 0;    // tickets handed to the sink (can exceed shownCount after a stop)
};

// Walks the ticket space of one period in ascending order and hands every
// ticket that passes the filter settings to the sink, numbered 1, 2, 3 …
//
// The caller loads rows 1..10 of the window with the draws before the period
// (row 0 is not read) and, for the log, turns each serial into an ID (see
// GeneratedTicket). Numbers marked "×" are never placed; the span bounds cut
// every loop; the seven parameter tests run once per six reds, then the blue
// range, the blue's "×" mark and the mark and zone tests per blue. After every
// red-4 step the counter is updated and the run ends once more than
// SearchTicketLimit tickets were kept. A stop requested by the poll takes
// effect at the next blue step, i.e. when a six-red combination next passes
// the parameter tests; a poll's request is never withdrawn.
SearchResult SearchTickets(const FilterSettings& settings, const HistoryWindow& window,
                           const TicketSink& sink, const GenerationPoll& poll = {},
                           const GameShape& shape = SsqShape);

// What a search would keep, counted over the whole space without the
// SearchTicketLimit stop and without handing out a ticket: how many, and how
// they score against a draw (fronts hit and backs hit).
struct SearchCount {
    std::int64_t tickets = 0;
    HitCounts hits{};
    bool stopped = false; // stop() asked to end the count early; the counts are partial
};

// stop is asked now and then (every few thousand steps of the last front but two).
SearchCount CountSearchTickets(const FilterSettings& settings, const HistoryWindow& window, const Combination& draw,
                               const std::function<bool()>& stop = {}, const GameShape& shape = SsqShape);

} // namespace cq
