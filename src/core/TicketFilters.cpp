/*
 * Judges log tickets against one period's filters. The constructor turns the earlier draws into
 * sorted column keys for binary search. Pass and FirstFailing then send each filter index to one
 * of four checks: the history lookup, the window's parameter scores checked by the gate, the back
 * test or the zone test. The game shape is a run-time value, but key, backsAllowed and
 * firstFailing dispatch to copies compiled for each shape, so the per-row path has fixed column
 * counts.
 */
#include "TicketFilters.h"

#include <algorithm>

namespace cq {

// A key keeps columns 1..columns() and drops column 0, so it needs one slot fewer than a
// Combination. Both games must have the same column count for one Key type to serve both.
static_assert(std::tuple_size_v<Combination> - 1 >= SsqShape.columns() && SsqShape.columns() == DltShape.columns());

template <GameShape S>
TicketFilters::Key TicketFilters::keyOf(const Combination& t)
{
    Key k{};
    // Column c goes to slot c − 1; slots past the game's last column stay 0 from the
    // value-initialised key.
    for (int c = 1; c <= S.columns(); ++c)
        k[static_cast<std::size_t>(c - 1)] = t[static_cast<std::size_t>(c)];
    return k;
}

TicketFilters::Key TicketFilters::key(const Combination& t) const
{
    // Any shape other than DltShape is keyed as SsqShape.
    return shape_ == DltShape ? keyOf<DltShape>(t) : keyOf<SsqShape>(t);
}

TicketFilters::TicketFilters(const FilterSettings& settings, const HistoryWindow& window,
                             std::span<const Combination> earlierDraws, const GameShape& shape)
    : shape_(shape), settings_(settings), scores_(window, shape.frontCount), gate_(settings.params)
{
    history_.reserve(earlierDraws.size());
    for (const Combination& d : earlierDraws) {
        const Key k = key(d);
        // An empty field equals nothing, as in the store's comparison.
        if (std::find(k.begin(), k.begin() + shape_.columns(), 0) == k.begin() + shape_.columns())
            history_.push_back(k);
    }
    // Sorting lets inHistory and firstFailing use binary_search; duplicate draws do no harm.
    std::sort(history_.begin(), history_.end());
}

bool TicketFilters::inHistory(const Combination& ticket) const
{
    // Keys match only when every column is equal in place, so the same numbers written in another
    // order are not found.
    return std::binary_search(history_.begin(), history_.end(), key(ticket));
}

std::int32_t TicketFilters::parameter(const DrawParameters& p, int kind)
{
    // Kinds 1..6 pick their own field; 7 and any other value fall to temperatureII.
    switch (kind) {
    case KindSum: return p.maHe;
    case KindSpan: return p.maJu;
    case KindOdd: return p.jiShu;
    case KindDiagonal: return p.xieXian;
    case KindRepeat: return p.zhiLuo;
    case KindTemperatureI: return p.temperatureI;
    default: return p.temperatureII;
    }
}

template <GameShape S>
bool TicketFilters::backsAllowed(const Combination& ticket) const
{
    // One back outside the selected band rejects the ticket.
    for (int c = S.firstBack(); c <= S.columns(); ++c)
        if (!gate_.Allows(KindBlue, ticket[static_cast<std::size_t>(c)]))
            return false;
    return true;
}

bool TicketFilters::Pass(int filter, const Combination& ticket) const
{
    if (filter == FilterHistory)
        return !inHistory(ticket);
    if (filter >= FilterSum && filter <= FilterTemperatureII)
        return gate_.Allows(filter, parameter(scores_.Measure(&ticket[1], shape_.frontCount), filter));
    if (filter == FilterBlue)
        return shape_ == DltShape ? backsAllowed<DltShape>(ticket) : backsAllowed<SsqShape>(ticket);
    // Every index not handled above, 9 and out-of-range values alike, runs the zone test.
    return PassZones(settings_.marks, settings_.zones, ticket, shape_);
}

int TicketFilters::FirstFailing(const CompressFilters& switches, const Combination& ticket) const
{
    return shape_ == DltShape ? firstFailing<DltShape>(switches, ticket) : firstFailing<SsqShape>(switches, ticket);
}

template <GameShape S>
int TicketFilters::firstFailing(const CompressFilters& switches, const Combination& ticket) const
{
    if (switches[FilterHistory] && std::binary_search(history_.begin(), history_.end(), keyOf<S>(ticket)))
        return FilterHistory;
    // The parameters are measured only when at least one of the seven switches is on, and then
    // just once for all of them.
    bool anyParameter = false;
    for (int k = FilterSum; k <= FilterTemperatureII; ++k)
        anyParameter = anyParameter || switches[k];
    if (anyParameter) {
        const DrawParameters p = scores_.MeasureFronts<S.frontCount>(&ticket[1]);
        for (int k = FilterSum; k <= FilterTemperatureII; ++k)
            if (switches[k] && !gate_.Allows(k, parameter(p, k)))
                return k;
    }
    if (switches[FilterBlue] && !backsAllowed<S>(ticket))
        return FilterBlue;
    if (switches[FilterZones] && !PassZonesOf<S>(settings_.marks, settings_.zones, ticket))
        return FilterZones;
    // −1 when every switched-on filter passes.
    return -1;
}

} // namespace cq
