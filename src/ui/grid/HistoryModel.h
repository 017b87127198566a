#pragma once
#include "GridStyle.h"

#include "history/HistoryEntry.h"

#include <QAbstractTableModel>

#include <vector>

namespace cq::ui { class Session; }

namespace cq::ui::grid {

// The history view: every row of 历史记录 in period order, then an empty row
// into which a new draw is typed. Columns 总期数, 期数 and the game's numbers
// (红球A … 蓝球, 前区A … 后区B) take typed values;
// each accepted value is written at once with the row's numbering,
// completeness and parameters.
class HistoryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit HistoryModel(Session& session, QObject* parent = nullptr);

    // Reads the whole history. Throws store::SqlFailure.
    void reload();

    // The columns of the game's history: its numbers under the store's names.
    static const std::vector<ColumnStyle>& Columns(const Game& game);
    const std::vector<ColumnStyle>& columns() const { return Columns(game()); }
    const Game& game() const;

    // The verdict on a typed value, without changing anything.
    history::CellVerdict check(const QModelIndex& index, const QString& text) const;
    // Whether the row is the empty one at the end.
    bool isNewRow(int row) const { return row == static_cast<int>(rows_.size()); }
    const history::HistoryRow& row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    int storedRowCount() const { return static_cast<int>(rows_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

Q_SIGNALS:
    // The store accepted the row; the current draw number is now currentDraw
    // (unchanged when the history has no complete draw).
    void rowWritten(int period, int currentDraw);
    // The store refused the row; it stays in the view for correction.
    void rowRefused(const QString& error);

private:
    Session& session_;
    std::vector<history::HistoryRow> rows_;
};

} // namespace cq::ui::grid
