#include "FrozenColumn.h"

#include "GridDelegates.h"
#include "GridHeader.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>

namespace cq::ui::grid {

FrozenColumn::FrozenColumn(QTableView* grid) : QTableView(grid), grid_(grid), delegate_(new BallDelegate(this))
{
    setObjectName(QStringLiteral("FrozenColumn"));
    // The grid keeps the keyboard: a click here only moves the shared current cell.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalHeader(new GridHeader(this));
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(NoEditTriggers);
    // A delegate of its own (the grid's may hold editors this view must not
    // be told about), painting as the grid's do.
    setItemDelegate(delegate_);
    hide();

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (logical == 0 && attached_)
            grid_->setColumnWidth(0, size);
    });
    // The rows in sight are the grid's; this view's own range may lag behind
    // the grid's after a reset, so it takes the grid's position again.
    connect(grid_->verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this] { followGridRows(); });
    connect(verticalScrollBar(), &QAbstractSlider::rangeChanged, this, [this] { followGridRows(); });
    grid_->viewport()->installEventFilter(this);
}

void FrozenColumn::attach()
{
    if (grid_->isColumnHidden(0) || !grid_->model()) {
        detach();
        return;
    }
    if (model() != grid_->model())
        setModel(grid_->model());
    if (selectionModel() != grid_->selectionModel())
        setSelectionModel(grid_->selectionModel());
    dropOwnSelectionModels();
    setSelectionMode(grid_->selectionMode());
    setSelectionBehavior(grid_->selectionBehavior());
    setVerticalScrollMode(grid_->verticalScrollMode());
    setWordWrap(grid_->wordWrap());
    setShowGrid(grid_->showGrid());
    verticalHeader()->setDefaultSectionSize(grid_->verticalHeader()->defaultSectionSize());
    showOnlyFirstColumn();
    followGridHeader();
    attached_ = true;
    placeOverGrid();
    raise(); // over the grid's cells and its header, which may be newer widgets
    show();
    followGridRows();
}

void FrozenColumn::detach()
{
    attached_ = false;
    hide();
    // The grid deletes its selection model when it changes models; this view
    // must not hold it by then.
    setModel(nullptr);
    dropOwnSelectionModels();
}

void FrozenColumn::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (attached_ && index.isValid())
        grid_->scrollTo(index, hint);
}

bool FrozenColumn::eventFilter(QObject* watched, QEvent* event)
{
    // The grid's cells change size with the grid and with its scroll bars coming and going.
    if (watched == grid_->viewport() && event->type() == QEvent::Resize && attached_)
        placeOverGrid();
    return QTableView::eventFilter(watched, event);
}

void FrozenColumn::wheelEvent(QWheelEvent* event)
{
    QCoreApplication::sendEvent(grid_->viewport(), event);
}

void FrozenColumn::showOnlyFirstColumn()
{
    const int columns = model() ? model()->columnCount() : 0;
    for (int c = 1; c < columns; ++c)
        setColumnHidden(c, true);
    setColumnHidden(0, false);
    setColumnWidth(0, grid_->columnWidth(0));
}

void FrozenColumn::followGridHeader()
{
    // Dragging the column wider works from either header; the grid's header
    // may have been replaced since the last time.
    QHeaderView* header = grid_->horizontalHeader();
    disconnect(header, &QHeaderView::sectionResized, this, nullptr);
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (logical == 0 && attached_) {
            setColumnWidth(0, size);
            placeOverGrid();
        }
    });
}

void FrozenColumn::placeOverGrid()
{
    const QHeaderView* header = grid_->horizontalHeader();
    horizontalHeader()->setFixedHeight(header->height());
    const QRect cells = grid_->viewport()->geometry();
    const int top = header->isVisible() ? header->y() : cells.top();
    setGeometry(cells.left(), top, grid_->columnWidth(0), cells.bottom() + 1 - top);
}

void FrozenColumn::followGridRows()
{
    if (attached_)
        verticalScrollBar()->setValue(grid_->verticalScrollBar()->value());
}

void FrozenColumn::dropOwnSelectionModels()
{
    // Setting a model makes a selection model for it; only the one in use stays.
    for (QItemSelectionModel* own : findChildren<QItemSelectionModel*>(Qt::FindDirectChildrenOnly)) {
        if (own != selectionModel())
            delete own;
    }
}

} // namespace cq::ui::grid
