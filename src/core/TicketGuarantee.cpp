#include "TicketGuarantee.h"

#include "TicketReduction.h"

#include <array>
#include <bit>
#include <unordered_set>
#include <vector>

namespace cq {

namespace {

// Points of `row` against `kept`, as the reductions count them.
int points(const Combination& kept, const Combination& row)
{
    std::array<bool, 34> hit{};
    for (int c = 1; c <= 6; ++c)
        if (kept[c] >= 1 && kept[c] <= 33)
            hit[kept[c]] = true;
    int p = row[7] == kept[7] ? 1 : 0;
    for (int c = 1; c <= 6; ++c)
        if (row[c] >= 1 && row[c] <= 33 && hit[row[c]])
            ++p;
    return p;
}

// A ticket's points as bits: red n at bit n − 1, blue b at bit 32 + b.
std::uint64_t pointBits(const Combination& t)
{
    std::uint64_t bits = 0;
    for (int c = 1; c <= 6; ++c)
        if (t[c] >= 1 && t[c] <= 33)
            bits |= std::uint64_t{1} << (t[c] - 1);
    if (t[7] >= 1 && t[7] <= 16)
        bits |= std::uint64_t{1} << (32 + t[7]);
    return bits;
}

// Six distinct reds 1..33 and a blue 1..16: its points against any ticket are
// the bits the two share.
bool regular(const Combination& t)
{
    const std::uint64_t bits = pointBits(t);
    return std::popcount(bits) == 7;
}

template <typename Visit>
void forEachSubset(std::uint64_t bits, int size, Visit&& visit)
{
    std::array<std::uint64_t, 7> single{};
    int n = 0;
    for (std::uint64_t rest = bits; rest && n < 7; rest &= rest - 1)
        single[n++] = rest & -rest;
    for (unsigned pick = 0; pick < (1u << n); ++pick) {
        if (std::popcount(pick) != size)
            continue;
        std::uint64_t subset = 0;
        for (int p = 0; p < n; ++p)
            if (pick & (1u << p))
                subset |= single[p];
        visit(subset);
    }
}

} // namespace

GuaranteeCheck CheckGuarantee(std::span<const Combination> rows, std::span<const std::int8_t> before,
                              std::span<const std::int8_t> after)
{
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (before[i] != MarkRemoved && after[i] == MarkKept)
            kept.push_back(i);

    GuaranteeCheck check;
    // Every subset of `check.level` points of a kept row: a regular row holding
    // one of them matches at least that well.
    std::unordered_set<std::uint64_t> subsets;
    const auto collect = [&] {
        subsets.clear();
        if (check.level == 0)
            return;
        for (const std::size_t k : kept)
            forEachSubset(pointBits(rows[k]), check.level, [&](std::uint64_t s) { subsets.insert(s); });
    };
    collect();

    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (before[i] == MarkRemoved || after[i] == MarkKept || check.level == 0)
            continue;
        if (regular(rows[i])) {
            bool found = false;
            forEachSubset(pointBits(rows[i]), check.level, [&](std::uint64_t s) { found = found || subsets.contains(s); });
            if (found)
                continue;
        }
        int best = -1;
        std::int64_t bestRow = -1;
        for (const std::size_t k : kept) {
            const int p = points(rows[k], rows[i]);
            if (p > best) {
                best = p;
                bestRow = static_cast<std::int64_t>(k);
            }
        }
        if (best < check.level) {
            check.level = std::max(best, 0);
            check.row = static_cast<std::int64_t>(i);
            check.match = bestRow;
            collect();
        }
    }
    return check;
}

} // namespace cq
