/*
 * Builds the filter settings for a given period by copying the stored settings and recomputing
 * every zone's slot bounds from the draws before that period. PeriodSettings reads all draws and
 * the stored settings once and sorts the draws. Each forPeriod call then slices off the earlier
 * draws, while the free functions serve one period each.
 */
#include "PeriodSettings.h"

#include "Settings.h"

#include "store/CompletedPeriods.h"
#include "store/Store.h"

#include <algorithm>
#include <limits>

namespace cq::analysis {

PeriodSettings::PeriodSettings(store::Store& store)
    : draws_(LoadDrawnNumbers(store.second(), std::numeric_limits<int>::max(), store.game()))
{
    LoadSettings(store.main(), stored_, store.game());
    // The stable sort puts the draws in ascending period order, which the lower_bound in forPeriod
    // needs, because the query returns rows in no set order.
    std::stable_sort(draws_.begin(), draws_.end(),
                     [](const DrawnNumbers& a, const DrawnNumbers& b) { return a.period < b.period; });
}

PeriodSettings::PeriodSettings(store::Store& store, const FilterSettings& base) : PeriodSettings(store)
{
    stored_ = base;
}

FilterSettings PeriodSettings::forPeriod(int period) const
{
    FilterSettings settings = stored_;
    // lower_bound finds the first draw at or after the period, so the prefix holds only earlier
    // draws: with periods 1..100, period 51 keeps 50 draws.
    const auto end = std::lower_bound(draws_.begin(), draws_.end(), period,
                                      [](const DrawnNumbers& d, int p) { return d.period < p; });
    RefreshZoneSlots(std::vector<DrawnNumbers>(draws_.begin(), end), settings.zones, settings.marks);
    return settings;
}

FilterSettings SettingsForPeriod(store::Store& store, int period)
{
    return PeriodSettings(store).forPeriod(period);
}

FilterSettings SettingsForPeriod(store::Store& store, const FilterSettings& base, int period)
{
    FilterSettings settings = base;
    RefreshZoneSlots(store.second(), period, settings.zones, settings.marks, store.game());
    return settings;
}

int CurrentDraw(store::Store& store)
{
    store::CompletedPeriods cursor;
    cursor.open(store.main());
    return cursor.currentPeriod();
}

} // namespace cq::analysis
