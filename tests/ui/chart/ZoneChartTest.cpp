/*
 * Tests the zone charts, which plot how many reds of a zone, or blues of the blue zone, each draw
 * before the current period held. The fixture fills the zone list from the session's zone
 * settings, and choosing an entry draws that zone's chart and clears the parameter list's
 * selection. Choosing an entry also rewrites the zone's slots so that slot s holds the count hi -
 * s + 1, from the highest down. Marker clicks set slot flags in the zone shown, read back through
 * FlagChanges, and expected values come straight from the history table.
 */
#include "ChartFixture.h"

#include "history/Distribution.h"
#include "store/NumberMarksTable.h"

#include <QSignalSpy>
#include <QSqlQuery>

using namespace cq;
using namespace cq::test;
using namespace cq::ui::chart;

class ZoneChart : public ChartFixture {
protected:
    // The distribution is rebuilt from the stored number marks before the list is filled, so the
    // zones follow the marks.
    ZoneChart()
    {
        // The shipped zones: A reds 1..11, B 12..22, C 23..33, D the blues.
        history::RebuildDistribution(store, store::LoadNumberMarks(store.main()));
        zones->FillZoneList(session.settings().zones);
    }

    // setCurrentIndex alone never emits activated, which Qt sends only for a user's pick; emitting
    // it by hand makes the chart react as to a click.
    void choose(int entry)
    {
        zones->setCurrentIndex(entry);
        Q_EMIT zones->activated(entry);
    }

    // Lowest and highest count of reds in 1..11 per draw before the period,
    // straight from the history table.
    std::pair<int, int> zoneARange(int period) const
    {
        QSqlQuery q(store.main());
        // Each comparison is 0 or 1 in SQLite, so their sum counts a draw's reds in 1..11; reds 03
        // 08 15 20 27 31 give 2.
        q.prepare(QStringLiteral("SELECT MIN(c), MAX(c) FROM (SELECT (红球A<=11)+(红球B<=11)+(红球C<=11)+(红球D<=11)"
                                 "+(红球E<=11)+(红球F<=11) AS c FROM 历史记录 WHERE 总期数<?)"));
        q.addBindValue(period);
        EXPECT_TRUE(q.exec() && q.next());
        return {q.value(0).toInt(), q.value(1).toInt()};
    }
};

TEST_F(ZoneChart, ZoneListHoldsTheEnabledZones)
{
    EXPECT_EQ(zones->currentText(), QStringLiteral(" 区间分布"));
    ASSERT_EQ(zones->count(), 4);
    EXPECT_EQ(zones->itemText(0), QStringLiteral("  区间A"));
    EXPECT_EQ(zones->itemText(3), QStringLiteral("  区间D"));
    EXPECT_EQ(zones->toolTip(), QStringLiteral("区间分布"));

    // Giving red 05 the letter F enables zone F; taking every blue out of D
    // removes D from the list.
    session.editSettings([](FilterSettings& f) {
        EXPECT_TRUE(history::ApplySpecialRowEdit(history::ZoneRowKey, QStringLiteral("05"), QStringLiteral("F"),
                                                 f.marks, f.zones));
        for (int b = 1; b <= 16; ++b)
            history::ApplySpecialRowEdit(history::ZoneRowKey, QStringLiteral("%1B").arg(b, 2, 10, QLatin1Char('0')),
                                         QString(), f.marks, f.zones);
    });
    zones->FillZoneList(session.settings().zones);
    QStringList entries;
    for (int i = 0; i < zones->count(); ++i)
        entries << zones->itemText(i);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("  区间A"), QStringLiteral("  区间B"), QStringLiteral("  区间C"),
                                    QStringLiteral("  区间F")}));
    EXPECT_EQ(zones->currentText(), QStringLiteral(" 区间分布"));
}

TEST_F(ZoneChart, ChartOfAZoneSetsItsSlotsAndMarkers)
{
    // The range over lastPeriod + 1 covers every draw the chart plots; lo < hi is needed for more
    // than one marker.
    const auto [lo, hi] = zoneARange(lastPeriod + 1);
    ASSERT_LT(lo, hi);
    selectOnlyInZone(1, {});
    QSignalSpy shown(area, &ChartArea::zoneChartShown);
    const FilterSettings before = session.settings();
    choose(0);
    EXPECT_EQ(shown.count(), 1);
    // List entry 0 is zone 1: zones count from 1, entries from 0.
    EXPECT_EQ(area->currentZone(), 1);
    EXPECT_EQ(list->selectedKind(), 0);
    EXPECT_EQ(area->chart().n, lastPeriod);
    EXPECT_EQ(area->captionText(0), QStringLiteral("最大值：%1").arg(hi));
    EXPECT_EQ(area->captionText(2), QStringLiteral("最小值：%1").arg(lo));
    const int m = hi - lo + 1;
    EXPECT_EQ(visibleMarkers(), m);
    // Slots count down from the top: with lo 0 and hi 4, slots 1..5 hold 4, 3, 2, 1, 0, each as
    // both low and high, matching the markers from top to bottom.
    for (int s = 1; s <= m; ++s) {
        EXPECT_EQ(session.settings().zones.zone[1].slot[s].low, hi - s + 1) << "slot " << s;
        EXPECT_EQ(session.settings().zones.zone[1].slot[s].high, hi - s + 1) << "slot " << s;
    }
    EXPECT_EQ(area->markerToolTip(0),
              QStringLiteral("设置本区间将要开出的号码个数： %1  （有红线相连说明是被选中）").arg(hi));
    EXPECT_EQ(area->markerToolTip(m - 1),
              QStringLiteral("设置本区间将要开出的号码个数： %1  （有红线相连说明是被选中）").arg(lo));
    // Nothing was marked: the lowest marker is, in zone A.
    EXPECT_EQ(FlagChanges(before, session.settings()), std::vector<std::string>{"zone 1 slot " + std::to_string(m)});
}

TEST_F(ZoneChart, MarksGoToTheShownZoneEvenAfterARefresh)
{
    selectOnlyInZone(2, {2});
    choose(1); // zone B
    ASSERT_EQ(area->currentZone(), 2);
    const FilterSettings before = session.settings();
    click(area->marker(0));
    EXPECT_EQ(FlagChanges(before, session.settings()), std::vector<std::string>{"zone 2 slot 1"});

    // Preparing the period again rewrites every zone's slots; the chart stays on zone 2 and later
    // clicks still land there.
    session.prepareForPeriod(session.currentPeriod());
    EXPECT_EQ(area->currentZone(), 2);
    click(area->marker(1));
    EXPECT_EQ(FlagChanges(before, session.settings()), (std::vector<std::string>{"zone 2 slot 1", "zone 2 slot 2"}));
    // The two marks make the settings differ from the defaults.
    EXPECT_TRUE(analysis::SettingsChanged(session.settings(), session.defaults()));

    // The last mark of the zone cannot be removed either.
    click(area->marker(0));
    // The attempt only brings up a prompt, and slot 1 stays marked.
    EXPECT_FALSE(prompts.asked.empty());
    EXPECT_TRUE(session.settings().zones.zone[2].slot[1].selected);
}

TEST_F(ZoneChart, ChoosingAZoneWhileAParameterChartIsUp)
{
    list->selectKind(KindSum);
    ASSERT_EQ(list->selectedKind(), KindSum);
    QSignalSpy shown(area, &ChartArea::zoneChartShown);
    choose(2); // zone C
    // A zone chart takes the parameter chart's place, so the list shows no kind.
    EXPECT_EQ(list->selectedKind(), 0);
    EXPECT_EQ(area->currentZone(), 3);
    EXPECT_EQ(zones->currentText(), QStringLiteral("  区间C"));
    EXPECT_GE(shown.count(), 1);
    EXPECT_EQ(area->captionText(0).left(4), QStringLiteral("最大值："));
    // Zone C holds eleven reds, so a draw has 0 to 6 of them: at most seven markers.
    EXPECT_LE(visibleMarkers(), 7);

    // The period moves: the zone chart is redrawn for it.
    session.setCurrentPeriod(11);
    area->redrawCurrentChart();
    EXPECT_EQ(area->chart().n, 10);
    EXPECT_EQ(area->currentZone(), 3);
}

TEST_F(ZoneChart, RefreshSetsEveryZoneForThePeriodAndATextWithoutLetterKeepsTheZone)
{
    session.setCurrentPeriod(30);
    session.prepareForPeriod(session.currentPeriod());
    const auto [lo, hi] = zoneARange(30);
    for (int s = 1; s <= hi - lo + 1; ++s)
        EXPECT_EQ(session.settings().zones.zone[1].slot[s].low, hi - s + 1) << "slot " << s;
    // Zone D holds the blues, one per draw, so its only range is 1..1.
    EXPECT_EQ(session.settings().zones.zone[4].slot[1].low, 1) << "one blue per draw";
    EXPECT_EQ(session.settings().zones.zone[4].slot[1].high, 1);

    choose(3); // zone D
    ASSERT_EQ(area->currentZone(), 4);
    // Text without a zone letter, such as the heading, leaves the zone shown unchanged.
    area->ShowZoneChart(true, QStringLiteral(" 区间分布"));
    EXPECT_EQ(area->currentZone(), 4);
    EXPECT_EQ(visibleMarkers(), 1) << "every draw holds exactly one blue";
}

TEST_F(ZoneChart, NoDrawBeforeThePeriod)
{
    // Period 1 has no draws, so the range collapses to 0..0 with one marker, placed at
    // CanvasHeight / 2 - 100, which is also the one marked.
    session.setCurrentPeriod(1);
    selectOnlyInZone(1, {});
    choose(0);
    EXPECT_EQ(area->chart().n, 0);
    EXPECT_EQ(area->captionText(0), QStringLiteral("最大值：0"));
    EXPECT_EQ(area->captionText(2), QStringLiteral("最小值：0"));
    EXPECT_EQ(visibleMarkers(), 1);
    EXPECT_EQ(area->chart().markers[0].rect.top(), CanvasHeight / 2 - 100);
    EXPECT_EQ(session.settings().zones.zone[1].slot[1].low, 0);
    EXPECT_EQ(area->CountMarkedPoints(), 1);
    EXPECT_TRUE(session.settings().zones.zone[1].slot[1].selected);
}
