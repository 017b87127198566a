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
    double mustChance = 0.01;  // each front marked "√"
    bool zones = true;
};

// For the game's bands and numbers (双色球 unless told).
FilterSettings RandomSettings(std::mt19937& rng, const SettingsShape& shape = {}, const Game& game = SsqGame());

// Every slot of every kind selected, no marks, one zone covering all numbers
// with every count allowed: every ticket passes.
FilterSettings PassEverything();

// A window of random draws (some rows empty, some numbers repeated across rows).
HistoryWindow RandomWindow(std::mt19937& rng, const GameShape& game = SsqShape);

// Marks `count` fronts not yet marked "√" with "×", chosen at random: a space
// small enough to walk ticket by ticket.
void ExcludeFronts(std::mt19937& rng, FilterSettings& settings, int count, const GameShape& game = SsqShape);

} // namespace cq::fixture
