// The least-rows reduction: the rows that take part are split into the
// regular ones, whose cover the search finds (LeastSearch.h), and the rows
// typed by hand, judged against the keepers one by one.
#include "LeastReduction.h"

#include "LeastCoverGraph.h"
#include "LeastSearch.h"
#include "SubsetKeys.h"
#include "TicketPoints.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace cq {

namespace {

template <GameShape S>
std::int32_t reduceLeast(std::span<const Combination> rows, std::span<std::int8_t> marks, int level,
                         const LeastReductionOptions& options)
{
    if (level >= S.columns())
        return ReduceTickets(rows, marks, level, options.progress, {}, S);

    std::vector<std::uint32_t> rowOf;
    std::vector<std::uint64_t> bits;
    std::vector<std::uint32_t> irregular;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (marks[i] != MarkUndecided)
            continue;
        detail::Elements<S> e;
        if (detail::RegularElements<S>(rows[i], e)) {
            rowOf.push_back(static_cast<std::uint32_t>(i));
            bits.push_back(detail::RowGraph<S>::BitsOf(e));
        } else {
            irregular.push_back(static_cast<std::uint32_t>(i));
        }
    }

    std::vector<std::uint32_t> keepers;
    if (!bits.empty()) {
        const detail::RowGraph<S> graph(level, std::move(bits));
        for (const std::uint32_t v : detail::FindLeastCover<S>(graph, options))
            keepers.push_back(rowOf[v]);
    }

    std::int32_t removed = 0;
    for (const std::uint32_t i : rowOf)
        marks[i] = MarkRemoved;
    for (const std::uint32_t i : keepers)
        marks[i] = MarkKept;
    removed += static_cast<std::int32_t>(rowOf.size() - keepers.size());

    // Rows typed by hand: kept unless a kept row already gives them the level.
    for (const std::uint32_t i : irregular) {
        const bool covered = std::any_of(keepers.begin(), keepers.end(), [&](std::uint32_t k) {
            return HitTable<S>(rows[k]).points(rows[i]) >= level;
        });
        if (covered) {
            marks[i] = MarkRemoved;
            ++removed;
        } else {
            marks[i] = MarkKept;
            keepers.push_back(i);
        }
    }
    if (options.progress)
        options.progress(rows.size(), rows.size());
    return removed;
}

} // namespace

std::int32_t ReduceTicketsLeast(std::span<const Combination> rows, std::span<std::int8_t> marks, int level,
                                const LeastReductionOptions& options, const GameShape& shape)
{
    if (level <= 0)
        return 0;
    return detail::WithShape(shape, [&]<GameShape S>() { return reduceLeast<S>(rows, marks, level, options); });
}

} // namespace cq
