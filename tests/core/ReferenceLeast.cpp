// The least-rows reduction as it was first written: the greedy cover with a
// gain kept for every row, pruning, then swaps. Kept as the yardstick: the
// faster reduction must give the same greedy cover.
#include "ReferenceLeast.h"

#include "core/SubsetKeys.h"
#include "core/TicketPoints.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <queue>
#include <vector>

namespace cq::reference {

namespace {

// splitmix64: small, fast, and the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint32_t below(std::size_t n) { return static_cast<std::uint32_t>(next() % n); }

private:
    std::uint64_t state_;
};

// The regular rows as vertices of a graph with an edge between two rows that
// share at least `level` points; a kept row covers itself and its neighbours.
// Neighbours are found through the subset index, never stored: a row sharing
// more than `level` points sits in several lists and is taken only from the
// list of the lowest `level` points the two share.
class RowGraph {
public:
    RowGraph(int level, std::vector<std::uint64_t> bits) : keys_(level), bits_(std::move(bits))
    {
        start_.assign(keys_.count() + 1, 0);
        for (std::uint32_t v = 0; v < size(); ++v)
            forEachKey(v, [&](std::size_t k, std::uint64_t) { ++start_[k]; });
        for (std::size_t k = 1; k <= keys_.count(); ++k)
            start_[k] += start_[k - 1];
        entries_.resize(start_[keys_.count()]);
        for (std::uint32_t v = size(); v-- > 0;)
            forEachKey(v, [&](std::size_t k, std::uint64_t) { entries_[--start_[k]] = v; });
    }

    std::uint32_t size() const { return static_cast<std::uint32_t>(bits_.size()); }
    // Index entries read so far: the measure of the work done.
    std::int64_t visits() const { return visits_; }

    template <typename Visit>
    void forEachNeighbour(std::uint32_t v, Visit&& visit) const
    {
        const std::uint64_t own = bits_[v];
        forEachKey(v, [&](std::size_t k, std::uint64_t subset) {
            const std::uint64_t below = (std::uint64_t{1} << (63 - std::countl_zero(subset)) << 1) - 1;
            visits_ += start_[k + 1] - start_[k];
            for (std::uint32_t e = start_[k]; e < start_[k + 1]; ++e) {
                const std::uint32_t w = entries_[e];
                if ((own & bits_[w] & below) == subset)
                    visit(w);
            }
        });
    }

private:
    // Bits: red r (0-based) at bit r, blue b (0-based) at bit 33 + b, so the
    // order of the bits is the order of the positions SubsetKeys uses.
    template <typename Visit>
    void forEachKey(std::uint32_t v, Visit&& visit) const
    {
        std::array<std::uint8_t, 6> reds{};
        std::array<std::uint64_t, 7> single{};
        int n = 0;
        for (std::uint64_t rest = bits_[v]; rest; rest &= rest - 1) {
            single[n] = rest & -rest;
            if (n < 6)
                reds[n] = static_cast<std::uint8_t>(std::countr_zero(rest));
            ++n;
        }
        const int blue = 63 - std::countl_zero(bits_[v]) - 33;
        keys_.forEachSubset(reds.data(), 6, blue, [&](std::size_t key, unsigned positions) {
            std::uint64_t subset = 0;
            for (unsigned p = positions; p; p &= p - 1)
                subset |= single[std::countr_zero(p)];
            visit(key, subset);
        });
    }

    detail::SubsetKeys keys_;
    std::vector<std::uint64_t> bits_;
    std::vector<std::uint32_t> start_;
    std::vector<std::uint32_t> entries_;
    mutable std::int64_t visits_ = 0;
};

// A list with removal in constant time.
class IndexSet {
public:
    explicit IndexSet(std::uint32_t n) : where_(n, Absent) {}
    bool contains(std::uint32_t v) const { return where_[v] != Absent; }
    void insert(std::uint32_t v)
    {
        where_[v] = static_cast<std::uint32_t>(items_.size());
        items_.push_back(v);
    }
    void erase(std::uint32_t v)
    {
        const std::uint32_t at = where_[v];
        items_[at] = items_.back();
        where_[items_[at]] = at;
        items_.pop_back();
        where_[v] = Absent;
    }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    std::uint32_t operator[](std::size_t i) const { return items_[i]; }
    const std::vector<std::uint32_t>& items() const { return items_; }

private:
    static constexpr std::uint32_t Absent = 0xFFFFFFFFu;
    std::vector<std::uint32_t> items_;
    std::vector<std::uint32_t> where_;
};

// A kept set and what it covers, with weights on rows: a row that stays
// uncovered gets heavier, so the search leaves the places it keeps failing at.
//   gain(v): the weight of the uncovered rows v would cover;
//   loss(u): the weight of the rows only u covers.
// The one keeper of a row covered once is the xor of all its keepers.
class Cover {
public:
    explicit Cover(const RowGraph& graph)
        : g_(graph),
          kept_(graph.size()),
          uncovered_(graph.size()),
          count_(graph.size(), 0),
          keepers_(graph.size(), 0),
          weight_(graph.size(), 1),
          gain_(graph.size(), 0),
          loss_(graph.size(), 0),
          since_(graph.size(), 0),
          changed_(graph.size(), 1)
    {
        for (std::uint32_t v = 0; v < graph.size(); ++v) {
            uncovered_.insert(v);
            g_.forEachNeighbour(v, [&](std::uint32_t) { ++gain_[v]; });
        }
    }

    void add(std::uint32_t v, std::int64_t step)
    {
        kept_.insert(v);
        since_[v] = step;
        loss_[v] = 0;
        g_.forEachNeighbour(v, [&](std::uint32_t r) {
            keepers_[r] ^= v;
            if (++count_[r] == 1) {
                uncovered_.erase(r);
                loss_[v] += weight_[r];
                g_.forEachNeighbour(r, [&](std::uint32_t x) {
                    gain_[x] -= weight_[r];
                    changed_[x] = 1;
                });
            } else if (count_[r] == 2) {
                loss_[keepers_[r] ^ v] -= weight_[r];
            }
        });
    }

    void remove(std::uint32_t u, std::int64_t step)
    {
        kept_.erase(u);
        since_[u] = step;
        g_.forEachNeighbour(u, [&](std::uint32_t r) {
            keepers_[r] ^= u;
            if (--count_[r] == 0) {
                uncovered_.insert(r);
                g_.forEachNeighbour(r, [&](std::uint32_t x) {
                    gain_[x] += weight_[r];
                    changed_[x] = 1;
                });
            } else if (count_[r] == 1) {
                loss_[keepers_[r]] += weight_[r];
            }
        });
        changed_[u] = 0;
    }

    // An uncovered row one unit heavier.
    void weigh(std::uint32_t r)
    {
        ++weight_[r];
        g_.forEachNeighbour(r, [&](std::uint32_t x) { ++gain_[x]; });
    }

    const IndexSet& kept() const { return kept_; }
    const IndexSet& uncovered() const { return uncovered_; }
    std::int64_t gain(std::uint32_t v) const { return gain_[v]; }
    std::int64_t loss(std::uint32_t v) const { return loss_[v]; }
    std::int64_t since(std::uint32_t v) const { return since_[v]; }
    bool covered(std::uint32_t v) const { return count_[v] > 0; }
    // Whether the cover near v changed since v was last dropped: adding back a
    // row whose surroundings are as they were when it left would go round in circles.
    bool changed(std::uint32_t v) const { return changed_[v] != 0; }

private:
    const RowGraph& g_;
    IndexSet kept_;
    IndexSet uncovered_;
    std::vector<std::int32_t> count_;
    std::vector<std::uint32_t> keepers_;
    std::vector<std::int64_t> weight_;
    std::vector<std::int64_t> gain_;
    std::vector<std::int64_t> loss_;
    std::vector<std::int64_t> since_; // the step a row last entered or left the kept set
    std::vector<std::uint8_t> changed_;
};

constexpr std::int64_t PollEvery = 64;
constexpr int Samples = 50;

class Search {
public:
    Search(const RowGraph& graph, const LeastReductionOptions& options)
        : g_(graph),
          cover_(graph),
          options_(options),
          random_(options.seed),
          moves_(options.moves >= 0 ? options.moves : cq::DefaultLeastMoves),
          work_(options.work >= 0 ? options.work : cq::DefaultLeastWork),
          started_(std::chrono::steady_clock::now())
    {
    }

    // The smallest cover found, as vertices.
    std::vector<std::uint32_t> run()
    {
        greedy();
        prune();
        std::vector<std::uint32_t> best = cover_.kept().items();
        if (!stopped_)
            improve(best);
        std::sort(best.begin(), best.end());
        return best;
    }

private:
    bool poll(std::size_t done)
    {
        if (options_.progress)
            options_.progress(done, g_.size() + static_cast<std::size_t>(moves_));
        if (options_.stop && options_.stop())
            stopped_ = true;
        return !stopped_;
    }

    // Max coverage: the heap holds each vertex once, with a gain that may have
    // dropped since; a stale top goes back with its gain of now.
    void greedy()
    {
        std::priority_queue<std::uint64_t> heap;
        const auto entry = [](std::int64_t gain, std::uint32_t v) {
            return (static_cast<std::uint64_t>(gain) << 32) | (0xFFFFFFFFu - v);
        };
        for (std::uint32_t v = 0; v < g_.size(); ++v)
            heap.push(entry(cover_.gain(v), v));
        std::int64_t picks = 0;
        while (!cover_.uncovered().empty()) {
            if (++picks % PollEvery == 0 && !poll(g_.size() - cover_.uncovered().size()))
                break;
            const std::uint64_t top = heap.top();
            heap.pop();
            const std::uint32_t v = 0xFFFFFFFFu - static_cast<std::uint32_t>(top & 0xFFFFFFFFu);
            const auto gain = static_cast<std::int64_t>(top >> 32);
            if (cover_.kept().contains(v))
                continue;
            if (gain != cover_.gain(v)) {
                if (cover_.gain(v) > 0)
                    heap.push(entry(cover_.gain(v), v));
                continue;
            }
            cover_.add(v, 0);
        }
        // Stopped: the rest in row order, as the ordered reduction would.
        for (std::uint32_t v = 0; v < g_.size() && !cover_.uncovered().empty(); ++v)
            if (!cover_.covered(v))
                cover_.add(v, 0);
    }

    // Kept rows whose every neighbour is covered twice are not needed; the
    // latest picks go first, they cover least.
    void prune()
    {
        const std::vector<std::uint32_t> kept = cover_.kept().items();
        for (std::size_t i = kept.size(); i-- > 0;)
            if (cover_.loss(kept[i]) == 0)
                cover_.remove(kept[i], 0);
    }

    // The kept row to drop: the least loss among a sample, older first.
    std::uint32_t cheapestKept(std::uint32_t spare)
    {
        const IndexSet& kept = cover_.kept();
        std::uint32_t best = 0xFFFFFFFFu;
        const auto consider = [&](std::uint32_t u) {
            if (u == spare)
                return;
            if (best == 0xFFFFFFFFu || cover_.loss(u) < cover_.loss(best) ||
                (cover_.loss(u) == cover_.loss(best) && cover_.since(u) < cover_.since(best)))
                best = u;
        };
        if (kept.size() <= Samples) {
            for (const std::uint32_t u : kept.items())
                consider(u);
        } else {
            for (int s = 0; s < Samples; ++s)
                consider(kept[random_.below(kept.size())]);
        }
        return best;
    }

    // A cover of one row fewer than `best` is sought by swaps: drop a kept
    // row, then cover a random uncovered row by its neighbour of most gain.
    void improve(std::vector<std::uint32_t>& best)
    {
        std::uint32_t lastAdded = 0xFFFFFFFFu;
        const std::int64_t workBefore = g_.visits();
        for (std::int64_t step = 1; step <= moves_ && g_.visits() - workBefore < work_; ++step) {
            if (step % PollEvery == 0) {
                if (!poll(g_.size() + static_cast<std::size_t>(step)))
                    return;
                if (options_.maxMillis > 0 &&
                    std::chrono::steady_clock::now() - started_ > std::chrono::milliseconds(options_.maxMillis))
                    return;
            }
            if (cover_.uncovered().empty()) {
                if (cover_.kept().size() < best.size())
                    best = cover_.kept().items();
                if (cover_.kept().size() <= 1)
                    return;
                cover_.remove(cheapestKept(0xFFFFFFFFu), step);
                continue;
            }
            const std::uint32_t dropped = cheapestKept(lastAdded);
            if (dropped != 0xFFFFFFFFu)
                cover_.remove(dropped, step);
            const IndexSet& open = cover_.uncovered();
            const std::uint32_t r = open[random_.below(open.size())];
            // The neighbour of most gain among those allowed back, older first;
            // any neighbour when none is.
            std::uint32_t pick = 0xFFFFFFFFu;
            bool pickAllowed = false;
            g_.forEachNeighbour(r, [&](std::uint32_t v) {
                const bool allowed = v != dropped && cover_.changed(v);
                if (pick != 0xFFFFFFFFu && pickAllowed && !allowed)
                    return;
                if (pick == 0xFFFFFFFFu || (allowed && !pickAllowed) || cover_.gain(v) > cover_.gain(pick) ||
                    (cover_.gain(v) == cover_.gain(pick) && cover_.since(v) < cover_.since(pick))) {
                    pick = v;
                    pickAllowed = allowed;
                }
            });
            cover_.add(pick, step);
            lastAdded = pick;
            // The rows left uncovered, one each step: all of them would cost
            // a pass over their neighbours each.
            if (!open.empty())
                cover_.weigh(open[random_.below(open.size())]);
        }
        if (cover_.uncovered().empty() && cover_.kept().size() < best.size())
            best = cover_.kept().items();
    }

    const RowGraph& g_;
    Cover cover_;
    const LeastReductionOptions& options_;
    Random random_;
    std::int64_t moves_;
    std::int64_t work_;
    std::chrono::steady_clock::time_point started_;
    bool stopped_ = false;
};

} // namespace

std::int32_t ReduceLeast(std::span<const Combination> rows, std::span<std::int8_t> marks, int level,
                         const LeastReductionOptions& options)
{
    if (level <= 0)
        return 0;
    if (level >= 7)
        return ReduceTickets(rows, marks, level, options.progress);

    std::vector<std::uint32_t> rowOf;
    std::vector<std::uint64_t> bits;
    std::vector<std::uint32_t> irregular;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (marks[i] != MarkUndecided)
            continue;
        std::uint8_t reds[6];
        if (detail::RegularElements(rows[i], reds)) {
            std::uint64_t b = std::uint64_t{1} << (33 + rows[i][7] - 1);
            for (const std::uint8_t r : reds)
                b |= std::uint64_t{1} << r;
            rowOf.push_back(static_cast<std::uint32_t>(i));
            bits.push_back(b);
        } else {
            irregular.push_back(static_cast<std::uint32_t>(i));
        }
    }

    std::vector<std::uint32_t> keepers;
    if (!bits.empty()) {
        const RowGraph graph(level, std::move(bits));
        Search search(graph, options);
        for (const std::uint32_t v : search.run())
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
        const bool covered = std::any_of(keepers.begin(), keepers.end(),
                                         [&](std::uint32_t k) { return HitTable(rows[k]).points(rows[i]) >= level; });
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

} // namespace cq::reference
