/*
 * Single-ticket filter checks and an in-order reduction, the yardsticks for the shrink run.
 * FilterMarks applies the switched-on filters to produce the starting marks, and Reduce then
 * decides the rows those filters left at 0. FailsFilter either scans the earlier draws or reads
 * one bit of the Rejections mask.
 */
#include "ReferenceShrink.h"

#include "ReferenceCount.h"
#include "ReferenceLeast.h"

namespace cq::reference {

bool FailsFilter(int filter, const Combination& t, const FilterSettings& settings, const HistoryWindow& window,
                 std::span<const Combination> earlierDraws, const GameShape& shape)
{
    // The history filter rejects a ticket equal, column by column, to any earlier draw. A draw
    // holding a 0 anywhere can never reject.
    if (filter == FilterHistory) {
        for (const Combination& d : earlierDraws) {
            bool same = true;
            for (int c = 1; c <= shape.columns(); ++c)
                same = same && d[c] != 0 && d[c] == t[c]; // an empty field equals nothing
            if (same)
                return true;
        }
        return false;
    }
    // Rejections' bits: the seven parameters in the order of their kinds
    // (the filters 1..7), 7 the backs, 9 the zones.
    const std::uint16_t rejected = Rejections(settings, window, t, shape);
    // For the parameter filters, filter k reads bit k-1; for example filter 3 reads bit 2.
    const int bit = filter == FilterBlue ? 7 : filter == FilterZones ? 9 : filter - 1;
    return (rejected >> bit) & 1u;
}

std::vector<std::int8_t> FilterMarks(std::span<const Combination> rows, const CompressFilters& switches,
                                     const FilterSettings& settings, const HistoryWindow& window,
                                     std::span<const Combination> earlierDraws, const GameShape& shape)
{
    std::vector<std::int8_t> marks(rows.size(), 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (int k = 0; k < TicketFilterCount; ++k) {
            // Filters are tried in index order and the first failure ends the row, so a row gets
            // -1 whichever filter failed it.
            if (switches[static_cast<std::size_t>(k)] && FailsFilter(k, rows[i], settings, window, earlierDraws, shape)) {
                marks[i] = -1;
                break;
            }
        }
    }
    return marks;
}

std::int32_t Reduce(std::span<const Combination> rows, std::vector<std::int8_t>& marks, int level,
                    const GameShape& shape)
{
    // Above 0, every row still at 0 ends as 1 or -1.
    if (level <= 0)
        return 0;
    std::int32_t removed = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (marks[i] != 0)
            continue;
        marks[i] = 1;
        // Only a kept row removes rows, because a removed row is skipped by the outer loop. With A
        // covering B, B covering C and A not covering C: A is kept, B removed, C kept.
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            if (marks[j] == 0 && SharedPoints(rows[i], rows[j], shape) >= level) {
                marks[j] = -1;
                ++removed;
            }
        }
    }
    return removed;
}

} // namespace cq::reference
