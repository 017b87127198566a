/*
 * Small widgets for the chart viewport. A focus frame follows another widget's focus and its
 * parent's size through event filters, a label turns a left press and release inside it into a
 * click, and a strip reports the pointer on entry and on every move. Drawn arrow cursors mark the
 * scroll strips.
 */
#include "ChartParts.h"

#include "ui/art/NightSky.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace cq::ui::chart {

FocusMark::FocusMark(QWidget* watched, QWidget* parent) : QWidget(parent), watched_(watched)
{
    setObjectName(QStringLiteral("ChartFocusMark"));
    // Transparent to the mouse, so clicks and moves go to the canvas beneath the frame.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(parent->rect());
    // The filter sees only later changes, so the starting visibility is taken from the focus at
    // construction.
    setVisible(watched->hasFocus());
    watched->installEventFilter(this);
    parent->installEventFilter(this);
}

bool FocusMark::eventFilter(QObject* object, QEvent* event)
{
    if (object == watched_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        setVisible(event->type() == QEvent::FocusIn);
        // Raised on each focus change, so the frame stays above any siblings raised since.
        raise();
    } else if (object == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(object, event);
}

void FocusMark::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    art::PaintFocusFrame(p, QRectF(rect()));
}


ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press keeps the release coming to this label; only a left press arms the
    // click.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the label, or with another button, cancels the click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}

ScrollStrip::ScrollStrip(QWidget* parent) : QLabel(parent)
{
    // Tracking reports moves with no button held, so resting on the strip keeps emitting hovered.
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
    // The hot spot is the arrow's tip: x 2, or 22 after mirroring about x = 12.
    return QCursor(pm, right ? 22 : 2, 12);
}
} // namespace

QCursor LeftScrollCursor() { return ArrowCursor(false); }
QCursor RightScrollCursor() { return ArrowCursor(true); }

} // namespace cq::ui::chart
