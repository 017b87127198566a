/*
 * Presents the stored history as a table model with one empty row at the end for typing a new
 * draw. reload reads every row from the session's store and resets the model. A typed value first
 * passes check, which asks ValidateHistoryCell; setData then commits it with CommitHistoryEdit and
 * reports the store's answer by rowWritten or rowRefused. The column styles are built once per
 * game and are shared by data, headerData and flags.
 */
#include "HistoryModel.h"

#include "store/Schema.h"
#include "store/Sql.h"
#include "store/Store.h"
#include "ui/Session.h"

#include <QApplication>
#include <QPalette>

namespace cq::ui::grid {

using history::HistoryRow;

namespace {
std::vector<ColumnStyle> makeColumns(const Game& game)
{
    const QColor red(255, 0, 0), darkBlue(0, 0, 192), white(255, 255, 255), lightYellow(255, 255, 192);
    std::vector<ColumnStyle> c(history::HistoryColumnCount);
    // The captions are the store's own column names (红球A … 蓝球, 前区A … 后区B).
    const QStringList names = store::HistoryColumns(game);
    for (int i = 0; i < history::HistoryColumnCount; ++i) {
        c[i].caption = names[i];
        // Columns before ColDone get 12-point text; ColDone keeps 0.
        c[i].fontPoint = i < history::ColDone ? 12 : 0;
        c[i].width = Twips(765);
    }
    c[history::ColPeriod].width = Twips(735);
    c[history::ColPeriod].fore = QColor(0, 64, 64);
    c[history::ColLabel].width = Twips(1140);
    c[history::ColPeriod].sample = QStringLiteral("0000");
    c[history::ColLabel].sample = QStringLiteral("2008001");
    // Number columns before firstBack are front numbers (red) and the rest are back numbers (dark
    // blue), so the split moves with the game's frontCount.
    const int firstBack = history::ColRedA + game.shape.frontCount;
    for (int i = history::ColRedA; i <= history::ColBlue; ++i) {
        c[i].fore = i < firstBack ? red : darkBlue;
        c[i].back = white;
    }
    // The parameters are kept, not shown: they are what the charts read.
    for (int i = history::ColMaHe; i < history::ColDone; ++i) {
        c[i].back = lightYellow;
        // The palette is read only when Columns first builds the game's list, so a later palette
        // change does not reach these columns.
        c[i].fore = QApplication::palette().color(QPalette::ButtonText);
        c[i].locked = true;
        c[i].hidden = true;
    }
    c[history::ColDone].hidden = true;
    c[history::ColDone].locked = true;
    return c;
}
} // namespace

HistoryModel::HistoryModel(Session& session, QObject* parent) : QAbstractTableModel(parent), session_(session) {}

const std::vector<ColumnStyle>& HistoryModel::Columns(const Game& game)
{
    // Each game's list is built on first use and then kept; any game id other than Dlt gets the
    // ssq list.
    static const std::vector<ColumnStyle> ssq = makeColumns(SsqGame());
    static const std::vector<ColumnStyle> dlt = makeColumns(DltGame());
    return game.id == GameId::Dlt ? dlt : ssq;
}

const Game& HistoryModel::game() const
{
    return session_.store().game();
}

void HistoryModel::reload()
{
    std::vector<HistoryRow> rows = history::LoadHistoryRows(session_.store().main(), game());
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

history::CellVerdict HistoryModel::check(const QModelIndex& index, const QString& text) const
{
    if (!index.isValid() || index.column() > history::LastTypedColumn)
        return {false, 0, {}, {}, {}};
    // An emptied cell stands for 0.
    const QString typed = text.trimmed().isEmpty() ? QStringLiteral("0") : text;
    const int r = index.row();
    // The empty row is checked with no stored row (nullptr); any other row is checked against its
    // stored values.
    const HistoryRow* row = isNewRow(r) ? nullptr : &rows_[static_cast<std::size_t>(r)];
    return history::ValidateHistoryCell(session_.store().main(), index.column(), typed, row, game());
}

int HistoryModel::rowCount(const QModelIndex& parent) const
{
    // The count is one more than the stored rows, because the last row is the empty one a new draw
    // is typed into.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size()) + 1;
}

int HistoryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : history::HistoryColumnCount;
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    const ColumnStyle& style = columns()[static_cast<std::size_t>(column)];
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != BallRole)
        return ColumnStyleData(style, role);
    if (isNewRow(index.row()))
        return {};
    const HistoryRow& r = rows_[static_cast<std::size_t>(index.row())];
    // ColDone has no cell of its own: it shows the row's done value and never gives a ball.
    if (column == history::ColDone)
        return role == BallRole ? QVariant() : QVariant(r.done);
    const auto& cell = r.cell[static_cast<std::size_t>(column)];
    if (role == BallRole) {
        if (!cell)
            return {};
        const GameShape& shape = game().shape;
        const int firstBack = history::ColRedA + shape.frontCount;
        // BallRole gives a ball only for a value inside the range of its own side. A front value
        // is returned as it is; a back value becomes BlueBallBase plus the value, so a back 7
        // gives BlueBallBase + 7. An empty cell or an out-of-range value gives no ball.
        if (column >= history::ColRedA && column < firstBack && *cell >= 1 && *cell <= shape.frontMax)
            return *cell;
        if (column >= firstBack && column <= history::ColBlue && *cell >= 1 && *cell <= shape.backMax)
            return BlueBallBase + *cell;
        return {};
    }
    return cell ? QString::number(*cell) : QString();
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < history::HistoryColumnCount)
        return columns()[static_cast<std::size_t>(section)].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags HistoryModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A cell is editable only if its column is unlocked and at or before LastTypedColumn. This is
    // the same bound that check and setData enforce.
    if (index.isValid() && !columns()[static_cast<std::size_t>(index.column())].locked &&
        index.column() <= history::LastTypedColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

bool HistoryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() > history::LastTypedColumn)
        return false;
    const history::CellVerdict verdict = check(index, value.toString());
    // A refused value leaves the model untouched, and setData returns false.
    if (!verdict.accepted)
        return false;
    const int r = index.row();
    if (isNewRow(r)) {
        // The typed-into empty row becomes a row of the history; a new empty one follows it.
        beginInsertRows({}, r + 1, r + 1);
        rows_.emplace_back();
        endInsertRows();
    }
    HistoryRow& row = rows_[static_cast<std::size_t>(r)];
    const history::EditOutcome outcome =
        history::CommitHistoryEdit(session_.store(), row, index.column(), verdict.value, session_.currentPeriod());
    // The whole row is reported as changed, because the commit can also rewrite the row's
    // numbering, completeness and parameters.
    Q_EMIT dataChanged(this->index(r, 0), this->index(r, history::HistoryColumnCount - 1));
    if (!outcome.stored) {
        Q_EMIT rowRefused(outcome.storeError);
        // A row the store refused still counts as edited: it stays in rows_ with the new value, so
        // it can be corrected.
        return true;
    }
    // When the commit gives no currentDraw, the session's current period is passed on unchanged.
    Q_EMIT rowWritten(row.read(history::ColPeriod), outcome.currentDraw.value_or(session_.currentPeriod()));
    return true;
}

} // namespace cq::ui::grid
