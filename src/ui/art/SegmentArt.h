#pragma once
#include <QPixmap>
#include <QRectF>
#include <QSize>

class QPainter;

// Seven-segment digit pictures for the LED display.
namespace cq::ui::art {

enum class DigitSize { Large, Small };

// Glyph 0..9 is that digit; UnlitDigit is a place with every segment dark.
inline constexpr int UnlitDigit = 10;

// Natural size of a digit picture in pixels: large 30 × 55, small 13 × 23.
QSize DigitPictureSize(DigitSize size);

// Paints a digit on black into the rectangle.
void PaintSegmentDigit(QPainter& p, const QRectF& box, int glyph);

QPixmap DigitPixmap(int glyph, DigitSize size);

} // namespace cq::ui::art
