/*
 * Checks per-zone count series built from drawn numbers, and the zone slots filled from those
 * series. ComputeZoneSeries counts, for each period, the drawn positions whose mark carries the
 * zone's letter, and records the lowest and highest counts. The first test checks those counts
 * against a SQL sum over the history table. RefreshZoneSlots and SetZoneSlotValues write the span
 * from hi down to lo into slot bounds, and the last tests cover reading a zone from list text and
 * the series average, minimum and maximum.
 */
#include "TestSupport.h"

#include "analysis/Series.h"
#include "analysis/ZoneSlots.h"
#include "history/Distribution.h"
#include "store/NumberMarksTable.h"

#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

namespace {
// Builds marks in which only the listed positions carry a zone letter; every other position keeps
// its default mark.
NumberMarks lettersFor(std::initializer_list<std::pair<int, char32_t>> positions)
{
    NumberMarks marks;
    for (auto [p, letter] : positions)
        marks.number[p].zone = letter;
    return marks;
}
} // namespace

TEST(ZoneSeries, CountsMatchTheHistoryTable)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    NumberMarks marks = store::LoadNumberMarks(s.main()); // A = reds 1..11, D = blues
    marks.number[33 + 5].zone = U'A';                      // A also holds blue 05
    history::RebuildDistribution(s, marks);

    const auto draws = analysis::LoadDrawnNumbers(s.second(), 3000);
    // Asking for draws up to 3000 gives the 2999 periods below it, the same rows the query below
    // selects with 总期数<3000.
    ASSERT_EQ(draws.size(), 2999u);
    const analysis::ZoneSeries a = analysis::ComputeZoneSeries(draws, 1, marks);
    ASSERT_EQ(a.n, 2999);

    // The same counts straight from the history table.
    QSqlQuery q(QStringLiteral("SELECT 总期数, (红球A<=11)+(红球B<=11)+(红球C<=11)+(红球D<=11)+(红球E<=11)+(红球F<=11)"
                               "+(蓝球=5) FROM 历史记录 WHERE 总期数<3000"),
                s.main());
    int checked = 0, maxCount = 0, minCount = 99;
    while (q.next()) {
        const int count = q.value(1).toInt();
        EXPECT_EQ(a.counts[q.value(0).toInt()], count) << "period " << q.value(0).toInt();
        maxCount = std::max(maxCount, count);
        minCount = std::min(minCount, count);
        ++checked;
    }
    EXPECT_EQ(checked, 2999);
    EXPECT_EQ(a.hi, maxCount);
    EXPECT_EQ(a.lo, minCount);

    const analysis::ZoneSeries d = analysis::ComputeZoneSeries(draws, 4, marks);
    EXPECT_EQ(d.lo, 0) << "blue 05 left zone D";
    EXPECT_EQ(d.hi, 1);
}

TEST(ZoneSeries, SingleDrawAndNoDraw)
{
    // Period 1 starts with an empty bit set, and one bit is set per drawn position; of these, only
    // reds 3 and 7 lie in zone A, giving a count of 2.
    analysis::DrawnNumbers draw{1, 0};
    for (int p : {3, 7, 12, 20, 25, 30, 33 + 9})
        draw.positions |= std::uint64_t{1} << p;
    NumberMarks marks;
    for (int p = 1; p <= 11; ++p)
        marks.number[p].zone = U'A';
    const auto s = analysis::ComputeZoneSeries({draw}, 1, marks);
    EXPECT_EQ(s.counts[1], 2);

    const auto outside = analysis::ComputeZoneSeries({analysis::DrawnNumbers{5, draw.positions}}, 1, marks);
    EXPECT_EQ(outside.counts[1], 0) << "a period beyond n is not counted";

    const auto empty = analysis::ComputeZoneSeries({}, 1, marks);
    EXPECT_EQ(empty.n, 0);
    EXPECT_EQ(empty.lo, 0);
    EXPECT_EQ(empty.hi, 0);
    Zone z;
    // Slot fields here are selected, low and high; with lo = hi = 0 the span holds one value, so
    // only slot 1 is rewritten.
    z.slot[1] = {true, 9, 9};
    z.slot[2] = {false, 8, 8};
    analysis::SetZoneSlotValues(z, empty.lo, empty.hi);
    EXPECT_EQ(z.slot[1].low, 0);
    EXPECT_TRUE(z.slot[1].selected) << "flags belong to slot positions";
    EXPECT_EQ(z.slot[2].low, 8) << "slots beyond keep their values";
}

TEST(RefreshZoneSlots, SlotOneHoldsTheLargestCount)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    const NumberMarks marks = store::LoadNumberMarks(s.main());
    history::RebuildDistribution(s, marks);
    ZoneSettings zones;
    RecomputeZoneEnabled(marks, zones);
    analysis::RefreshZoneSlots(s.second(), 3494, zones, marks);
    const auto draws = analysis::LoadDrawnNumbers(s.second(), 3494);
    const auto a = analysis::ComputeZoneSeries(draws, 1, marks);
    ASSERT_GT(a.hi, a.lo);
    // Slot i holds hi − i + 1 as both bounds; with hi 4 and lo 1, for example, slots 1 to 4 hold
    // 4, 3, 2, 1.
    for (int slot = 1; slot <= a.hi - a.lo + 1; ++slot) {
        EXPECT_EQ(zones.zone[1].slot[slot].low, a.hi - slot + 1);
        EXPECT_EQ(zones.zone[1].slot[slot].high, a.hi - slot + 1);
    }
    EXPECT_EQ(zones.zone[4].slot[1].low, 1) << "every draw has one blue";
    EXPECT_EQ(zones.zone[4].slot[2].low, 0) << "untouched slot";
}

TEST(ZoneOfListText, LastLetterOrTheCurrentZone)
{
    // The letter after 区间 picks the zone (C gives 3); text without a letter, or empty text, keeps
    // the current zone.
    EXPECT_EQ(analysis::ZoneOfListText(QStringLiteral("  区间C "), 1), 3);
    EXPECT_EQ(analysis::ZoneOfListText(QStringLiteral(" 区间分布"), 7), 7);
    EXPECT_EQ(analysis::ZoneOfListText(QString(), 2), 2);
}

TEST(SeriesStatistics, AverageRoundsHalfToEven)
{
    // Index 0 is not read; the statistics cover v[1..n].
    const std::vector<std::int32_t> v = {0, 1, 2, 3, 4}; // v[1..4]
    EXPECT_EQ(analysis::SeriesAverage(v, 4), 2) << "2.5 → 2";
    // The values 1, 2, 4 and 7 sum to 14, so 14 / 4 = 3.5, which rounds to the even 4; above, 10 /
    // 4 = 2.5 rounds to 2.
    EXPECT_EQ(analysis::SeriesAverage({0, 1, 2, 4, 7}, 4), 4) << "3.5 → 4";
    EXPECT_EQ(analysis::SeriesMinimum(v, 4), 1);
    EXPECT_EQ(analysis::SeriesMaximum(v, 3), 3);
    EXPECT_EQ(analysis::SeriesAverage(v, 0), 0);
}
