#include "ChartParts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace cq::ui::chart {

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}

ScrollStrip::ScrollStrip(QWidget* parent) : QLabel(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void ScrollStrip::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    Q_EMIT hovered();
}

void ScrollStrip::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    Q_EMIT hovered();
}

namespace {
// A white arrow with a black rim pointing left (or mirrored, right).
QCursor ArrowCursor(bool right)
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF arrow({{2, 12}, {12, 3}, {12, 8}, {22, 8}, {22, 16}, {12, 16}, {12, 21}});
    if (right) {
        for (QPointF& pt : arrow)
            pt.setX(24 - pt.x());
    }
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawPolygon(arrow);
    p.end();
    return QCursor(pm, right ? 22 : 2, 12);
}
} // namespace

QCursor LeftScrollCursor() { return ArrowCursor(false); }
QCursor RightScrollCursor() { return ArrowCursor(true); }

} // namespace cq::ui::chart
