#pragma once
#include "LeastReduction.h"
#include "TicketFilters.h"
#include "TicketGuarantee.h"
#include "TicketReduction.h"

#include <cstdint>
#include <span>
#include <vector>

namespace cq {

// How the rows that pass the filters are reduced.
enum class ReductionKind {
    InOrder, // 按顺序: keep a row unless an earlier kept row covers it
    Least,   // 最少注数: as few kept rows as can be found, same guarantee
};

struct ReductionChoice {
    ReductionKind kind = ReductionKind::InOrder;
    LeastReductionOptions least; // its progress serves either kind; its stop only the least
    // Asked now and then by either kind: true gives the run up at once, its
    // outcome marked abandoned and of no use (the caller writes nothing).
    std::function<bool()> abandon;
};

struct ShrinkOutcome {
    std::vector<std::int8_t> marks; // per row: 1 survives, −1 removed (the 缩水标记 to write)
    std::int32_t removed = 0;
    float fraction = 0.0f;          // removed / rows; exactly 1.0 only when the filters removed all
    std::int32_t candidates = 0;    // rows that passed the filters: those the reduction covers
    GuaranteeCheck guarantee;       // checked after a reduction (level above 0)
    bool abandoned = false;         // given up through ReductionChoice::abandon: the marks mean nothing
};

// One shrink run over the log rows of a period, in the order they were
// written: the switched-on filters, then the reduction at `level` (0: filters
// only) and the check of what it guarantees over the rows that passed the
// filters. Earlier marks are not an input; every run judges all rows afresh.
// The caller reads the rows once, builds the filters for the period and
// writes the marks back.
ShrinkOutcome ShrinkTickets(std::span<const Combination> rows, const TicketFilters& filters,
                            const CompressFilters& switches, int level, const ShrinkProgress& progress = {});
ShrinkOutcome ShrinkTickets(std::span<const Combination> rows, const TicketFilters& filters,
                            const CompressFilters& switches, int level, const ReductionChoice& choice);

} // namespace cq
