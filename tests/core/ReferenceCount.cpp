/*
 * Recomputes by brute force what the search counts: CountSearch lists every ascending choice of
 * fronts and backs not marked "×". It keeps the tickets whose seven front parameters, back range,
 * marks and zones all pass, and tallies them by front and back hits against `draw`. Rejections
 * applies the same tests to a single ticket and reports each failing test as a bit. Both share
 * `parameters`, `allowed`, `passesMarks` and `passesZones`, so the two entry points judge a ticket
 * identically.
 */
#include "ReferenceCount.h"

#include <algorithm>
#include <array>
#include <vector>

namespace cq::reference {

namespace {

// A selected slot of the kind holds the value.
bool allowed(const ParamRangeTable& t, int kind, int value)
{
    // Slots 1 to SlotCount are scanned, so a kind with no selected slot rejects every value.
    for (int s = 1; s <= SlotCount; ++s) {
        const Slot& slot = t.kind[kind].slot[s];
        if (slot.selected && slot.low <= value && value <= slot.high)
            return true;
    }
    return false;
}

// Row r of the window (1..10) holds the number among its fronts.
bool rowHolds(const HistoryWindow& w, int r, int n, const GameShape& shape)
{
    for (int c = 1; c <= shape.frontCount; ++c)
        if (w.at(r, c) == n)
            return true;
    return false;
}

// The seven parameters of the fronts against the window, one by one.
std::array<int, 7> parameters(const HistoryWindow& w, const Combination& t, const GameShape& shape)
{
    int sum = 0, odd = 0, diagonal = 0, repeat = 0, hot5 = 0, hot10 = 0;
    // Span is the largest front minus the smallest; `low` starts from the first front so the
    // minimum is taken over real values.
    int low = t[1], high = 0;
    for (int c = 1; c <= shape.frontCount; ++c) {
        const int n = t[c];
        sum += n;
        low = std::min(low, n);
        high = std::max(high, n);
        odd += n % 2 != 0 ? 1 : 0;
        // A 0 front still counts toward sum, span and odd but adds nothing to the window counts.
        if (n == 0)
            continue;
        // Each front counts once, whether one or both of its neighbours appear in row 1.
        diagonal += rowHolds(w, 1, n - 1, shape) || rowHolds(w, 1, n + 1, shape) ? 1 : 0;
        repeat += rowHolds(w, 1, n, shape) ? 1 : 0;
        // A number found in rows 2 and 7 adds 1 to hot5 (rows 1 to 5) and 2 to hot10 (rows 1 to
        // 10).
        for (int r = 1; r <= 10; ++r) {
            hot5 += r <= 5 && rowHolds(w, r, n, shape) ? 1 : 0;
            hot10 += rowHolds(w, r, n, shape) ? 1 : 0;
        }
    }
    // In the order of the kinds: sum, span, odd, diagonal, repeat, temperature I and II.
    return {sum, high - low, odd, diagonal, repeat, hot5, hot10};
}

bool holds(const Combination& t, int from, int to, int n)
{
    for (int c = from; c <= to; ++c)
        if (t[c] == n)
            return true;
    return false;
}

bool passesMarks(const NumberMarks& marks, const Combination& t, const GameShape& shape)
{
    // Mark positions 1 to frontMax are fronts; a position above that is back number i − frontMax,
    // searched only in the back columns.
    for (int i = 1; i <= shape.frontMax + shape.backMax; ++i) {
        const bool front = i <= shape.frontMax;
        const bool on = front ? holds(t, 1, shape.frontCount, i)
                              : holds(t, shape.frontCount + 1, shape.columns(), i - shape.frontMax);
        if ((marks.number[i].option == MarkMust && !on) || (marks.number[i].option == MarkExclude && on))
            return false;
    }
    return true;
}

// Every enabled zone holds a count its first ten slots allow; no enabled zone fails.
bool passesZones(const FilterSettings& s, const Combination& t, const GameShape& shape)
{
    int count[ZoneCount + 1] = {};
    for (int c = 1; c <= shape.columns(); ++c) {
        // The log may hold anything: a position off the mark table has no zone.
        const int position = c <= shape.frontCount ? t[c] : shape.frontMax + t[c];
        if (position < 1 || position > shape.positions())
            continue;
        const char32_t letter = s.marks.number[position].zone;
        // Letters A to J count toward zones 1 to 10, and any other letter belongs to no zone.
        if (letter >= U'A' && letter <= U'J')
            ++count[letter - U'A' + 1];
    }
    bool any = false;
    for (int z = 1; z <= ZoneCount; ++z) {
        if (!s.zones.zone[z].enabled)
            continue;
        any = true;
        bool ok = false;
        // Only slots 1 to 10 are read, so slots 11 and 12 can never change a verdict.
        for (int sl = 1; sl <= 10; ++sl) {
            const Slot& slot = s.zones.zone[z].slot[sl];
            ok = ok || (slot.selected && slot.low <= count[z] && count[z] <= slot.high);
        }
        if (!ok)
            return false;
    }
    // When no zone is enabled, the zone test fails.
    return any;
}

// Every ascending choice of k numbers among `from`.
void choices(const std::vector<int>& from, int k, std::vector<std::vector<int>>& out)
{
    std::vector<int> pick;
    // The recursion emits choices in lexicographic order, C(n, k) of them. When k exceeds the
    // pool, none are emitted; when k is 0, a single empty choice is.
    const auto walk = [&](auto&& self, std::size_t next) -> void {
        if (static_cast<int>(pick.size()) == k) {
            out.push_back(pick);
            return;
        }
        for (std::size_t i = next; i < from.size(); ++i) {
            pick.push_back(from[i]);
            self(self, i + 1);
            pick.pop_back();
        }
    };
    walk(walk, 0);
}

} // namespace

std::uint16_t Rejections(const FilterSettings& settings, const HistoryWindow& window, const Combination& ticket,
                         const GameShape& shape)
{
    // Bits 0 to 6 follow the kinds from KindSum on, so the kind constants must be consecutive in
    // that order.
    std::uint16_t rejected = 0;
    const std::array<int, 7> p = parameters(window, ticket, shape);
    for (int k = 0; k < 7; ++k)
        if (!allowed(settings.params, KindSum + k, p[static_cast<std::size_t>(k)]))
            rejected |= 1u << k;
    // Any one back outside the range is enough to set bit 7.
    for (int c = shape.frontCount + 1; c <= shape.columns(); ++c)
        if (!allowed(settings.params, KindBlue, ticket[c]))
            rejected |= 1u << 7;
    if (!passesMarks(settings.marks, ticket, shape))
        rejected |= 1u << 8;
    if (!passesZones(settings, ticket, shape))
        rejected |= 1u << 9;
    return rejected;
}

SearchCount CountSearch(const FilterSettings& settings, const HistoryWindow& window, const Combination& draw,
                        const GameShape& shape)
{
    std::vector<int> fronts, backs;
    // Numbers marked "×" are left out of the pools, so no generated ticket can fail the mark test
    // by holding one.
    for (int n = 1; n <= shape.frontMax; ++n)
        if (settings.marks.number[n].option != MarkExclude)
            fronts.push_back(n);
    for (int b = 1; b <= shape.backMax; ++b)
        if (settings.marks.number[shape.frontMax + b].option != MarkExclude)
            backs.push_back(b);
    std::vector<std::vector<int>> frontSets, backSets;
    choices(fronts, shape.frontCount, frontSets);
    choices(backs, shape.backCount, backSets);

    SearchCount count;
    for (const std::vector<int>& f : frontSets) {
        Combination t{};
        // Front hits are fronts that also appear among the draw's front columns, and back hits are
        // counted the same way against its back columns.
        int frontHits = 0;
        for (int c = 1; c <= shape.frontCount; ++c) {
            t[c] = static_cast<std::int16_t>(f[c - 1]);
            frontHits += holds(draw, 1, shape.frontCount, t[c]) ? 1 : 0;
        }
        const std::array<int, 7> p = parameters(window, t, shape);
        bool pass = true;
        for (int k = 0; k < 7; ++k)
            pass = pass && allowed(settings.params, KindSum + k, p[static_cast<std::size_t>(k)]);
        // Fronts that fail a parameter skip all their backs, since the seven parameters depend on
        // the fronts alone.
        if (!pass)
            continue;
        for (const std::vector<int>& b : backSets) {
            int backHits = 0;
            bool backsPass = true;
            for (int c = 0; c < shape.backCount; ++c) {
                t[shape.frontCount + 1 + c] = static_cast<std::int16_t>(b[c]);
                backHits += holds(draw, shape.frontCount + 1, shape.columns(), b[c]) ? 1 : 0;
                backsPass = backsPass && allowed(settings.params, KindBlue, b[c]);
            }
            // Back columns are overwritten for each choice of backs, so `t` always holds the
            // current full ticket for the mark and zone tests.
            if (backsPass && passesMarks(settings.marks, t, shape) && passesZones(settings, t, shape)) {
                ++count.tickets;
                ++count.hits[frontHits][backHits];
            }
        }
    }
    return count;
}

} // namespace cq::reference
