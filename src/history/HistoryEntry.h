#pragma once
#include "core/Game.h"
#include "core/HistoryWindow.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace cq::store { class Store; }

namespace cq::history {

// Positions of the history view's columns; the view shows 历史记录 in this order.
enum HistoryColumn : int {
    ColPeriod = 0, // 总期数
    ColLabel = 1,  // 期数
    ColRedA = 2,   // the numbers at 2..8: 红球A … 红球F, 蓝球; 前区A … 前区E, 后区A, 后区B
    ColBlue = 8,   // the last number: 蓝球, 后区B
    ColMaHe = 9,   // 码和 码距 奇数 直落号码 数字斜线 温参I 温参II at 9..15
    ColDone = 16,  // 已完成
    HistoryColumnCount = 17
};
inline constexpr int LastTypedColumn = ColBlue;

inline const QString NumberErrorTitle = QStringLiteral("号码错误");
inline const QString PeriodErrorTitle = QStringLiteral("期数错误");
inline const QString RedRangeMessage = QStringLiteral("红球号码为：01-33 !!");
inline const QString BlueRangeMessage = QStringLiteral("蓝球号码为：01-16 !!");
inline const QString PeriodExistsMessage = QStringLiteral("您输入的期数已经存在 !!");
inline const QString PeriodRangeMessage = QStringLiteral("总期数为：1-99999 !!");
inline const QString LabelRangeMessage = QStringLiteral("期数为七位数字(如2008001) !!");
inline const QString RedRepeatedMessage = QStringLiteral("同一期的红球号码不能重复 !!");
// The same messages for a game of other numbers (大乐透: "前区号码为：01-35 !!").
QString NumberRangeMessage(const Game& game, bool front);
QString NumberRepeatedMessage(const Game& game, bool front);

// What a draw can be: 总期数 counts the draws from 1; 期数 is the seven-digit
// label, the year followed by the draw's number in that year.
inline constexpr std::int32_t MaxPeriod = 99999;
inline constexpr std::int32_t MinLabel = 1000000;
inline constexpr std::int32_t MaxLabel = 9999999;
// Shown when the store refuses a typed row.
inline const QString RowRefusedMessage = QStringLiteral(
    "您输入的信息错误或重复(期数)出现在表中！\r\n\r\n           请核对后重新输入^_^");

// The numeric reading of a typed cell: its leading decimal number, 0 when it
// has none (an empty cell reads as 0).
double LeadingNumber(const QString& text);
// The same, taken to a whole number with halves going to the even neighbour.
std::int32_t WholeNumber(const QString& text);

// One row of the history view. Cells 0..15 hold numbers (empty when never
// entered); 已完成 is kept apart. storedPeriod is the 总期数 under which the
// row is in the store, empty while the store has not accepted it.
struct HistoryRow {
    std::array<std::optional<std::int32_t>, ColDone> cell{};
    QString done;
    std::optional<std::int32_t> storedPeriod;

    std::int32_t read(int column) const { return cell[column].value_or(0); }
};

// Whether a typed value may enter a cell of the history view, and what the
// user is told when it may not.
struct CellVerdict {
    bool accepted = true;
    std::int32_t value = 0;     // the accepted value
    QString replacement;        // what the cell shows after a refusal (empty: the typed text stays)
    QString title;              // message, when there is one
    QString message;
};

// Checks a typed value for column 0..8: the game's fronts and backs within
// their ranges (双色球: reds 0..33, the blue 0..16; 0 stands for a number not
// yet entered), a number that the row (when given) does not hold in another
// cell of its kind, a 总期数 of 1..99999 that the history does not hold
// yet, a seven-digit 期数. Reads the store, never writes.
CellVerdict ValidateHistoryCell(const QSqlDatabase& db, int column, const QString& text,
                                const HistoryRow* row = nullptr, const Game& game = SsqGame());

// What became of an accepted value.
struct EditOutcome {
    bool stored = false;               // the row is in the store with the new value
    QString storeError;                // the store refused the row (the row keeps the value for correction)
    std::optional<int> currentDraw;    // the current draw number after the write
    QString distributionError;         // the row stands, but its row of 号码分布 was not written
};

// Puts an accepted value into the row and carries the rest of the entry:
// a new row is numbered on from the last stored one at or above
// currentDraw − 1; a row missing a number is marked "N"; a complete row gets
// its seven parameters measured against the draws before it and "Y". The row
// is written in one transaction, then its row of 号码分布 is rewritten (a
// failure there leaves the history row written). Never throws.
// Every row of 历史记录 in ascending 总期数, as the history view lists them.
// Throws SqlFailure.
std::vector<HistoryRow> LoadHistoryRows(const QSqlDatabase& db, const Game& game = SsqGame());

EditOutcome CommitHistoryEdit(store::Store& store, HistoryRow& row, int column, std::int32_t value, int currentDraw);

// The draw after the last complete one, empty when the history has none.
std::optional<int> CurrentDrawAfterWrite(const QSqlDatabase& db);

} // namespace cq::history
