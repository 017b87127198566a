#pragma once
#include <QTableView>

namespace cq::ui::grid {

class FrozenColumn;

// The grid of the main window's lower half. Its first column can be frozen:
// it then stays at the left while the other columns scroll sideways, and a
// cell moved to is never left under it.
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

private:
    FrozenColumn* frozen_;
};

} // namespace cq::ui::grid
