#include "TicketReduction.h"

#include "SubsetKeys.h"
#include "TicketPoints.h"

#include <algorithm>
#include <array>
#include <vector>

namespace cq {

namespace {

// Pairwise form, for levels no ticket can reach through the index (all its points).
template <GameShape S>
std::int32_t reducePairwise(std::span<const Combination> rows, std::span<std::int8_t> marks, int level)
{
    std::int32_t removed = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (marks[i] != MarkUndecided)
            continue;
        marks[i] = MarkKept;
        const HitTable<S> keeper(rows[i]);
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            if (marks[j] == MarkUndecided && keeper.points(rows[j]) >= level) {
                marks[j] = MarkRemoved;
                ++removed;
            }
        }
    }
    return removed;
}

constexpr std::size_t ProgressEvery = 1 << 14;

template <GameShape S>
std::int32_t reduceTickets(std::span<const Combination> rows, std::span<std::int8_t> marks, int level,
                           const ShrinkProgress& progress, const std::function<bool()>& stop)
{
    if (level >= S.columns())
        return reducePairwise<S>(rows, marks, level);

    const std::size_t n = rows.size();
    const detail::SubsetKeys<S> keys(level);

    // Index every undecided regular row under each of its subsets; the lists
    // come out in row order. Irregular rows are compared one by one.
    std::vector<std::uint32_t> start(keys.count() + 1, 0);
    std::vector<std::uint32_t> irregular;
    std::vector<detail::Elements<S>> elements(n);
    std::vector<bool> regular(n, false);
    const auto forEachKey = [&](const detail::Elements<S>& e, auto&& visit) {
        keys.forEachKey(e.fronts.data(), S.frontCount, e.backs.data(), S.backCount, visit);
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (marks[i] != MarkUndecided)
            continue;
        if (detail::RegularElements<S>(rows[i], elements[i])) {
            regular[i] = true;
            forEachKey(elements[i], [&](std::size_t k) { ++start[k]; });
        } else {
            irregular.push_back(static_cast<std::uint32_t>(i));
        }
    }
    for (std::size_t k = 1; k <= keys.count(); ++k)
        start[k] += start[k - 1]; // end of each list
    std::vector<std::uint32_t> entries(start[keys.count()]);
    for (std::size_t i = n; i-- > 0;) {
        if (regular[i])
            forEachKey(elements[i], [&](std::size_t k) { entries[--start[k]] = static_cast<std::uint32_t>(i); });
    }
    std::vector<bool> consumed(keys.count(), false);

    std::int32_t removed = 0;
    std::size_t nextIrregular = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i % ProgressEvery == 0) {
            if (progress)
                progress(i, n);
            if (stop && stop())
                return removed;
        }
        if (marks[i] != MarkUndecided)
            continue;
        marks[i] = MarkKept;
        const Combination& keeper = rows[i];

        // Every row listed under a subset of the keeper's points is covered by
        // it. Rows before the keeper are all decided, so once a list has been
        // walked every row in it is decided and no later keeper needs it.
        const detail::KeeperElements<S> own(keeper);
        keys.forEachKey(own.e.fronts.data(), own.frontCount, own.e.backs.data(), own.backCount, [&](std::size_t k) {
            if (consumed[k])
                return;
            consumed[k] = true;
            for (std::uint32_t e = start[k]; e < start[k + 1]; ++e) {
                if (marks[entries[e]] == MarkUndecided) {
                    marks[entries[e]] = MarkRemoved;
                    ++removed;
                }
            }
        });

        while (nextIrregular < irregular.size() && irregular[nextIrregular] <= i)
            ++nextIrregular;
        if (nextIrregular < irregular.size()) {
            const HitTable<S> hits(keeper);
            for (std::size_t x = nextIrregular; x < irregular.size(); ++x) {
                const std::uint32_t j = irregular[x];
                if (marks[j] == MarkUndecided && hits.points(rows[j]) >= level) {
                    marks[j] = MarkRemoved;
                    ++removed;
                }
            }
        }
    }
    if (progress)
        progress(n, n);
    return removed;
}

} // namespace

std::int32_t ReduceTickets(std::span<const Combination> rows, std::span<std::int8_t> marks, int level,
                           const ShrinkProgress& progress, const std::function<bool()>& stop, const GameShape& shape)
{
    if (level <= 0)
        return 0;
    return detail::WithShape(shape,
                             [&]<GameShape S>() { return reduceTickets<S>(rows, marks, level, progress, stop); });
}

} // namespace cq
