#include "PictureButton.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace cq::ui {

PictureButton::PictureButton(int index, art::ButtonGlyph glyph, QWidget* parent)
    : QWidget(parent), index_(index), glyph_(glyph)
{
    setMouseTracking(true);
    setFixedSize(art::ButtonPictureSize(glyph));
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::setLook(art::ButtonLook look)
{
    if (look == look_)
        return;
    look_ = look;
    update();
}

QSize PictureButton::sizeHint() const
{
    return art::ButtonPictureSize(glyph_);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    art::PaintCommandButton(p, QRectF(rect()), glyph_, look_);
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
    Q_EMIT mouseReleased(index_, event->button(), rect().contains(event->position().toPoint()));
}

} // namespace cq::ui
