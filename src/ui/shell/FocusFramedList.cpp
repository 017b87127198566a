/*
 * Draws the window's focus frame over the list's viewport while the list has the keyboard focus.
 */
#include "FocusFramedList.h"

#include "ui/art/NightSky.h"

#include <QPainter>

namespace cq::ui {

FocusFramedList::FocusFramedList(QWidget* parent) : QListWidget(parent)
{
}

void FocusFramedList::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter p(viewport());
    art::PaintFocusFrame(p, QRectF(viewport()->rect()));
}

// The frame depends on hasFocus(), so each focus change repaints the viewport after the base
// handling, adding or removing it.
void FocusFramedList::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    viewport()->update();
}

void FocusFramedList::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    viewport()->update();
}

void FocusFramedList::scrollContentsBy(int dx, int dy)
{
    // (dx, dy) count rows where the view scrolls by rows: the pixels moved
    // are what its offsets moved.
    const QPoint before(horizontalOffset(), verticalOffset());
    QListWidget::scrollContentsBy(dx, dy);
    const QPoint moved = before - QPoint(horizontalOffset(), verticalOffset());
    // Only the area art::FocusFrameAfterScroll derives from the pixels moved is repainted, not the
    // whole viewport.
    if (hasFocus())
        viewport()->update(art::FocusFrameAfterScroll(viewport()->rect(), moved.x(), moved.y()));
}

} // namespace cq::ui
