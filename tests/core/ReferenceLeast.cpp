/*
 * A brute-force version of the least-rows reduction and of the guarantee it leaves, used as the
 * yardstick for the fast kernels. ReduceLeast splits the undecided rows into regular and
 * hand-typed ones and builds every pair's cover relation with SharedPoints. It then keeps rows
 * greedily, drops keepers no row relies on alone, and judges the hand-typed rows against whatever
 * was kept. PlainGuarantee compares the marks from before and after a reduction and reports the
 * worst best-match any dropped row has with a kept row.
 */
#include "ReferenceLeast.h"

#include <algorithm>
#include <vector>

namespace cq::reference {

namespace {

// Marks share one convention: a row still at 0 is the only kind ReduceLeast decides, and both
// functions read -1 and 1 as final.
constexpr std::int8_t Removed = -1, Kept = 1, Undecided = 0;

// Fronts distinct and in range, backs distinct and in range.
bool regular(const Combination& t, const GameShape& shape)
{
    // A repeated number counts only within the same half, so a front equal to a back still leaves
    // the ticket regular.
    for (int c = 1; c <= shape.columns(); ++c) {
        const bool front = c <= shape.frontCount;
        const int top = front ? shape.frontMax : shape.backMax;
        if (t[c] < 1 || t[c] > top)
            return false;
        for (int d = 1; d < c; ++d)
            if ((d <= shape.frontCount) == front && t[d] == t[c])
                return false;
    }
    return true;
}

} // namespace

// Fronts are compared as sets, in any column, and the break counts each of the row's numbers once.
// For two regular rows the count is therefore symmetric: with fronts {1,2,3,4,5,6} and
// {4,5,6,7,8,9} it is 3 either way.
int SharedPoints(const Combination& kept, const Combination& row, const GameShape& shape)
{
    int points = 0;
    for (int c = 1; c <= shape.frontCount; ++c) {
        if (row[c] < 1 || row[c] > shape.frontMax)
            continue;
        for (int k = 1; k <= shape.frontCount; ++k)
            if (kept[k] == row[c]) {
                ++points;
                break;
            }
    }
    // Backs get no range check, so a 0 back in the row matches a 0 back in the kept row.
    for (int c = shape.frontCount + 1; c <= shape.columns(); ++c)
        for (int k = shape.frontCount + 1; k <= shape.columns(); ++k)
            if (kept[k] == row[c]) {
                ++points;
                break;
            }
    return points;
}

std::int32_t ReduceLeast(std::span<const Combination> rows, std::span<std::int8_t> marks, int level,
                         const GameShape& shape)
{
    std::vector<std::size_t> regularRows, handTyped;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (marks[i] != Undecided)
            continue;
        (regular(rows[i], shape) ? regularRows : handTyped).push_back(i);
    }
    // Only regular rows enter the greedy cover, because there SharedPoints is symmetric and
    // near[r] can stand both for the rows r covers and for the rows that cover r.
    const std::size_t n = regularRows.size();
    // Who covers whom, every two rows compared; a row covers itself.
    std::vector<std::vector<std::size_t>> near(n);
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = 0; b < n; ++b)
            if (SharedPoints(rows[regularRows[a]], rows[regularRows[b]], shape) >= level)
                near[a].push_back(b);

    // coveredBy counts the keepers covering each row. gain[v] counts the still-uncovered rows that
    // v covers, which at the start is all of near[v].
    std::vector<int> coveredBy(n, 0);
    std::vector<bool> kept(n, false);
    std::vector<std::size_t> picks;
    std::vector<std::int64_t> gain(n);
    for (std::size_t v = 0; v < n; ++v)
        gain[v] = static_cast<std::int64_t>(near[v].size());
    // A row newly covered stops counting for every row that covers it; by symmetry those rows are
    // near[r].
    const auto keep = [&](std::size_t v) {
        kept[v] = true;
        picks.push_back(v);
        for (const std::size_t r : near[v])
            if (coveredBy[r]++ == 0)
                for (const std::size_t x : near[r])
                    --gain[x]; // r no longer counts for anyone that covers it
    };
    // The strict > keeps the earliest row among equal gains. An uncovered row covers itself when
    // level is at most a ticket's points, so the loop ends only once every row is covered.
    for (;;) {
        std::size_t best = n;
        for (std::size_t v = 0; v < n; ++v)
            if (!kept[v] && gain[v] > 0 && (best == n || gain[v] > gain[best]))
                best = v;
        if (best == n)
            break;
        keep(best);
    }
    // Kept rows all of whose rows are covered twice or more, latest picks first.
    for (std::size_t p = picks.size(); p-- > 0;) {
        const std::size_t u = picks[p];
        const bool needed =
            std::any_of(near[u].begin(), near[u].end(), [&](std::size_t r) { return coveredBy[r] == 1; });
        if (needed)
            continue;
        kept[u] = false;
        for (const std::size_t r : near[u])
            --coveredBy[r];
    }

    std::vector<std::size_t> keepers;
    std::int32_t removed = 0;
    for (std::size_t v = 0; v < n; ++v) {
        marks[regularRows[v]] = kept[v] ? Kept : Removed;
        if (kept[v])
            keepers.push_back(regularRows[v]);
        else
            ++removed;
    }
    // Hand-typed rows are judged in row order against every keeper, including hand-typed ones kept
    // before them.
    for (const std::size_t i : handTyped) {
        const bool covered = std::any_of(keepers.begin(), keepers.end(),
                                         [&](std::size_t k) { return SharedPoints(rows[k], rows[i], shape) >= level; });
        marks[i] = covered ? Removed : Kept;
        if (covered)
            ++removed;
        else
            keepers.push_back(i);
    }
    return removed;
}

// The level starts at a ticket's full point count, which is the answer when no row was dropped. A
// dropped row with no kept row gives 0.
int PlainGuarantee(std::span<const Combination> rows, std::span<const std::int8_t> before,
                   std::span<const std::int8_t> after, const GameShape& shape)
{
    int level = shape.columns();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (before[i] == Removed || after[i] == Kept)
            continue;
        int best = 0;
        for (std::size_t k = 0; k < rows.size(); ++k)
            if (before[k] != Removed && after[k] == Kept)
                best = std::max(best, SharedPoints(rows[k], rows[i], shape));
        level = std::min(level, best);
    }
    return level;
}

} // namespace cq::reference
