#pragma once
#include "core/Game.h"

#include <QSqlDatabase>

#include <array>
#include <cstdint>
#include <optional>

namespace cq::log {

// Numbers the tickets the user types into the log view. The counter lives
// for the whole run: a period that already has tickets continues from the
// last 序号 handed out (or from its own last 序号 when nothing was handed out
// yet); a period without tickets starts again at 1.
class TypedTicketSerial {
public:
    std::int32_t next(const QSqlDatabase& db, int period);

private:
    std::int32_t last_ = 0;
};

// A ticket typed into the log view, by the view's columns: 序号, 总期数,
// then the game's numbers (红球A … 红球F, 蓝球: 0..8). Cells never typed stay empty.
struct TypedTicket {
    std::array<std::optional<std::int32_t>, 9> cell{};
    std::optional<std::int32_t> id; // its ID once the log holds it
};

// Writes the ticket, a new one under the next ID of the log. Throws
// store::SqlFailure and leaves the log as it was.
void StoreTypedTicket(const QSqlDatabase& db, TypedTicket& ticket, const Game& game = SsqGame());

} // namespace cq::log
