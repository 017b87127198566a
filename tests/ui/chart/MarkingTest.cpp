/*
 * Tests how clicks on the chart's markers change the selected flags of the shown kind, using the
 * fixture over the default store. Marker i stands for slot i + 1. A marked marker is drawn in
 * (255, 0, 0) and connected; an unmarked one is drawn in (128, 0, 0). A click toggles just its own
 * slot. Clicking the last marked slot is refused with an information prompt. Showing a kind with
 * nothing selected marks one slot, and markers scrolled out of view still take clicks.
 */
#include "ChartFixture.h"

#include <QSignalSpy>

#include <algorithm>

using namespace cq;
using namespace cq::test;
using namespace cq::ui::chart;

namespace {
const QString LastMarkText =
    QStringLiteral("如果不想选取该点,可以先选取别的点后再取消。\n必须要有一个点被选取!");
}

class Marking : public ChartFixture {};

TEST_F(Marking, MarksMirrorTheSelectedFlagsOfTheKind)
{
    selectOnly(KindSum, {2, 7, 20});
    selectOnly(KindBlue, {16});
    list->selectKind(KindSum);
    for (int i = 0; i < MarkerCount; ++i) {
        // Slots 2, 7 and 20 are markers 1, 6 and 19.
        const bool marked = i == 1 || i == 6 || i == 19;
        EXPECT_EQ(area->markerColour(i), marked ? QColor(255, 0, 0) : QColor(128, 0, 0)) << "marker " << i;
        EXPECT_EQ(area->chart().markers[i].connected, marked) << "marker " << i;
    }
    list->selectKind(KindBlue);
    // Showing KindBlue switches to that kind's own flags: only slot 16, so one marked point, at
    // marker 15.
    EXPECT_EQ(area->CountMarkedPoints(), 1);
    EXPECT_EQ(area->markerColour(15), QColor(255, 0, 0));
}

TEST_F(Marking, ClicksChangeExactlyTheirSlotOfTheShownKind)
{
    struct Case {
        int kind;
        int selected; // the one slot selected before
        int marker;   // the marker clicked first
    } cases[] = {{KindSum, 5, 12}, {KindSpan, 14, 0}, {KindOdd, 1, 6}, {KindRepeat, 3, 4}, {KindBlue, 16, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        selectOnly(c.kind, {c.selected});
        list->selectKind(c.kind);
        // The current settings become the session's baseline, so SettingsChanged below measures
        // only the clicks.
        session.replaceSettings(session.settings(), true);
        const FilterSettings before = session.settings();
        // Counts only from here. The two clicks that change a flag each emit marksChanged; the
        // refused third click does not, which gives 2 at the check below.
        QSignalSpy changed(area, &ChartArea::marksChanged);

        click(area->marker(c.marker));
        const std::string slot = "kind " + std::to_string(c.kind) + " slot ";
        EXPECT_EQ(FlagChanges(before, session.settings()), std::vector<std::string>{slot + std::to_string(c.marker + 1)});
        EXPECT_TRUE(session.settings().params.kind[c.kind].slot[c.marker + 1].selected);
        EXPECT_TRUE(analysis::SettingsChanged(session.settings(), session.defaults()));
        EXPECT_EQ(area->CountMarkedPoints(), 2);

        // Two marked: the old one can go, and then the settings are back.
        click(area->marker(c.selected - 1));
        std::vector<std::string> expected{slot + std::to_string(c.marker + 1), slot + std::to_string(c.selected)};
        std::vector<std::string> changes = FlagChanges(before, session.settings());
        std::sort(expected.begin(), expected.end());
        std::sort(changes.begin(), changes.end());
        EXPECT_EQ(changes, expected);
        // Unmarking a slot also drops that marker's connector.
        EXPECT_FALSE(area->chart().markers[c.selected - 1].connected);

        // The last mark stays, with the message; nothing changes.
        const FilterSettings kept = session.settings();
        // Marker c.marker now holds the only marked slot, so this click is refused.
        click(area->marker(c.marker));
        ASSERT_FALSE(prompts.asked.empty());
        EXPECT_EQ(prompts.asked.back().title, QStringLiteral("信息提示"));
        EXPECT_EQ(prompts.asked.back().text, LastMarkText);
        EXPECT_EQ(prompts.asked.back().icon, ui::PromptIcon::Information);
        EXPECT_TRUE(FlagChanges(kept, session.settings()).empty());
        EXPECT_EQ(area->markerColour(c.marker), QColor(255, 0, 0));
        EXPECT_EQ(changed.count(), 2);

        // Marking it back restores the loaded state exactly.
        click(area->marker(c.selected - 1));
        click(area->marker(c.marker));
        EXPECT_FALSE(analysis::SettingsChanged(session.settings(), session.defaults()));
    }
}

TEST_F(Marking, AChartWithoutMarksMarksItsLowestMarker)
{
    struct Case {
        int kind, lowestSlot;
    } cases[] = {{KindSum, 20}, {KindDiagonal, 6}, {KindRepeat, 5}, {KindTemperatureI, 15}};
    for (const Case& c : cases) {
        // An empty list clears every slot of the kind.
        selectOnly(c.kind, {});
        const FilterSettings before = session.settings();
        list->selectKind(c.kind);
        // Showing the kind selects exactly one slot, the one the case names, and leaves every
        // other flag alone.
        EXPECT_EQ(FlagChanges(before, session.settings()),
                  std::vector<std::string>{"kind " + std::to_string(c.kind) + " slot " + std::to_string(c.lowestSlot)});
        EXPECT_EQ(area->CountMarkedPoints(), 1);
        EXPECT_TRUE(analysis::SettingsChanged(session.settings(), session.defaults()));
    }
}

TEST_F(Marking, ConnectorsStartAtTheNewestPointAfterScrolling)
{
    selectOnly(KindSum, {10});
    list->selectKind(KindSum);
    // Direction 0 steps toward older draws; five steps move the view away from the newest end.
    area->startScroll(0);
    for (int k = 0; k < 5; ++k)
        area->scrollStep();
    area->stopScrolling();
    const Point newest = area->chart().lastPoint;
    click(area->marker(3)); // hidden from view now, but still a marker of the chart
    EXPECT_TRUE(area->chart().markers[3].connected);
    // Neither the scrolling nor the click moved the newest point, so connectors still start there.
    EXPECT_EQ(area->chart().lastPoint.x, newest.x);
    EXPECT_EQ(area->chart().lastPoint.y, newest.y);
    EXPECT_TRUE(session.settings().params.kind[KindSum].slot[4].selected);
}
