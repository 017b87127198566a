#pragma once
#include "core/FilterSettings.h"
#include "core/Game.h"

#include <QString>

namespace cq::ui::chart {

// The scale of a chart (values at the bottom and the top of the canvas) and
// how many value markers it offers.
struct ChartScale {
    int lo = 0;
    int hi = 0;
    int markers = 0;
};

// The fixed scale of a parameter kind's chart in the game: one marker per
// band of the kind, the scale reaching from its lowest band to its highest,
// so that each marker sits beside the values it stands for. 双色球's repeat
// chart keeps to its bands 4 … 0 the same way.
ChartScale ScaleOfKind(int kind, const Game& game = SsqGame());

// The tooltip of the marker standing for the given slot of a kind; the back
// numbers' chart names them by the game (蓝球, 后区).
QString KindMarkerTip(int kind, const Slot& slot, const Game& game = SsqGame());
// The tooltip of a zone-chart marker standing for a count.
QString ZoneMarkerTip(int count);

} // namespace cq::ui::chart
