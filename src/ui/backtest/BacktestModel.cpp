/*
 * Presents replayed backtest draws as a flat Qt table of ten columns, one row per draw. setDraws
 * replaces every row and rebuilds the whole summary. appendDraw adds one row during a run and
 * extends only the running balance from its last entry. data reads the draw and the running
 * balance at the same row index, so draws_ and summary_.runningBalance must stay the same length.
 * Green marks kept draws and non-negative balances; red marks rejected draws and losses.
 */
#include "BacktestModel.h"

#include "log/WinningsText.h"

#include <QColor>

namespace cq::ui::backtest {

namespace {
// Gives the winnings in whole yuan. When floatingLeftOut is set, ＋浮动 is appended, so 500 becomes
// 500＋浮动.
QString moneyText(std::int64_t yuan, bool floatingLeftOut)
{
    return QString::number(yuan) + (floatingLeftOut ? QStringLiteral("＋浮动") : QString());
}
} // namespace

void BacktestModel::setDraws(std::vector<BacktestDraw> draws)
{
    // The reset brackets both the swap and the summary rebuild, so views never read a summary made
    // for other rows.
    beginResetModel();
    draws_ = std::move(draws);
    summary_ = SummariseBacktest(draws_);
    endResetModel();
}

void BacktestModel::appendDraw(const BacktestDraw& draw)
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    draws_.push_back(draw);
    // Each entry is the previous total plus this draw's balance. Entries -4 and 996 followed by a
    // draw with balance -10 give 986; an empty list starts from 0.
    const std::int64_t before = summary_.runningBalance.empty() ? 0 : summary_.runningBalance.back();
    summary_.runningBalance.push_back(before + draw.prizes.balance());
    endInsertRows();
}

int BacktestModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent has no children, which keeps the table flat.
    return parent.isValid() ? 0 : static_cast<int>(draws_.size());
}

int BacktestModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BacktestModel::data(const QModelIndex& index, int role) const
{
    // Rows past the end get an empty variant rather than an out-of-range read of draws_ or
    // runningBalance.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const std::size_t row = static_cast<std::size_t>(index.row());
    const BacktestDraw& d = draws_[row];
    const std::int64_t running = summary_.runningBalance[row];
    if (role == Qt::TextAlignmentRole)
        return index.column() == ColRejectedBy ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
    if (role == Qt::ForegroundRole) {
        switch (index.column()) {
        // rejectedBy of 0 means no test rejected the draw, so it shows as kept in green; any other
        // value shows as rejected in red.
        case ColVerdict: return d.rejectedBy == 0 ? QColor(0, 128, 0) : QColor(200, 0, 0);
        case ColBalance: return d.prizes.balance() >= 0 ? QColor(0, 128, 0) : QColor(200, 0, 0);
        case ColRunningBalance: return running >= 0 ? QColor(0, 128, 0) : QColor(200, 0, 0);
        default: return {};
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case ColPeriod: return d.period;
    case ColLabel: return d.label;
    case ColDraw: return log::TicketText(d.draw, game_.shape);
    case ColVerdict: return d.rejectedBy == 0 ? QStringLiteral("保留") : QStringLiteral("淘汰");
    // A kept draw leaves this cell empty instead of listing tests.
    case ColRejectedBy: return d.rejectedBy == 0 ? QString() : log::RejectingTestsText(d.rejectedBy, game_);
    case ColTickets: return QVariant::fromValue(d.tickets);
    case ColCost: return QVariant::fromValue(d.prizes.cost);
    case ColWinnings: return moneyText(d.prizes.winnings, d.prizes.floatingLeftOut);
    case ColBalance: return QVariant::fromValue(d.prizes.balance());
    case ColRunningBalance: return QVariant::fromValue(running);
    default: return {};
    }
}

QVariant BacktestModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList captions = {QStringLiteral("总期数"), QStringLiteral("期数"),   QStringLiteral("开奖号码"),
                                         QStringLiteral("结果"),   QStringLiteral("淘汰于"), QStringLiteral("注数"),
                                         QStringLiteral("投入"),   QStringLiteral("中奖"),   QStringLiteral("盈亏"),
                                         QStringLiteral("累计盈亏")};
    // The ten captions follow the Column enum order; sections outside 0..ColumnCount-1 and every
    // other role fall back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return captions[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace cq::ui::backtest
