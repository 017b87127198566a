#pragma once
#include "TicketFilters.h"
#include "TicketReduction.h"

#include <cstdint>
#include <span>
#include <vector>

namespace cq {

struct ShrinkOutcome {
    std::vector<std::int8_t> marks; // per row: 1 survives, −1 removed (the 缩水标记 to write)
    std::int32_t removed = 0;
    float fraction = 0.0f;          // removed / rows; exactly 1.0 only when the filters removed all
};

// One shrink run over the log rows of a period, in the order they were
// written: the switched-on filters, then the reduction at `level` (0: filters
// only). Earlier marks are not an input; every run judges all rows afresh.
// The caller reads the rows once, builds the filters for the period and
// writes the marks back.
ShrinkOutcome ShrinkTickets(std::span<const Combination> rows, const TicketFilters& filters,
                            const CompressFilters& switches, int level,
                            const ShrinkProgress& progress = {});

} // namespace cq
