#pragma once
// Random filter settings and windows for comparing the fast kernels with the
// plain ones: every kind of mark, zone and band choice, biased so that runs
// keep a useful number of tickets.
#include "core/FilterSettings.h"
#include "core/HistoryWindow.h"

#include <random>

namespace cq::fixture {

struct SettingsShape {
    double slotChance = 0.6;   // each parameter slot selected
    int maxSpanSlots = 3;      // span slots selected (1..max), which bounds the walk
    double crossChance = 0.06; // each number marked "×"
    double mustChance = 0.01;  // each red marked "√"
    bool zones = true;
};

FilterSettings RandomSettings(std::mt19937& rng, const SettingsShape& shape = {});

// Every slot of every kind selected, no marks, one zone covering all numbers
// with every count allowed: every ticket passes.
FilterSettings PassEverything();

// A window of random draws (some rows empty, some numbers repeated across rows).
HistoryWindow RandomWindow(std::mt19937& rng);

} // namespace cq::fixture
