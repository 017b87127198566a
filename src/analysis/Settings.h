#pragma once
#include "core/FilterSettings.h"

#include <QSqlDatabase>
#include <QStringList>

namespace cq::analysis {

// The chart list entries, one per parameter kind 1..8; they are the kinds'
// names. The back numbers' chart is named by the game (" 蓝码走势图",
// " 后区走势图").
QStringList ChartListEntries(const Game& game = SsqGame());

// Fills the settings from 参数表 and 号码特性 and writes the fixed bands of the
// eight kinds. Zone slot values and colours are left as they are. Throws
// store::SqlFailure. The bands are the game's.
void LoadSettings(const QSqlDatabase& db, FilterSettings& settings, const Game& game = SsqGame());

// Writes the marks and every selected flag back, in one transaction. Names,
// bounds, enabled flags and colours are not stored. A write that changes
// them records the last complete draw as the moment of the change
// (SettingsChange.h). Throws store::SqlFailure.
void SaveSettings(const QSqlDatabase& db, const FilterSettings& settings);
// The same writes inside a transaction the caller holds (for a change that
// also writes the distribution store).
void WriteSettings(const QSqlDatabase& db, const FilterSettings& settings);

// Copies slots, names, enabled flags and marks (not zone colours).
void CopySettings(const FilterSettings& from, FilterSettings& to);

// True when a selected flag of a kind or zone slot, an option mark or a zone
// letter differs.
bool SettingsChanged(const FilterSettings& current, const FilterSettings& defaults);

} // namespace cq::analysis
