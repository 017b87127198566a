/*
 * Draws seven-segment digits on black at any box size. Bar positions are derived from the box, and
 * each digit's bit mask picks which of the seven bars are lit. Lit bars get a white inner core
 * and, on wide boxes, a halo. The whole digit is sheared into a slant, and DigitPixmap renders one
 * digit at the natural size from DigitPictureSize.
 */
#include "SegmentArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>

namespace cq::ui::art {

namespace {

// Segments a..g (top, upper right, lower right, bottom, lower left, upper
// left, middle) lit by each digit.
constexpr std::array<unsigned char, 10> LitSegments = {
    0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
    0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111,
};

// A segment as a six-sided bar between two points.
QPolygonF Bar(QPointF a, QPointF b, double thickness)
{
    // The two end points become the bar's pointed tips, and the code expects a to lie left of or
    // above b. Horizontal bars taper up and down; vertical ones taper left and right.
    const double half = thickness / 2;
    const bool horizontal = qAbs(b.x() - a.x()) > qAbs(b.y() - a.y());
    if (horizontal) {
        return QPolygonF({QPointF(a.x(), a.y()), QPointF(a.x() + half, a.y() - half), QPointF(b.x() - half, b.y() - half),
                          QPointF(b.x(), b.y()), QPointF(b.x() - half, b.y() + half),
                          QPointF(a.x() + half, a.y() + half)});
    }
    return QPolygonF({QPointF(a.x(), a.y()), QPointF(a.x() + half, a.y() + half), QPointF(b.x() + half, b.y() - half),
                      QPointF(b.x(), b.y()), QPointF(b.x() - half, b.y() - half), QPointF(a.x() - half, a.y() + half)});
}

} // namespace

QSize DigitPictureSize(DigitSize size)
{
    // 450 × 825 and 195 × 345 twips.
    return size == DigitSize::Large ? QSize(30, 55) : QSize(13, 23);
}

void PaintSegmentDigit(QPainter& p, const QRectF& box, int glyph)
{
    p.save();
    p.fillRect(box, Qt::black);
    p.setRenderHint(QPainter::Antialiasing);

    // On the large 30 × 55 picture: t = 5.1 and gap ≈ 0.92, and the bars run between x 6 and 25.8
    // and between y 6.95 and 48.05, with the middle at 27.5. On the small 13 × 23 picture the
    // floor sets gap to 0.5.
    const double w = box.width();
    const double h = box.height();
    const double t = qMax(1.6, w * 0.17);  // segment thickness
    const double gap = qMax(0.5, t * 0.18); // dark seam between segments
    const double left = box.left() + w * 0.2;
    const double right = box.right() - w * 0.14;
    const double top = box.top() + h * 0.08 + t / 2;
    const double bottom = box.bottom() - h * 0.08 - t / 2;
    const double middle = (top + bottom) / 2;

    // The order is a..g, matching the bit positions in LitSegments, so bit i of the mask lights
    // segments[i].
    const std::array<QPolygonF, 7> segments = {
        Bar({left + gap, top}, {right - gap, top}, t),
        Bar({right, top + gap}, {right, middle - gap}, t),
        Bar({right, middle + gap}, {right, bottom - gap}, t),
        Bar({left + gap, bottom}, {right - gap, bottom}, t),
        Bar({left, middle + gap}, {left, bottom - gap}, t),
        Bar({left, top + gap}, {left, middle - gap}, t),
        Bar({left + gap, middle}, {right - gap, middle}, t),
    };

    // A slight forward lean, as on real displays.
    QTransform lean;
    // Shearing about the box's middle row leaves that row in place. With -0.07, points above it
    // move right and points below move left, so on the large picture the top bar shifts about 1.4
    // pixels right.
    lean.translate(0, box.center().y());
    lean.shear(-0.07, 0);
    lean.translate(0, -box.center().y());
    p.setTransform(lean, true);

    // Any glyph outside 0..9, such as UnlitDigit, gets mask 0, and every bar is painted unlit.
    const unsigned char lit = glyph >= 0 && glyph <= 9 ? LitSegments[size_t(glyph)] : 0;
    const QColor off(18, 34, 52);
    const QColor on(130, 232, 255);
    QColor glow = on;
    glow.setAlpha(70);
    for (size_t i = 0; i < segments.size(); ++i) {
        const bool isLit = (lit >> i) & 1;
        // Only boxes at least 20 wide get the halo: the 30-wide large picture does, and the
        // 13-wide small one does not.
        if (isLit && w >= 20) {
            // Soft halo around lit segments on the large pictures.
            p.setPen(QPen(glow, t * 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(segments[i]);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(isLit ? on : off);
        p.drawPolygon(segments[i]);
        if (isLit) {
            // A white core makes the segment look lit from inside.
            p.setBrush(QColor(230, 250, 255, 150));
            // The core is the bar scaled about its own centre, to 40% of its thickness and 84% of
            // its length.
            QTransform core;
            const QPointF c = segments[i].boundingRect().center();
            core.translate(c.x(), c.y());
            const bool upright = segments[i].boundingRect().height() > segments[i].boundingRect().width();
            core.scale(upright ? 0.4 : 0.84, upright ? 0.84 : 0.4);
            core.translate(-c.x(), -c.y());
            p.drawPolygon(core.map(segments[i]));
        }
    }
    p.restore();
}

QPixmap DigitPixmap(int glyph, DigitSize size)
{
    const QSize s = DigitPictureSize(size);
    QPixmap pixmap(s);
    // No transparent fill is needed because the black fillRect covers the whole pixmap.
    QPainter p(&pixmap);
    PaintSegmentDigit(p, QRectF(QPointF(0, 0), s), glyph);
    return pixmap;
}

} // namespace cq::ui::art
