#pragma once
#include "core/FilterSettings.h"
#include "core/ZoneOrder.h"

#include <array>
#include <functional>
#include <vector>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>
#include <QString>
#include <QStringList>

namespace cq::store { class Store; }

namespace cq::history {

inline constexpr int CurrentRowId = 629144; // the "本期" row
inline constexpr int ZoneRowId = 629145;    // the "区间" row
inline const QString CurrentRowKey = QStringLiteral("本期");
inline const QString ZoneRowKey = QStringLiteral("区间");

// The one writer of a complete draw's row of 号码分布: 总期数, each drawn
// number in its column (reds 1..33, blue 1..16; a number out of range
// leaves its cell empty), ID the period and 已完成 'Y'. The caller holds the
// transaction. Throws SqlFailure.
class DrawRowWriter {
public:
    explicit DrawRowWriter(const QSqlDatabase& second, const Game& game = SsqGame());
    // numbers: the fronts, then the backs.
    void write(int period, const std::array<int, 7>& numbers);

private:
    const Game& game_;
    QSqlQuery insert_;
    QVariantList values_;
};

// Refills 号码分布 from the complete draws of the history, then adds the
// "本期" row (option marks) and the "区间" row (zone letters). One
// transaction: a failure leaves the previous table. Clears the mark that the
// table lags behind the history. A stop (looked at every draw) leaves the
// previous table too: false. Throws SqlFailure.
bool RebuildDistribution(store::Store& store, const NumberMarks& marks, const std::function<bool()>& stopped = {});
// After draws came in: the rebuild with the stored marks. A failure leaves the
// table as it was and marked as lagging behind (with the cause), so that the
// next open of the store rebuilds it; returns the sentence that tells the
// user so, or an empty text.
QString RebuildDistributionAfterImport(store::Store& store);
// The sentence that tells the user a rebuild failed with the store's message
// and will be done again at the next start or command.
QString DistributionRebuildFailure(const QString& storeMessage);
// The sentence of the last failed rebuild while the table still lags behind
// the history, or an empty text. Throws SqlFailure.
QString DistributionRebuildProblem(const QSqlDatabase& main);

// The caption of number position p in the distribution view: "01" … "33"
// for 双色球's reds and "01B" … "16B" for its blues (大乐透: "01" … "35",
// "01B" … "12B").
QString DistributionCaption(int position, const Game& game = SsqGame());
// The column list of the distribution view in the given order, under the
// captions above.
QString DistributionColumnList(const ColumnOrder& order, const Game& game = SsqGame());
// The view of the draws before the period, then the two special rows; the
// period is bound as the query's only value.
QString DistributionViewQuery(const ColumnOrder& order, const Game& game = SsqGame());
// One row: the zone letter of each displayed column.
QString ZoneLetterQuery(const ColumnOrder& order, const Game& game = SsqGame());

// One row of the distribution view: its key (总期数, or a special row's
// key) and the texts of the game's number cells in the order asked (empty
// for none; cells past the game's positions stay empty).
struct DistributionViewRow {
    QString key;
    std::array<QString, NumberCount> cells;
};
// The view of the draws before the period, then the two special rows.
// Throws SqlFailure.
std::vector<DistributionViewRow> LoadDistributionView(const QSqlDatabase& second, const ColumnOrder& order, int period,
                                                      const Game& game = SsqGame());

// What a special row's cells may hold: the option marks for "本期", the
// zone names for "区间". Throws SqlFailure.
QStringList SpecialRowChoices(const QSqlDatabase& main, const QString& rowKey);

// The number position (双色球 1..49, 大乐透 1..47) a column caption stands
// for, 0 if none.
int PositionOfCaption(const QString& caption, const Game& game = SsqGame());

// Applies a changed cell of a special row to the marks: the option mark for
// the "本期" row, the zone letter for the "区间" row (whose edit also
// recomputes the zones' enabled flags). Returns true when the zone list must
// be refilled. The cell itself is written by WriteSpecialCell.
bool ApplySpecialRowEdit(const QString& rowKey, const QString& caption, const QString& text,
                         NumberMarks& marks, ZoneSettings& zones, const Game& game = SsqGame());
// Writes one cell of a special row of 号码分布, found in the given schema of
// the connection (the distribution store's own connection: "main"; the main
// store's connection: the attached distribution store). Throws SqlFailure.
void WriteSpecialCell(const QSqlDatabase& db, const QString& rowKey, int position, const QString& text,
                      const QString& schema = QStringLiteral("main"), const Game& game = SsqGame());

} // namespace cq::history
