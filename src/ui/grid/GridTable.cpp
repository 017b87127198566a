#include "GridTable.h"

#include "FrozenColumn.h"

#include "ui/art/NightSky.h"
#include "ui/shell/PagingKeys.h"

#include <QEvent>
#include <QPainter>

#include <QPointer>
#include <QScrollBar>

namespace cq::ui::grid {

GridTable::GridTable(QWidget* parent) : QTableView(parent), frozen_(new FrozenColumn(this))
{
    setTabKeyNavigation(false);
    KeepPagingKeys(this);
}

void GridTable::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!hasFocus())
        return;
    // Along the edges of the cells' area, over the cells.
    QPainter p(viewport());
    art::PaintFocusFrame(p, QRectF(viewport()->rect()));
}

void GridTable::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    viewport()->update();
}

void GridTable::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void GridTable::scrollContentsBy(int dx, int dy)
{
    // (dx, dy) count rows where the view scrolls by rows: the pixels moved
    // are what its offsets moved.
    const QPoint before(horizontalOffset(), verticalOffset());
    QTableView::scrollContentsBy(dx, dy);
    const QPoint moved = before - QPoint(horizontalOffset(), verticalOffset());
    if (hasFocus())
        viewport()->update(art::FocusFrameAfterScroll(viewport()->rect(), moved.x(), moved.y()));
}

void GridTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab in a cell keeps what was typed and leaves the grid, as Tab does
    // outside a cell: the cell after it is reached with the arrows.
    const bool leaves = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, leaves ? QAbstractItemDelegate::SubmitModelCache : hint);
    if (leaves && hasFocus())
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

void GridTable::freezeFirstColumn(bool frozen)
{
    if (frozen)
        frozen_->attach();
    else
        frozen_->detach();
}

void GridTable::setModel(QAbstractItemModel* model)
{
    if (model != this->model())
        frozen_->detach();
    QTableView::setModel(model);
}

void GridTable::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!frozen_->attached() || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    QScrollBar* across = horizontalScrollBar();
    const int before = across->value();
    QTableView::scrollTo(index, hint);
    // The frozen column is always in sight: only the rows move for it.
    if (index.column() == 0) {
        across->setValue(before);
        return;
    }
    const int underFrozen = columnWidth(0) - visualRect(index).left();
    if (underFrozen > 0)
        across->setValue(across->value() - underFrozen);
}

} // namespace cq::ui::grid
