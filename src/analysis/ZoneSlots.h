#pragma once
#include "core/FilterSettings.h"

#include <QSqlDatabase>
#include <QString>

#include <cstdint>
#include <vector>

namespace cq::analysis {

// The draws before a period as the zone chart sees them: for each row of the
// distribution table, which of the game's number positions hold their number
// (双色球's 49, 大乐透's 47: the fronts, then the backs).
struct DrawnNumbers {
    std::int32_t period = 0;
    std::uint64_t positions = 0; // bit p set: position p was drawn
};
// Throws store::SqlFailure.
std::vector<DrawnNumbers> LoadDrawnNumbers(const QSqlDatabase& second, int period, const Game& game = SsqGame());

// How many numbers of one zone each draw held: counts[1..n] indexed by
// period, n the number of draws read; a draw whose period lies outside 1..n
// is not counted. lo, hi and average are the series statistics.
struct ZoneSeries {
    int zone = 0;
    int n = 0;
    std::vector<std::int32_t> counts;
    std::int16_t lo = 0, hi = 0, average = 0;
};
ZoneSeries ComputeZoneSeries(const std::vector<DrawnNumbers>& draws, int zone, const NumberMarks& marks);

// Slot 1 gets the largest count hi, each following slot one less, down to lo;
// slots beyond keep their values.
void SetZoneSlotValues(Zone& zone, std::int16_t lo, std::int16_t hi);

// The zone a zone-list text names (its last non-blank character), or
// currentZone when that character is not a zone letter.
int ZoneOfListText(const QString& text, int currentZone);

// Every zone's slot values computed for the period. Throws store::SqlFailure.
void RefreshZoneSlots(const QSqlDatabase& second, int period, ZoneSettings& zones, const NumberMarks& marks,
                      const Game& game = SsqGame());
// The same from the draws before the period, already read.
void RefreshZoneSlots(const std::vector<DrawnNumbers>& drawsBefore, ZoneSettings& zones, const NumberMarks& marks);

} // namespace cq::analysis
