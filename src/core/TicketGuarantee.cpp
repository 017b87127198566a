#include "TicketGuarantee.h"

#include "TicketReduction.h"

#include <algorithm>
#include <array>
#include <bit>
#include <thread>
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

// Bits set in a ticket's points, without a library call on builds for any x86-64.
constexpr int pointCount(std::uint64_t bits)
{
    int n = 0;
    for (; bits; bits &= bits - 1)
        ++n;
    return n;
}

// Six distinct reds 1..33 and a blue 1..16: its points against any ticket are
// the bits the two share.
bool regular(const Combination& t)
{
    return pointCount(pointBits(t)) == 7;
}

// The picks of `size` out of n points (n, size ≤ 7), as masks over the points.
struct Picks {
    std::array<std::array<std::uint8_t, 35>, 64> mask{}; // [n * 8 + size]
    std::array<std::uint8_t, 64> count{};
    constexpr Picks()
    {
        for (int n = 0; n <= 7; ++n)
            for (unsigned pick = 0; pick < (1u << n); ++pick) {
                const int size = pointCount(pick);
                mask[n * 8 + size][count[n * 8 + size]++] = static_cast<std::uint8_t>(pick);
            }
    }
};
constexpr Picks AllPicks;

template <typename Visit>
void forEachSubset(std::uint64_t bits, int size, Visit&& visit)
{
    std::array<std::uint64_t, 7> single{};
    int n = 0;
    for (std::uint64_t rest = bits; rest && n < 7; rest &= rest - 1)
        single[n++] = rest & -rest;
    const int at = n * 8 + size;
    for (int p = 0; p < AllPicks.count[at]; ++p) {
        std::uint64_t subset = 0;
        for (unsigned pick = AllPicks.mask[at][p]; pick; pick &= pick - 1)
            subset |= single[std::countr_zero(pick)];
        visit(subset);
    }
}

// The kept rows' subsets of one size: open addressing over the subset bits,
// looked up many times from several threads once filled.
class SubsetSet {
public:
    void assign(const std::vector<std::uint64_t>& subsets)
    {
        std::size_t capacity = 16;
        while (capacity < subsets.size() * 2)
            capacity *= 2;
        slots_.assign(capacity, 0);
        shift_ = 64 - std::countr_zero(capacity);
        for (const std::uint64_t s : subsets) {
            std::size_t at = home(s);
            while (slots_[at] != 0 && slots_[at] != s)
                at = (at + 1) & (slots_.size() - 1);
            slots_[at] = s;
        }
    }
    bool contains(std::uint64_t s) const
    {
        for (std::size_t at = home(s);; at = (at + 1) & (slots_.size() - 1)) {
            if (slots_[at] == s)
                return true;
            if (slots_[at] == 0)
                return false;
        }
    }

private:
    std::size_t home(std::uint64_t s) const { return static_cast<std::size_t>((s * 0x9E3779B97F4A7C15ull) >> shift_); }
    std::vector<std::uint64_t> slots_; // 0 is never a subset: every subset has at least one point
    int shift_ = 60;
};

// Below this many rows a single thread checks them.
constexpr std::size_t RowsPerThread = 1 << 15;

} // namespace

GuaranteeCheck CheckGuarantee(std::span<const Combination> rows, std::span<const std::int8_t> before,
                              std::span<const std::int8_t> after, unsigned threads)
{
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (before[i] != MarkRemoved && after[i] == MarkKept)
            kept.push_back(i);

    GuaranteeCheck check;
    // Every subset of `check.level` points of a kept row: a regular row holding
    // one of them matches at least that well.
    SubsetSet subsets;
    const auto collect = [&] {
        std::vector<std::uint64_t> all;
        if (check.level > 0)
            for (const std::size_t k : kept)
                forEachSubset(pointBits(rows[k]), check.level, [&](std::uint64_t s) { all.push_back(s); });
        subsets.assign(all);
    };
    collect();

    // The best match of a row that took part and is not kept, when it is
    // below the level: the most points and the first kept row giving them.
    struct Shortfall {
        std::size_t row;
        int best = -1;
        std::int64_t match = -1;
    };
    const auto shortOf = [&](std::size_t i, Shortfall& out) {
        if (before[i] == MarkRemoved || after[i] == MarkKept)
            return false;
        if (regular(rows[i])) {
            bool found = false;
            forEachSubset(pointBits(rows[i]), check.level, [&](std::uint64_t s) { found = found || subsets.contains(s); });
            if (found)
                return false;
        }
        out = {i};
        for (const std::size_t k : kept) {
            const int p = points(rows[k], rows[i]);
            if (p > out.best) {
                out.best = p;
                out.match = static_cast<std::int64_t>(k);
            }
        }
        return out.best < check.level;
    };
    // The first row from `from` on that falls below the level, the rows
    // split among the threads; none: row == rows.size().
    if (threads == 0)
        threads = static_cast<unsigned>(
            std::clamp<std::size_t>(rows.size() / RowsPerThread, 1, std::max(1u, std::thread::hardware_concurrency())));
    const auto firstShort = [&](std::size_t from) {
        const std::size_t n = rows.size() - from;
        std::vector<Shortfall> found(threads, Shortfall{rows.size()});
        const auto scan = [&](unsigned t) {
            const std::size_t begin = from + n * t / threads, end = from + n * (t + 1) / threads;
            for (std::size_t i = begin; i < end; ++i)
                if (shortOf(i, found[t]))
                    return;
            found[t] = Shortfall{rows.size()};
        };
        std::vector<std::thread> helpers;
        for (unsigned t = 1; t < threads; ++t)
            helpers.emplace_back(scan, t);
        scan(0);
        for (std::thread& h : helpers)
            h.join();
        for (const Shortfall& s : found)
            if (s.row < rows.size())
                return s;
        return Shortfall{rows.size()};
    };

    for (std::size_t from = 0; check.level > 0 && from < rows.size();) {
        const Shortfall s = firstShort(from);
        if (s.row == rows.size())
            break;
        check.level = std::max(s.best, 0);
        check.row = static_cast<std::int64_t>(s.row);
        check.match = s.match;
        collect();
        from = s.row + 1;
    }
    return check;
}

} // namespace cq
