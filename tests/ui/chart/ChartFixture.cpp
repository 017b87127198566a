/*
 * Builds the chart fixture. It opens a scratch store for the game and creates a session whose
 * settings are loaded from that store and passed back through replaceSettings. A chart list, a
 * zone list and a chart area are laid out in a shown host window, and the current period is set
 * one past the newest stored draw. The helpers edit selected flags through the session, click
 * widgets, count shown markers and list flag differences between two settings.
 */
#include "ChartFixture.h"

#include "store/Sql.h"

#include <QTest>

namespace cq::test {

// The members are declared in the order scratch, store, prompts, session. So the scratch store
// exists before store binds to what open returns, and store and prompts exist before session uses
// them.
ChartFixture::ChartFixture(const Game& game) : store(scratch.open(game)), session(store, prompts)
{
    session.editSettings([&](FilterSettings& f) { cq::analysis::LoadSettings(store.main(), f, game); });
    session.replaceSettings(session.settings(), true);
    lastPeriod = store::Scalar(store.main(), QStringLiteral("SELECT MAX(总期数) FROM 历史记录")).toInt();
    session.setCurrentPeriod(lastPeriod + 1);
    // The three widgets are children of host, which deletes them.
    list = new ui::chart::ChartList(&host);
    zones = new ui::chart::ZoneList(&host);
    area = new ui::chart::ChartArea(session, *list, *zones, &host);
    list->setGeometry(0, 0, 100, 150);
    zones->setGeometry(0, 160, 100, 24);
    area->move(110, 0);
    host.resize(640, 200);
    host.show();
}

void ChartFixture::selectOnly(int kind, std::initializer_list<int> slots)
{
    // The clearing pass walks every slot from 1 to SlotCount before the given slots are set, so
    // duplicates in slots are harmless.
    for (int s = 1; s <= SlotCount; ++s)
        session.editSettings([&](FilterSettings& f) { f.params.kind[kind].slot[s].selected = false; });
    for (int s : slots)
        session.editSettings([&](FilterSettings& f) { f.params.kind[kind].slot[s].selected = true; });
}

void ChartFixture::selectOnlyInZone(int zone, std::initializer_list<int> slots)
{
    for (int s = 1; s <= SlotCount; ++s)
        session.editSettings([&](FilterSettings& f) { f.zones.zone[zone].slot[s].selected = false; });
    for (int s : slots)
        session.editSettings([&](FilterSettings& f) { f.zones.zone[zone].slot[s].selected = true; });
}

void ChartFixture::click(QWidget* w)
{
    // The click lands in the widget's centre, in its own coordinates.
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

int ChartFixture::visibleMarkers() const
{
    int count = 0;
    for (int i = 0; i < ui::chart::MarkerCount; ++i)
        count += area->marker(i)->isVisibleTo(area) ? 1 : 0;
    return count;
}

std::vector<std::string> FlagChanges(const FilterSettings& before, const FilterSettings& after)
{
    std::vector<std::string> changes;
    for (int k = 1; k <= ParamKindCount; ++k) {
        for (int s = 1; s <= SlotCount; ++s) {
            if (before.params.kind[k].slot[s].selected != after.params.kind[k].slot[s].selected)
                changes.push_back("kind " + std::to_string(k) + " slot " + std::to_string(s));
        }
    }
    for (int z = 1; z <= ZoneCount; ++z) {
        for (int s = 1; s <= SlotCount; ++s) {
            if (before.zones.zone[z].slot[s].selected != after.zones.zone[z].slot[s].selected)
                changes.push_back("zone " + std::to_string(z) + " slot " + std::to_string(s));
        }
    }
    return changes;
}

} // namespace cq::test
