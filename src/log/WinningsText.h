#pragma once
#include "core/Backtest.h"
#include "core/Prizes.h"

#include <QString>

#include <cstdint>

// The sentences that tell what tickets won and what a backtest found, the
// same in the window and on the command line.
namespace cq::log {

// A ticket or draw as people write it: "01 02 03 04 05 06 + 07",
// "01 02 03 04 05 + 06 07".
QString TicketText(const Combination& ticket, const GameShape& shape = SsqShape);

// 一等奖 … 六等奖, 临时奖.
QString PrizeLevelTitle(int level);
// The level's name in a version of a game's rule (一等奖 … 九等奖).
QString PrizeLevelTitle(int level, const PrizeRule& rule);

// "五等奖 2 注，六等奖 5 注" for the levels reached; "无" when none was.
QString WinnersText(const PrizeCounts& winners);
// The same under a version of a game's rule.
QString WinnersText(const PrizeCounts& winners, const PrizeRule& rule);

// "共 56 注，投入 112 元，中奖 45 元，盈亏 -67 元", with "（未计浮动奖金）"
// after the winnings when a floating amount is unknown.
QString PrizeTotalText(const PrizeSummary& summary);
// The same, telling apart what the note leaves out: floating amounts, and
// fixed ones that hang on a pool the store does not know.
QString PrizeTotalText(const PrizeSummary& summary, const PrizeRule& rule);

// The tests that rejected a draw by their titles ("码和,蓝球"), "-" for none.
QString RejectingTestsText(std::uint16_t rejectedBy);
// The same in the game ("码和,后区").
QString RejectingTestsText(std::uint16_t rejectedBy, const Game& game);

// "87/100 期（87.0%）".
QString KeptShareText(std::int32_t kept, std::int32_t draws);

// The backtest's money sentence, naming the draws whose floating amounts are left out.
QString BacktestTotalText(const BacktestSummary& summary);

} // namespace cq::log
