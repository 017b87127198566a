#pragma once
#include "core/FilterEfficiency.h"

#include <QString>

// The backtest's figures of whether a filter beats chance, as the window and
// the command line show them.
namespace cq::log {

// The title of a test (码和 …), 全部过滤 for EfficiencyOfAll.
QString EfficiencyTitle(int test);
// The same in the game: the back test named by its backs (蓝球, 后区).
QString EfficiencyTitle(int test, const Game& game);

// A share as a percentage with three significant figures, never in exponent
// form: "12.3%", "0.00000564%"; a share short of 1 never reads 100%
// ("99.97%"); "-" when there is none.
QString TicketShareText(double share);

// The draws in the test it kept: "58/60 期（96.7%）"; "-" when no draw is in the test.
QString TestedShareText(const FilterEfficiency& e);

// A ratio with three significant figures ("0.912", "1.37", "17721088"); "-"
// when there is none.
QString RatioText(double ratio);

// "0.812–1.37"; "-" when there is none.
QString RatioIntervalText(const FilterEfficiency& e);

// "1", "0.034", "<0.0001"; "-" when there is none.
QString PValueText(double p);

// The p-value of the verdict, "-" for a test that gives none.
QString VerdictPValueText(const FilterEfficiency& e, double p);

// The five figures for scripts: C's %.6e ("1.234568e-01"), "-" for not a number.
QString PorcelainNumber(double v);

// Beside the table: how many lines chance alone would make look
// "significant" among the tests judged, without and with the correction.
QString ManyTestsText(int judgedTests);

// The warning for verdicts computed on draws that came out before the filter
// settings were last changed (seen of the judged draws); empty when none did.
// heldOut: the player set those draws apart from the ones he chose by.
QString TuningWarningText(int seen, int judged, int changedAfter, bool heldOut);

} // namespace cq::log
