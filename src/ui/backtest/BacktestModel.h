#pragma once
#include "core/Backtest.h"

#include <QAbstractTableModel>

#include <vector>

namespace cq::ui::backtest {

// The backtest's table: one row per replayed draw, oldest first, with the
// running balance after it.
class BacktestModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColPeriod, ColLabel, ColDraw, ColVerdict, ColRejectedBy, ColTickets, ColCost, ColWinnings,
                  ColBalance, ColRunningBalance, ColumnCount };

    // The draws written and the tests named as the game has them.
    explicit BacktestModel(const Game& game = SsqGame(), QObject* parent = nullptr)
        : QAbstractTableModel(parent), game_(game)
    {
    }

    void setDraws(std::vector<BacktestDraw> draws);
    // One more replayed draw at the end (while a run goes on).
    void appendDraw(const BacktestDraw& draw);
    const std::vector<BacktestDraw>& draws() const { return draws_; }
    const BacktestSummary& summary() const { return summary_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const Game& game_;
    std::vector<BacktestDraw> draws_;
    BacktestSummary summary_;
};

} // namespace cq::ui::backtest
