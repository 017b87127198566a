#pragma once
#include "core/ExportText.h"
#include "core/Game.h"

#include <span>
#include <string>

namespace cq::log {

// The export file of tickets of any game's shape, while the core's ExportText
// lays out 双色球's only, and the same way (it is ExportText for that shape):
// the fronts, then the backs, the first back joined to the last front by "+"
// when asked ("01 02 03 04 05+06 07").
std::string ExportTextOfShape(const ExportOptions& options, std::span<const ExportRow> rows, const GameShape& shape);

} // namespace cq::log
