#pragma once
#include "SourceUpdate.h"

#include "core/DrawSchedule.h"
#include "core/SourceReading.h"

namespace cq::store { class Store; }

namespace cq::history {

// Stores a source's draws by the one rule every format follows
// (PlanContinuation): the new draws numbered on after the last complete one,
// in one transaction with the removal of the draws typed by hand and left
// incomplete. Of the draws it names, the dates, sales, pools and prize
// levels are filled where the stored field holds nothing; a value that
// differs from a stored one is a conflict line and the stored one stays.
// Only a difference in a stored draw's numbers, or a label the source gives
// twice with different numbers, leaves the whole source unused. A store
// failure leaves the history as it was and becomes the reason. Does not
// rebuild the distribution table.
SourceOutcome StoreSourceDraws(store::Store& store, const SourceReading& reading, const BeijingTime& now);

} // namespace cq::history
