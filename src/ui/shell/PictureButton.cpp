/*
 * Paints a command picture inside a FocusMargin border and, while focused, a gold ring with a dark
 * edge in that border. It picks no look itself and only repaints when setLook changes it. Mouse
 * moves, entries, presses, releases and unmodified Space or Enter become signals carrying the
 * button's index, so the strip can choose looks and run commands.
 */
#include "PictureButton.h"

#include "ui/art/NightSky.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace cq::ui {

namespace {
// The focus mark: a gold ring in the margin, edged in the darkest sky so that
// it reads on the night frame and on the silver trim alike.
const QColor FocusEdge(4, 10, 26);
} // namespace

PictureButton::PictureButton(int index, art::ButtonGlyph glyph, QWidget* parent)
    : QWidget(parent), index_(index), glyph_(glyph)
{
    setMouseTracking(true);
    // sizeHint depends only on the glyph, so the fixed size is the picture plus the margin on each
    // side.
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::setLook(art::ButtonLook look)
{
    if (look == look_)
        return;
    look_ = look;
    update();
}

QSize PictureButton::pictureSize() const
{
    return art::ButtonPictureSize(glyph_);
}

QRect PictureButton::pictureRect() const
{
    return rect().adjusted(FocusMargin, FocusMargin, -FocusMargin, -FocusMargin);
}

QSize PictureButton::sizeHint() const
{
    return pictureSize() + QSize(2 * FocusMargin, 2 * FocusMargin);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    art::PaintCommandButton(p, QRectF(pictureRect()), glyph_, look_);
    if (!hasFocus())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    // The ring sits 2 pixels inside the edge and is fully rounded; the 4-pixel dark pen goes first
    // and the 2-pixel gold one over it, leaving one dark pixel on each side of the gold.
    const QRectF ring = QRectF(rect()).adjusted(2, 2, -2, -2);
    const double radius = qMin(ring.width(), ring.height()) / 2;
    QPainterPath path;
    path.addRoundedRect(ring, radius, radius);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(FocusEdge, 4));
    p.drawPath(path);
    p.setPen(QPen(art::sky::FocusGold, 2));
    p.drawPath(path);
}

void PictureButton::enterEvent(QEnterEvent* event)
{
    // Entering counts as a move, so a quick pass still lights the button.
    Q_EMIT mouseMoved(index_, QGuiApplication::mouseButtons());
    QWidget::enterEvent(event);
}

void PictureButton::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT mouseMoved(index_, event->buttons());
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    Q_EMIT mousePressed(index_, event->button());
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The release comes to the pressed button even when the pointer has left it, so inside is
    // worked out from the release position.
    Q_EMIT mouseReleased(index_, event->button(), rect().contains(event->position().toPoint()));
}

void PictureButton::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool presses = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    // The keypad modifier is ignored so keypad Enter presses too; any other modifier hands the key
    // to the base handling.
    if (!presses || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A held key presses once.
    if (!event->isAutoRepeat())
        Q_EMIT keyPressed(index_);
    event->accept();
}

void PictureButton::focusInEvent(QFocusEvent* event)
{
    // Whether the ring is painted depends on hasFocus(), so every focus change repaints.
    update();
    QWidget::focusInEvent(event);
}

void PictureButton::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

} // namespace cq::ui
