#pragma once
#include "core/FilterSettings.h"
#include "core/TicketFilters.h"
#include "core/ShrinkTickets.h"

#include <QString>

namespace cq::store { class Store; }

namespace cq::log {

struct ShrinkRun {
    bool ok = false;
    QString error;
    std::int32_t rows = 0;    // rows of the period
    std::int32_t removed = 0; // rows marked −1
    float fraction = 0.0f;    // removed / rows; 0 for a period without rows
    std::int32_t candidates = 0; // rows that passed the filters
    GuaranteeCheck guarantee;    // what the kept rows were verified to guarantee (level above 0)
    std::vector<Combination> tickets; // the period's rows in written order, to show a counter-example
    bool abandoned = false;           // given up through the choice's abandon: nothing was written
};

// One shrink run over the log rows of a period: the switched-on filters, then
// the reduction at the level (6, 5 or 4; 0 for filters only). Every row of the
// period gets 缩水标记 1 (kept) or −1 (removed), all in one transaction, so
// the marks in the log are always those of one complete run. The zone slot
// values in the settings must already be computed for the period.
ShrinkRun ShrinkLog(store::Store& store, int period, int level, const CompressFilters& filters,
                    const FilterSettings& settings, const ShrinkProgress& progress = {});
// The same with the kind of reduction chosen.
ShrinkRun ShrinkLog(store::Store& store, int period, int level, const CompressFilters& filters,
                    const FilterSettings& settings, const ReductionChoice& choice);

// What the check found a run's kept rows to guarantee, in a sentence for the
// user, e.g. "保五型：已核验，原有 924 注中任一注开出，保留的 10 注中至少有一注中
// 5 个号码"; when it falls short, the row (its place from 1) that shows it.
// For a level of 4, 5 or 6.
QString GuaranteeText(const ShrinkRun& run, int level);

// What the window and the command line tell after a run that removed
// nothing, and after one whose filters removed every row.
QString NothingRemovedMessage(int period, int level);
QString AllRemovedMessage();

// Deletes the period's removed rows and numbers the survivors 1..n in the
// order they were written, in one transaction. Returns n. Throws store::SqlFailure.
std::int32_t DeleteRemovedAndRenumber(store::Store& store, int period);

} // namespace cq::log
