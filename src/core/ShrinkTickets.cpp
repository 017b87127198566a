#include "ShrinkTickets.h"

namespace cq {

ShrinkOutcome ShrinkTickets(std::span<const Combination> rows, const TicketFilters& filters,
                            const CompressFilters& switches, int level, const ShrinkProgress& progress)
{
    ShrinkOutcome out;
    out.marks.assign(rows.size(), MarkUndecided);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (filters.FirstFailing(switches, rows[i]) >= 0) {
            out.marks[i] = MarkRemoved;
            ++out.removed;
        }
    }
    out.removed += ReduceTickets(rows, out.marks, level, progress);
    for (std::int8_t& m : out.marks)
        m = m == MarkRemoved ? MarkRemoved : MarkKept;
    if (!rows.empty())
        out.fraction = static_cast<float>(out.removed) / static_cast<float>(rows.size());
    return out;
}

} // namespace cq
