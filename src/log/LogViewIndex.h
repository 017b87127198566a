#pragma once
#include "LogTable.h"

#include "core/Prizes.h"

#include <QSqlDatabase>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace cq::log {

// The rows a log view shows, without the rows themselves: their IDs in the
// view's order (LogViewQuery's) and what the view must know of all of them
// before it has read more than a page. A log may hold millions of rows; the
// IDs take four bytes each.
struct LogViewIndex {
    std::vector<std::int32_t> ids;
    std::int32_t largestSerial = 0;
    std::int32_t largestPeriod = 0;
    bool anyChecked = false; // some row has both its hits (its prize is known)
    // The checked rows by front and back hits: [0] bought without 追加, [1]
    // with it (games with 追加 only).
    std::array<HitCounts, 2> hits{};
};

// The index of the view of a period (every period below 1), only the rows
// with the shrink mark when the mark is 1 or more. The rows are read in the
// table's order and sorted here, so that `stopped` is looked at every few
// thousand rows; nullopt when it said stop. Throws store::SqlFailure.
std::optional<LogViewIndex> IndexLogView(const QSqlDatabase& db, int period, int mark,
                                         const std::function<bool()>& stopped = {}, const Game& game = SsqGame());

// The rows with these IDs, in the order given; an ID the log no longer holds
// is left out. Throws store::SqlFailure.
std::vector<LogRow> LoadLogRowsById(const QSqlDatabase& db, std::span<const std::int32_t> ids,
                                    const Game& game = SsqGame());

} // namespace cq::log
