#include "TicketGuarantee.h"

#include "SubsetKeys.h"
#include "TicketPoints.h"
#include "TicketReduction.h"

#include <algorithm>
#include <array>
#include <bit>
#include <thread>
#include <vector>

namespace cq {

namespace {

// A ticket's points as bits: front n at bit n − 1, back b at bit
// frontMax − 1 + b.
template <GameShape S>
std::uint64_t pointBits(const Combination& t)
{
    static_assert(S.positions() <= 64);
    std::uint64_t bits = 0;
    for (int c = 1; c <= S.frontCount; ++c)
        if (t[c] >= 1 && t[c] <= S.frontMax)
            bits |= std::uint64_t{1} << (t[c] - 1);
    for (int c = S.firstBack(); c <= S.columns(); ++c)
        if (t[c] >= 1 && t[c] <= S.backMax)
            bits |= std::uint64_t{1} << (S.frontMax - 1 + t[c]);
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

// Distinct fronts in range and distinct backs in range: its points against
// any ticket are the bits the two share.
template <GameShape S>
bool regular(const Combination& t)
{
    return pointCount(pointBits<S>(t)) == S.columns();
}

// The most points of a ticket of any game.
constexpr int MostPoints = std::max(SsqShape.columns(), DltShape.columns());
static_assert(MostPoints < 8);

// The picks of `size` out of n points (n, size ≤ MostPoints), as masks over the points.
struct Picks {
    std::array<std::array<std::uint8_t, 35>, 64> mask{}; // [n * 8 + size]
    std::array<std::uint8_t, 64> count{};
    constexpr Picks()
    {
        for (int n = 0; n <= MostPoints; ++n)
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
    std::array<std::uint64_t, MostPoints> single{};
    int n = 0;
    for (std::uint64_t rest = bits; rest && n < MostPoints; rest &= rest - 1)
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

template <GameShape S>
GuaranteeCheck checkGuarantee(std::span<const Combination> rows, std::span<const std::int8_t> before,
                              std::span<const std::int8_t> after, unsigned threads)
{
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (before[i] != MarkRemoved && after[i] == MarkKept)
            kept.push_back(i);

    GuaranteeCheck check;
    check.level = S.columns();
    // Every subset of `check.level` points of a kept row: a regular row holding
    // one of them matches at least that well.
    SubsetSet subsets;
    const auto collect = [&] {
        std::vector<std::uint64_t> all;
        if (check.level > 0)
            for (const std::size_t k : kept)
                forEachSubset(pointBits<S>(rows[k]), check.level, [&](std::uint64_t s) { all.push_back(s); });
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
        if (regular<S>(rows[i])) {
            bool found = false;
            forEachSubset(pointBits<S>(rows[i]), check.level,
                          [&](std::uint64_t s) { found = found || subsets.contains(s); });
            if (found)
                return false;
        }
        out = {i};
        for (const std::size_t k : kept) {
            const int p = HitTable<S>(rows[k]).points(rows[i]);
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

} // namespace

GuaranteeCheck CheckGuarantee(std::span<const Combination> rows, std::span<const std::int8_t> before,
                              std::span<const std::int8_t> after, unsigned threads, const GameShape& shape)
{
    return detail::WithShape(shape, [&]<GameShape S>() { return checkGuarantee<S>(rows, before, after, threads); });
}

} // namespace cq
