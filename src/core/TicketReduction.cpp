#include "TicketReduction.h"

#include "SubsetKeys.h"
#include "TicketPoints.h"

#include <algorithm>
#include <array>
#include <vector>

namespace cq {

namespace {

// Pairwise form, for levels no ticket can reach through the index (7).
std::int32_t reducePairwise(std::span<const Combination> rows, std::span<std::int8_t> marks, int level)
{
    std::int32_t removed = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (marks[i] != MarkUndecided)
            continue;
        marks[i] = MarkKept;
        const HitTable keeper(rows[i]);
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

} // namespace

std::int32_t ReduceTickets(std::span<const Combination> rows, std::span<std::int8_t> marks, int level,
                           const ShrinkProgress& progress, const std::function<bool()>& stop)
{
    if (level <= 0)
        return 0;
    if (level >= 7)
        return reducePairwise(rows, marks, level);

    const std::size_t n = rows.size();
    const detail::SubsetKeys keys(level);

    // Index every undecided regular row under each of its subsets; the lists
    // come out in row order. Irregular rows are compared one by one.
    std::vector<std::uint32_t> start(keys.count() + 1, 0);
    std::vector<std::uint32_t> irregular;
    std::vector<std::array<std::uint8_t, 6>> reds(n);
    std::vector<bool> regular(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        if (marks[i] != MarkUndecided)
            continue;
        if (detail::RegularElements(rows[i], reds[i].data())) {
            regular[i] = true;
            keys.forEachKey(reds[i].data(), 6, rows[i][7] - 1, [&](std::size_t k) { ++start[k]; });
        } else {
            irregular.push_back(static_cast<std::uint32_t>(i));
        }
    }
    for (std::size_t k = 1; k <= keys.count(); ++k)
        start[k] += start[k - 1]; // end of each list
    std::vector<std::uint32_t> entries(start[keys.count()]);
    for (std::size_t i = n; i-- > 0;) {
        if (regular[i])
            keys.forEachKey(reds[i].data(), 6, rows[i][7] - 1,
                            [&](std::size_t k) { entries[--start[k]] = static_cast<std::uint32_t>(i); });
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
        std::uint8_t elements[6];
        int redCount = 0;
        for (int c = 1; c <= 6; ++c)
            if (keeper[c] >= 1 && keeper[c] <= 33)
                elements[redCount++] = static_cast<std::uint8_t>(keeper[c] - 1);
        std::sort(elements, elements + redCount);
        redCount = static_cast<int>(std::unique(elements, elements + redCount) - elements);
        const int blue = keeper[7] >= 1 && keeper[7] <= 16 ? keeper[7] - 1 : -1;
        keys.forEachKey(elements, redCount, blue, [&](std::size_t k) {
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
            const HitTable hits(keeper);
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

} // namespace cq
