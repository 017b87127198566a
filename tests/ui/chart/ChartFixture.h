#pragma once
#include "ScriptedPrompt.h"
#include "TestSupport.h"

#include "analysis/Settings.h"
#include "ui/Session.h"
#include "ui/chart/ChartArea.h"
#include "ui/chart/ChartList.h"
#include "ui/chart/ZoneList.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cq::test {

// The chart area with its two lists in a shown window, over a scratch store
// with the full history; the current period follows the last draw.
class ChartFixture : public testing::Test {
protected:
    // On the game's store (双色球's by default).
    explicit ChartFixture(const Game& game = SsqGame());

    // Clears every selected flag of a kind, then selects the given slots.
    void selectOnly(int kind, std::initializer_list<int> slots);
    void selectOnlyInZone(int zone, std::initializer_list<int> slots);
    void click(QWidget* w);
    // The markers shown, top to bottom.
    int visibleMarkers() const;

    ScratchStore scratch;
    store::Store& store;
    ScriptedPrompt prompts;
    ui::Session session;
    QWidget host;
    ui::chart::ChartList* list = nullptr;
    ui::chart::ZoneList* zones = nullptr;
    ui::chart::ChartArea* area = nullptr;
    int lastPeriod = 0;
};

// Every selected flag (kinds and zones) that differs between two settings,
// as "kind K slot S" or "zone Z slot S".
std::vector<std::string> FlagChanges(const FilterSettings& before, const FilterSettings& after);

} // namespace cq::test
