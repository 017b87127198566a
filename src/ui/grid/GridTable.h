#pragma once
#include <QTableView>

namespace cq::ui::grid {

class FrozenColumn;

// The grid of the main window's lower half. Its first column can be frozen:
// it then stays at the left while the other columns scroll sideways, and a
// cell moved to is never left under it. It is one stop of the keyboard path:
// the arrows move inside it, Tab and Shift+Tab go on to the next or previous
// control (out of a cell being typed in too, keeping what was typed), and
// PageUp and PageDown page through its rows.
class GridTable : public QTableView {
    Q_OBJECT
public:
    explicit GridTable(QWidget* parent = nullptr);

    // Freezes the first column of the current model (after its columns are
    // laid) or lets it scroll with the rest. A new model unfreezes it.
    void freezeFirstColumn(bool frozen);
    // The table that shows the frozen column; hidden while nothing is frozen.
    FrozenColumn* frozenColumn() const { return frozen_; }

    void setModel(QAbstractItemModel* model) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    // The focus shows as a gold frame round the cells.
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

protected Q_SLOTS:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    FrozenColumn* frozen_;
};

} // namespace cq::ui::grid
