#pragma once
#include "ZoneSlots.h"

#include "core/FilterSettings.h"

#include <vector>

namespace cq::store { class Store; }

namespace cq::analysis {

// The filter settings a search for a period works with: the stored settings
// (参数表, 号码特性) with every zone's slot values computed from the draws
// before the period. Reads the stores once; forPeriod serves any number of
// periods from what it read. Throws store::SqlFailure.
class PeriodSettings {
public:
    explicit PeriodSettings(store::Store& store);
    // The given settings (a window's, as the user changed them) in place of the stored ones.
    PeriodSettings(store::Store& store, const FilterSettings& base);
    FilterSettings forPeriod(int period) const;
    const FilterSettings& stored() const { return stored_; }

private:
    FilterSettings stored_;
    std::vector<DrawnNumbers> draws_; // every draw of the distribution table, ascending period
};

// The settings for one period: what generate --search, shrink and the
// backtest use. Throws store::SqlFailure.
FilterSettings SettingsForPeriod(store::Store& store, int period);
// The given settings (a window's, as the user changed them) with every
// zone's slot values computed for the period. Throws store::SqlFailure.
FilterSettings SettingsForPeriod(store::Store& store, const FilterSettings& base, int period);

// The draw being worked on: the one after the last complete draw (1 on an
// empty history). A search prepares its own period; a shrink prepares this
// one, whatever period it shrinks. Throws store::SqlFailure.
int CurrentDraw(store::Store& store);

} // namespace cq::analysis
