#pragma once
#include <QTableView>

namespace cq::ui::grid {

class BallDelegate;

// The first column of a grid held in place while the other columns scroll
// sideways: a second table over the grid's left edge showing only that
// column of the same model, with the same current cell and selection, the
// same rows in sight and the same look. It never scrolls by itself; it
// follows the grid.
class FrozenColumn : public QTableView {
    Q_OBJECT
public:
    explicit FrozenColumn(QTableView* grid);

    // Shows the grid's model and selection from now on; call it once the
    // grid's columns are laid. detach() hides the column and lets go of
    // both; it must come before the grid changes its model.
    void attach();
    void detach();
    bool attached() const { return attached_; }

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void showOnlyFirstColumn();
    void followGridHeader();
    void placeOverGrid();
    void followGridRows();
    void dropOwnSelectionModels();

    QTableView* grid_;
    BallDelegate* delegate_;
    bool attached_ = false;
};

} // namespace cq::ui::grid
