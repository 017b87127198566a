/*
 * Turns the value into one glyph per place and paints the glyphs as seven-segment digits on black.
 * The widget's size is fixed once, from the digit size and the number of places. setValue rebuilds
 * the glyphs and repaints, and mouse moves are passed on as a signal.
 */
#include "LedNumberCTL.h"

#include "ui/Twips.h"

#include <QMouseEvent>
#include <QPainter>

#include <cstdlib>

namespace cq::ui {

namespace {

// Digit picture sizes in twips (large 450 × 825, small 195 × 345).
QSizeF DigitTwips(bool large)
{
    return large ? QSizeF(450, 825) : QSizeF(195, 345);
}

} // namespace

LedNumberCTL::LedNumberCTL(QWidget* parent) : LedNumberCTL(Design{}, 8, parent) {}

LedNumberCTL::LedNumberCTL(const Design& design, int value, QWidget* parent) : QWidget(parent), design_(design)
{
    design_.ledLen = qBound(1, design_.ledLen, 10);
    design_.showBit = qMax(0, design_.showBit);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QSizeF digit = DigitTwips(design_.largeDigits);
    const int len = design_.ledLen;
    const double heightTwips = digit.height() + 90;
    // Each place takes the digit width plus 10 twips of gap, with 10 more and 70 of border; three
    // small places give 195·3 + 40 + 70 = 695 twips wide, 345 + 90 = 435 high.
    const double widthTwips = digit.width() * len + (len * 10 + 10) + 70;
    setFixedSize(qRound(TwipsToPixelsF(widthTwips)), qRound(TwipsToPixelsF(heightTwips)));
    setValue(value);
    layOut();
}

void LedNumberCTL::setValue(int value)
{
    value_ = value;
    layOut();
    update();
}

void LedNumberCTL::layOut()
{
    // The sign is ignored; 64 bits so that the lowest value has a magnitude.
    QString text = QString::number(std::llabs(static_cast<long long>(value_)));
    // Value 7 with showBit 3 in five places becomes "007" here, then two unlit glyphs put in front
    // right-align it.
    if (text.size() < design_.showBit)
        text = QString(design_.showBit - text.size(), QLatin1Char('0')) + text;
    // Too many digits keep the lowest ones: 123456 in four places shows 3456.
    if (text.size() > design_.ledLen)
        text = text.right(design_.ledLen);
    glyphs_.clear();
    for (int i = 0; i < design_.ledLen - text.size(); ++i)
        glyphs_.append(art::UnlitDigit);
    for (QChar c : text)
        glyphs_.append(c.digitValue());
}

QRectF LedNumberCTL::placeRect(int place) const
{
    const QSizeF digit = DigitTwips(design_.largeDigits);
    // Place 0 starts at 20 twips; each further place adds the digit width plus 10, as the
    // constructor's width assumes.
    const double left = place * digit.width() + (place * 10 + 10) + 10;
    return TwipsRect(left, 10, digit.width(), digit.height());
}

void LedNumberCTL::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    for (int i = 0; i < glyphs_.size(); ++i)
        art::PaintSegmentDigit(p, placeRect(i), glyphs_[i]);
}

void LedNumberCTL::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT mouseMoved(event->buttons(), event->modifiers(), event->position().toPoint());
}

} // namespace cq::ui
