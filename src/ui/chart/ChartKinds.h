#pragma once
#include "core/FilterSettings.h"

#include <QString>

namespace cq::ui::chart {

// The scale of a chart (values at the bottom and the top of the canvas) and
// how many value markers it offers.
struct ChartScale {
    int lo = 0;
    int hi = 0;
    int markers = 0;
};

// The fixed scale of a parameter kind's chart. The repeat chart keeps to its
// bands 4 … 0, so that each marker sits beside the value it
// stands for.
ChartScale ScaleOfKind(int kind);

// The tooltip of the marker standing for the given slot of a kind.
QString KindMarkerTip(int kind, const Slot& slot);
// The tooltip of a zone-chart marker standing for a count.
QString ZoneMarkerTip(int count);

} // namespace cq::ui::chart
