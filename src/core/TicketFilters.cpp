#include "TicketFilters.h"

#include <algorithm>

namespace cq {

namespace {
std::array<std::int16_t, 7> key(const Combination& t)
{
    return {t[1], t[2], t[3], t[4], t[5], t[6], t[7]};
}
} // namespace

TicketFilters::TicketFilters(const FilterSettings& settings, const HistoryWindow& window,
                             std::span<const Combination> earlierDraws)
    : settings_(settings), scores_(window), gate_(settings.params)
{
    history_.reserve(earlierDraws.size());
    for (const Combination& d : earlierDraws) {
        const auto k = key(d);
        // An empty field equals nothing, as in the store's comparison.
        if (std::find(k.begin(), k.end(), 0) == k.end())
            history_.push_back(k);
    }
    std::sort(history_.begin(), history_.end());
}

bool TicketFilters::inHistory(const Combination& ticket) const
{
    return std::binary_search(history_.begin(), history_.end(), key(ticket));
}

std::int32_t TicketFilters::parameter(const DrawParameters& p, int kind)
{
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

bool TicketFilters::Pass(int filter, const Combination& ticket) const
{
    if (filter == FilterHistory)
        return !inHistory(ticket);
    if (filter >= FilterSum && filter <= FilterTemperatureII)
        return gate_.Allows(filter, parameter(scores_.Measure(&ticket[1]), filter));
    if (filter == FilterBlue)
        return gate_.Allows(KindBlue, ticket[7]);
    return PassZones(settings_.marks, settings_.zones, ticket);
}

int TicketFilters::FirstFailing(const CompressFilters& switches, const Combination& ticket) const
{
    if (switches[FilterHistory] && inHistory(ticket))
        return FilterHistory;
    bool anyParameter = false;
    for (int k = FilterSum; k <= FilterTemperatureII; ++k)
        anyParameter = anyParameter || switches[k];
    if (anyParameter) {
        const DrawParameters p = scores_.Measure(&ticket[1]);
        for (int k = FilterSum; k <= FilterTemperatureII; ++k)
            if (switches[k] && !gate_.Allows(k, parameter(p, k)))
                return k;
    }
    if (switches[FilterBlue] && !gate_.Allows(KindBlue, ticket[7]))
        return FilterBlue;
    if (switches[FilterZones] && !PassZones(settings_.marks, settings_.zones, ticket))
        return FilterZones;
    return -1;
}

} // namespace cq
