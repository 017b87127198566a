#include "ReferenceGeneration.h"

#include <array>
#include <functional>
#include <vector>

namespace cq::reference {

namespace {

// Every ascending choice of `count` of the numbers `from` (ascending), in
// order, written into positions first … first + count − 1 and handed to
// `visit`, which returns false to end the walk. `groupEnd` is told each time
// the choices sharing their first `group` numbers end, and returns false to
// end the walk there.
template <typename Visit, typename GroupEnd>
void choose(const std::vector<int>& from, int count, Combination& t, int first, Visit&& visit, int group,
            GroupEnd&& groupEnd)
{
    const int n = static_cast<int>(from.size());
    if (count > n)
        return;
    std::vector<int> pick(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        pick[static_cast<std::size_t>(i)] = i;
    while (true) {
        for (int i = 0; i < count; ++i) {
            const int chosen = from[static_cast<std::size_t>(pick[static_cast<std::size_t>(i)])];
            t[static_cast<std::size_t>(first + i)] = static_cast<std::int16_t>(chosen);
        }
        if (!visit())
            return;
        int i = count - 1;
        while (i >= 0 && pick[static_cast<std::size_t>(i)] == n - count + i)
            --i;
        if (i < group && !groupEnd())
            return;
        if (i < 0)
            return;
        ++pick[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < count; ++j)
            pick[static_cast<std::size_t>(j)] = pick[static_cast<std::size_t>(j - 1)] + 1;
    }
}

template <typename Visit>
void choose(const std::vector<int>& from, int count, Combination& t, int first, Visit&& visit)
{
    choose(from, count, t, first, visit, -1, [] { return true; });
}

std::vector<int> numbersWhere(int top, const std::function<bool(int)>& keep)
{
    std::vector<int> numbers;
    for (int n = 1; n <= top; ++n)
        if (keep(n))
            numbers.push_back(n);
    return numbers;
}

// A selected slot of the kind holds the value.
bool allowed(const ParamRangeTable& t, int kind, int value)
{
    for (int s = 1; s <= SlotCount; ++s) {
        const Slot& slot = t.kind[kind].slot[s];
        if (slot.selected && slot.low <= value && value <= slot.high)
            return true;
    }
    return false;
}

// What one front number adds to the parameters counted against the earlier
// draws: a neighbour in the last draw, a repeat of it, and how many of the
// last 5 and 10 draws hold it.
struct NumberInWindow {
    int diagonal = 0, repeat = 0, hot5 = 0, hot10 = 0;
};

std::array<NumberInWindow, 65> numbersInWindow(const HistoryWindow& w, const GameShape& shape)
{
    const auto rowHolds = [&](int r, int n) {
        for (int c = 1; c <= shape.frontCount; ++c)
            if (w.at(r, c) == n)
                return true;
        return false;
    };
    std::array<NumberInWindow, 65> numbers{};
    for (int n = 1; n <= 64; ++n) {
        NumberInWindow& x = numbers[static_cast<std::size_t>(n)];
        x.diagonal = rowHolds(1, n - 1) || rowHolds(1, n + 1) ? 1 : 0;
        x.repeat = rowHolds(1, n) ? 1 : 0;
        for (int r = 1; r <= 10; ++r) {
            x.hot5 += r <= 5 && rowHolds(r, n) ? 1 : 0;
            x.hot10 += rowHolds(r, n) ? 1 : 0;
        }
    }
    return numbers;
}

} // namespace

SearchRun Search(const FilterSettings& settings, const HistoryWindow& window, const GameShape& shape)
{
    const NumberMarks& marks = settings.marks;
    const std::array<NumberInWindow, 65> inWindow = numbersInWindow(window, shape);
    // Per kind, the values its selected slots hold (no parameter reaches 400).
    std::array<std::vector<bool>, ParamKindCount + 1> allows;
    for (int kind = 1; kind <= ParamKindCount; ++kind)
        for (int value = 0; value < 400; ++value)
            allows[static_cast<std::size_t>(kind)].push_back(allowed(settings.params, kind, value));
    const auto passes = [&](int kind, int value) {
        return value >= 0 && value < 400 && allows[static_cast<std::size_t>(kind)][static_cast<std::size_t>(value)];
    };
    const auto zoneOf = [&](int position) {
        const char32_t letter = marks.number[position].zone;
        return letter >= U'A' && letter <= U'J' ? static_cast<int>(letter - U'A') + 1 : 0;
    };
    const auto held = [](const Combination& t, int from, int to, int n) {
        for (int c = from; c <= to; ++c)
            if (t[static_cast<std::size_t>(c)] == n)
                return true;
        return false;
    };

    SearchRun run;
    Combination t{};
    int frontZones[ZoneCount + 1] = {};
    // The seven parameters of the fronts, each in a selected band; every "√"
    // front among them. The zone counts of the fronts are kept for the backs.
    const auto frontsPass = [&] {
        int sum = 0, odd = 0, diagonal = 0, repeat = 0, hot5 = 0, hot10 = 0;
        for (int c = 1; c <= shape.frontCount; ++c) {
            const int n = t[static_cast<std::size_t>(c)];
            sum += n;
            odd += n % 2;
            diagonal += inWindow[static_cast<std::size_t>(n)].diagonal;
            repeat += inWindow[static_cast<std::size_t>(n)].repeat;
            hot5 += inWindow[static_cast<std::size_t>(n)].hot5;
            hot10 += inWindow[static_cast<std::size_t>(n)].hot10;
        }
        const int span = t[static_cast<std::size_t>(shape.frontCount)] - t[1];
        if (!passes(KindSum, sum) || !passes(KindSpan, span) || !passes(KindOdd, odd) ||
            !passes(KindDiagonal, diagonal) || !passes(KindRepeat, repeat) || !passes(KindTemperatureI, hot5) ||
            !passes(KindTemperatureII, hot10))
            return false;
        for (int n = 1; n <= shape.frontMax; ++n)
            if (marks.number[n].option == MarkMust && !held(t, 1, shape.frontCount, n))
                return false;
        for (int z = 0; z <= ZoneCount; ++z)
            frontZones[z] = 0;
        for (int c = 1; c <= shape.frontCount; ++c)
            ++frontZones[zoneOf(t[static_cast<std::size_t>(c)])];
        return true;
    };
    // Every "√" back among the backs; every enabled zone holds a count one of
    // its first ten slots allows, and some zone is enabled.
    const auto backsPass = [&] {
        for (int b = 1; b <= shape.backMax; ++b)
            if (marks.number[shape.frontMax + b].option == MarkMust && !held(t, shape.firstBack(), shape.columns(), b))
                return false;
        int count[ZoneCount + 1] = {};
        for (int z = 0; z <= ZoneCount; ++z)
            count[z] = frontZones[z];
        for (int c = shape.firstBack(); c <= shape.columns(); ++c)
            ++count[zoneOf(shape.frontMax + t[static_cast<std::size_t>(c)])];
        bool anyZone = false;
        for (int z = 1; z <= ZoneCount; ++z) {
            if (!settings.zones.zone[z].enabled)
                continue;
            anyZone = true;
            bool ok = false;
            for (int s = 1; s <= 10; ++s) {
                const Slot& slot = settings.zones.zone[z].slot[s];
                ok = ok || (slot.selected && slot.low <= count[z] && count[z] <= slot.high);
            }
            if (!ok)
                return false;
        }
        return anyZone;
    };
    // A ticket holding a number marked "×", or a back outside the selected
    // bands, fails: such numbers are never placed.
    const std::vector<int> fronts =
        numbersWhere(shape.frontMax, [&](int n) { return marks.number[n].option != MarkExclude; });
    const std::vector<int> backs = numbersWhere(shape.backMax, [&](int b) {
        return marks.number[shape.frontMax + b].option != MarkExclude && passes(KindBlue, b);
    });
    choose(
        fronts, shape.frontCount, t, 1,
        [&] {
            if (frontsPass())
                choose(backs, shape.backCount, t, shape.firstBack(), [&] {
                    if (backsPass())
                        run.tickets.push_back(t);
                    return true;
                });
            return true;
        },
        shape.frontCount - 2,
        [&] {
            run.shownCount = static_cast<std::int32_t>(run.tickets.size());
            if (run.shownCount <= SearchTicketLimit)
                return true;
            run.outcome = SearchOutcome::LimitReached;
            return false;
        });
    return run;
}

std::vector<Combination> Combine(const NumberSelection& s, const GameShape& shape)
{
    std::vector<Combination> out;
    Combination t{};
    const std::vector<int> fronts = numbersWhere(shape.frontMax, [&](int n) { return ((s.reds >> n) & 1) != 0; });
    const std::vector<int> backs = numbersWhere(shape.backMax, [&](int b) { return ((s.blues >> b) & 1) != 0; });
    choose(fronts, shape.frontCount, t, 1, [&] {
        for (int n = 0; n < 64; ++n) {
            bool held = false;
            for (int c = 1; c <= shape.frontCount; ++c)
                held = held || t[static_cast<std::size_t>(c)] == n;
            if (((s.bankers >> n) & 1) && !held)
                return true;
        }
        choose(backs, shape.backCount, t, shape.firstBack(), [&] {
            out.push_back(t);
            return true;
        });
        return true;
    });
    return out;
}

} // namespace cq::reference
