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
    FilterSettings forPeriod(int period) const;
    const FilterSettings& stored() const { return stored_; }

private:
    FilterSettings stored_;
    std::vector<DrawnNumbers> draws_; // every draw of the distribution table, ascending period
};

// The settings for one period: what generate --search, shrink and the
// backtest use. Throws store::SqlFailure.
FilterSettings SettingsForPeriod(store::Store& store, int period);

} // namespace cq::analysis
