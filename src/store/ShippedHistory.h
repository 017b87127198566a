#pragma once
#include "core/CaiPiao.h"
#include "core/Game.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace cq::store {

// One draw of a history laid down in full: numbered 1, 2, 3 … in label order,
// its parameters measured against the draws before it.
struct ShippedDraw {
    std::int32_t period = 0;
    std::int32_t label = 0;
    std::int16_t numbers[7] = {};
    DrawParameters params;
};

// Every draw of a history text of the game, years from its first to the current one.
std::vector<ShippedDraw> NumberedDraws(const QString& text, const Game& game = SsqGame());
// The history the program carries for the game.
std::vector<ShippedDraw> ShippedHistoryDraws(const Game& game = SsqGame());

// The date of each draw the program carries, with its numbers so that it
// is given only to the same draw.
struct ShippedDate {
    std::int32_t label = 0;
    std::int16_t numbers[7] = {};
    QString date; // YYYY-MM-DD
};
std::vector<ShippedDate> ShippedDrawDates(const Game& game = SsqGame());

} // namespace cq::store
