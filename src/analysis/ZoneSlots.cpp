/*
 * Turns the distribution table into one bitmask of drawn positions per draw. For each zone it
 * counts how many of a draw's numbers fall in that zone's marked positions, and it writes the
 * range of those counts into the zone's slots. RefreshZoneSlots chains these steps for every zone,
 * either from the database or from draws already read.
 */
#include "ZoneSlots.h"

#include "Series.h"

#include "store/Schema.h"
#include "store/Sql.h"

#include <QSqlQuery>
#include <QVariant>

namespace cq::analysis {

std::vector<DrawnNumbers> LoadDrawnNumbers(const QSqlDatabase& second, int period, const Game& game)
{
    // The 本期 and 区间 rows are excluded by name, and rows come back in no set order.
    QSqlQuery q = store::Exec(second,
                              QStringLiteral("SELECT 总期数,%1 FROM 号码分布 WHERE CAST(总期数 AS INTEGER)<? "
                                             "AND 总期数<>'本期' AND 总期数<>'区间'")
                                  .arg(store::DistributionNumberColumns(game).join(QLatin1Char(','))),
                              {period});
    std::vector<DrawnNumbers> draws;
    while (q.next()) {
        DrawnNumbers d;
        d.period = q.value(0).toInt();
        const int fronts = game.shape.frontMax;
        for (int p = 1; p <= game.shape.positions(); ++p) {
            if (q.isNull(p))
                continue;
            // A cell counts only when it holds its own position's number: with frontMax 33, back
            // position 35 must read 2, and " 02" passes after trimming.
            const int number = p <= fronts ? p : p - fronts;
            bool ok = false;
            if (q.value(p).toString().trimmed().toInt(&ok) == number && ok)
                d.positions |= std::uint64_t{1} << p;
        }
        draws.push_back(d);
    }
    return draws;
}

ZoneSeries ComputeZoneSeries(const std::vector<DrawnNumbers>& draws, int zone, const NumberMarks& marks)
{
    ZoneSeries s;
    s.zone = zone;
    s.n = static_cast<int>(draws.size());
    s.counts.assign(static_cast<std::size_t>(s.n) + 1, 0);
    std::uint64_t zoneMask = 0;
    // A number joins the mask when its zone letter maps to this zone; zone 0 never gets a mask, so
    // all its counts stay 0.
    for (int p = 1; p <= NumberCount; ++p) {
        if (ZoneOfLetter(marks.number[p].zone) == zone && zone != 0)
            zoneMask |= std::uint64_t{1} << p;
    }
    for (const DrawnNumbers& d : draws) {
        if (d.period >= 1 && d.period <= s.n)
            s.counts[d.period] += std::popcount(d.positions & zoneMask);
    }
    s.lo = SeriesMinimum(s.counts, s.n);
    s.hi = SeriesMaximum(s.counts, s.n);
    s.average = SeriesAverage(s.counts, s.n);
    return s;
}

void SetZoneSlotValues(Zone& zone, std::int16_t lo, std::int16_t hi)
{
    // Worked example: lo 2 and hi 5 give slot 1 = 5, slot 2 = 4, slot 3 = 3 and slot 4 = 2. When
    // lo > hi the loop never runs, and when the range is wider than SlotCount the lowest values
    // fall off the end.
    for (int j = 0; j <= hi - lo; ++j) {
        const int slot = hi - lo - j + 1;
        if (slot >= 1 && slot <= SlotCount)
            zone.slot[slot].low = zone.slot[slot].high = static_cast<std::int16_t>(lo + j);
    }
}

int ZoneOfListText(const QString& text, int currentZone)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return currentZone;
    const int zone = ZoneOfLetter(trimmed.back().unicode());
    return zone != 0 ? zone : currentZone;
}

void RefreshZoneSlots(const QSqlDatabase& second, int period, ZoneSettings& zones, const NumberMarks& marks,
                      const Game& game)
{
    RefreshZoneSlots(LoadDrawnNumbers(second, period, game), zones, marks);
}

void RefreshZoneSlots(const std::vector<DrawnNumbers>& draws, ZoneSettings& zones, const NumberMarks& marks)
{
    for (int z = 1; z <= ZoneCount; ++z) {
        const ZoneSeries s = ComputeZoneSeries(draws, z, marks);
        SetZoneSlotValues(zones.zone[z], s.lo, s.hi);
    }
}

} // namespace cq::analysis
