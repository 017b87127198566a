/*
 * Runs one shrink: rows that fail a switched-on filter are marked removed, the rest go to the
 * in-order or least reduction, any mark still undecided becomes kept, and at a level above 0 the
 * kept rows are checked against those that passed the filters. The abandon callback is polled
 * every 16384 rows while filtering, inside the reduction and once after it, and once it says true
 * the outcome returns early with partial marks.
 */
#include "ShrinkTickets.h"

namespace cq {

ShrinkOutcome ShrinkTickets(std::span<const Combination> rows, const TicketFilters& filters,
                            const CompressFilters& switches, int level, const ShrinkProgress& progress)
{
    // This overload runs the in-order reduction, with the progress callback and no abandon
    // callback.
    ReductionChoice choice;
    choice.least.progress = progress;
    return ShrinkTickets(rows, filters, switches, level, choice);
}

ShrinkOutcome ShrinkTickets(std::span<const Combination> rows, const TicketFilters& filters,
                            const CompressFilters& switches, int level, const ReductionChoice& choice)
{
    ShrinkOutcome out;
    // Once abandon has answered true the flag stays set, so later polls return true without
    // calling it again.
    const auto abandoned = [&] {
        if (choice.abandon && choice.abandon())
            out.abandoned = true;
        return out.abandoned;
    };
    constexpr std::size_t LookEvery = 1 << 14;
    out.marks.assign(rows.size(), MarkUndecided);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i % LookEvery == 0 && abandoned())
            return out;
        if (filters.FirstFailing(switches, rows[i]) >= 0) {
            out.marks[i] = MarkRemoved;
            ++out.removed;
        }
    }
    out.candidates = static_cast<std::int32_t>(rows.size()) - out.removed;
    // The marks after filtering alone are copied here, so the guarantee is judged over exactly the
    // rows that passed the filters.
    const std::vector<std::int8_t> filtered = out.marks;
    if (choice.kind == ReductionKind::Least) {
        LeastReductionOptions least = choice.least;
        if (choice.abandon)
            least.stop = [&] { return abandoned() || (choice.least.stop && choice.least.stop()); };
        out.removed += ReduceTicketsLeast(rows, out.marks, level, least, filters.shape());
    } else {
        out.removed += ReduceTickets(rows, out.marks, level, choice.least.progress, abandoned, filters.shape());
    }
    if (abandoned())
        return out;
    for (std::int8_t& m : out.marks)
        m = m == MarkRemoved ? MarkRemoved : MarkKept;
    if (level > 0)
        out.guarantee = CheckGuarantee(rows, filtered, out.marks, 0, filters.shape());
    if (!rows.empty())
        out.fraction = static_cast<float>(out.removed) / static_cast<float>(rows.size());
    return out;
}

} // namespace cq
