#pragma once
#include "core/Prizes.h"

#include <QSqlDatabase>

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <span>

namespace cq::log {

// The prize table a source published for the draw labelled 期数 label (seven
// digits, e.g. 2025063), from 奖级 of the game's store, with what 追加 won
// where the game has it; every level unlisted when it has none.
// Throws store::SqlFailure.
PrizeTable LoadPrizeTable(const QSqlDatabase& db, std::int32_t label, const Game& game = SsqGame());

// Every stored prize table, by label. Throws store::SqlFailure.
std::unordered_map<std::int32_t, PrizeTable> LoadPrizeTables(const QSqlDatabase& db, const Game& game = SsqGame());

// The label of the draw with 总期数 period, 0 when the history has none.
// Throws store::SqlFailure.
std::int32_t DrawLabel(const QSqlDatabase& db, int period);

// The pool (元) the draw before the period left, as its source published it;
// empty where none is stored. Throws store::SqlFailure.
std::optional<std::int64_t> PreviousPool(const QSqlDatabase& db, int period);

struct LogRow;

// What one log row won, bought with 追加 when its check said so. Unchecked
// rows (no 红球中 or 蓝球中 yet) won nothing known; a checked row without a
// prize is level 0 with 0 元; a floating level whose amount is not published
// has no amount.
struct RowPrize {
    bool checked = false;
    int level = 0;
    std::optional<std::int64_t> yuan;
    const PrizeRule* rule = nullptr; // the version the row's draw is paid by, once checked
};

// The prize tables of the periods log rows belong to, read once each, and
// paid by the version of the game's rule each draw falls in.
class PrizeTablesByPeriod {
public:
    explicit PrizeTablesByPeriod(QSqlDatabase db, const Game& game = SsqGame()) : db_(std::move(db)), game_(&game) {}
    // Throws store::SqlFailure.
    const PrizeTable& forPeriod(int period);
    // The version of the rule the period's draw is paid by. Throws store::SqlFailure.
    const PrizeRule& ruleFor(int period);
    RowPrize prizeOf(const LogRow& row);
    // What the checked rows of one period cost and won, each row at its own
    // price (with 追加 or without); rows of other periods and unchecked rows
    // are left out.
    PrizeSummary summarise(std::span<const LogRow> rows, int period);
    // The same from the checked tickets of the period already counted by hits.
    // Rows bought without 追加 ([0]) and with it ([1]).
    PrizeSummary summarise(const std::array<HitCounts, 2>& hits, int period);

private:
    struct PeriodPrizes {
        PrizeTable table;
        const PrizeRule* rule = nullptr;
        PrizeOptions options;
    };
    const PeriodPrizes& prizesOf(int period);

    QSqlDatabase db_;
    const Game* game_;
    std::map<int, PeriodPrizes> tables_;
};

} // namespace cq::log
