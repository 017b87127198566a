#pragma once
#include "SourceUpdate.h"

#include "core/DrawSchedule.h"
#include "core/SourceReading.h"

#include <QByteArray>

namespace cq::store { class Store; }

namespace cq::history {

// Stores a source's draws by the one rule every format follows (the source
// holds the last complete draw with the same numbers; later draws are taken
// while their labels follow one another; nothing may differ from a stored
// draw; nothing beyond the draw schedule): the new draws numbered on, and
// the dates, sales, pools and prize tables of the draws it names filled in
// where the history has none yet; a published value that differs is a
// conflict line and the stored one stays. One transaction; a store failure
// leaves the history as it was and becomes the reason. Does not rebuild the
// distribution table.
SourceOutcome StoreSourceDraws(store::Store& store, const SourceReading& reading, const BeijingTime& now);

// The draws of a mirror text: each year from its label 001 on, up to its
// first label that does not read; reds in the order written.
SourceReading ReadMirrorDraws(const QByteArray& bytes, const BeijingTime& now);

} // namespace cq::history
