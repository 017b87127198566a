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

} // namespace cq::ui
