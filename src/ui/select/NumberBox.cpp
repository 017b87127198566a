#include "NumberBox.h"

#include "NumberColours.h"

#include "ui/art/NightSky.h"

#include <QPainter>

namespace cq::ui::select {

namespace {
const QColor DarkPlate(8, 16, 40); // dark enough for the plain red to read at 4.5:1
const QColor PalePlate(214, 222, 236);
} // namespace

NumberBox::NumberBox(int index, QWidget* parent) : QCheckBox(parent), index_(index)
{
    setObjectName(isRed() ? QStringLiteral("CheckBaoHaoNumber%1").arg(index) : QStringLiteral("CheckBaoHaoBlue%1").arg(index));
    setText(QStringLiteral("%1").arg(number(), 2, 10, QLatin1Char('0')));
    // The plate is the button colour, the role a tick box fills its
    // background with. The window colour stays the panel's: the style draws
    // the tick box's frame from it, the same on every plate.
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setPixelSize(13);
    f.setBold(true);
    setFont(f);
    setColour(isRed() ? PlainRed : PlainBlue);
}

void NumberBox::setColour(const QColor& colour)
{
    colour_ = colour;
    const bool dark = colour == UnlikelyRed || colour == UnlikelyBlue;
    QPalette pal = palette();
    pal.setColor(QPalette::Button, dark ? PalePlate : DarkPlate);
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::ButtonText, colour);
    setPalette(pal);
}

} // namespace cq::ui::select

namespace cq::ui::select {

void NumberBox::paintEvent(QPaintEvent* event)
{
    QCheckBox::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter p(this);
    art::PaintFocusFrame(p, QRectF(rect()));
}

} // namespace cq::ui::select
