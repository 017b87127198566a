#pragma once
#include "core/FilterEfficiency.h"

#include <QString>

// The backtest's figures of whether a filter beats chance, as the window and
// the command line show them.
namespace cq::log {

// The title of a test (码和 …), 全部过滤 for EfficiencyOfAll.
QString EfficiencyTitle(int test);

// A share as a percentage with three significant figures, never in exponent
// form: "12.3%", "0.00000564%".
QString TicketShareText(double share);

// A ratio with three significant figures ("0.912", "1.37", "17721088"); "-"
// when there is none.
QString RatioText(double ratio);

// "0.812–1.37"; "-" when there is none.
QString RatioIntervalText(const FilterEfficiency& e);

// "1", "0.034", "<0.0001".
QString PValueText(double p);

// The five figures for scripts: C's %.6e ("1.234568e-01"), "-" for not a number.
QString PorcelainNumber(double v);

} // namespace cq::log
