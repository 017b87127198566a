/*
 * Draws the icons of the preview's tool bar with QPainter instead of loading images.
 * PreviewIconFor asks picture for each kind at device ratios 1 and 2, once normal and once
 * disabled. picture scales a painter so that paint and its helpers always draw in 24-unit
 * coordinates, then turns the disabled copy grey pixel by pixel.
 */
#include "PreviewIcons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace cq::ui::print {

namespace {
// The logical edge of every icon; all drawing coordinates below assume a square from 0 to 24.
constexpr int side = 24;
const QColor ink(40, 52, 70);
const QColor paper(250, 250, 246);
const QColor accent(38, 110, 200);

void drawSheet(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(ink, 1.2));
    p.setBrush(paper);
    p.drawRect(r);
}

void drawMagnifier(QPainter& p, bool plus)
{
    // The handle is drawn before the lens, so the lens fill covers its inner end: 14.5,14.5 lies
    // about 6.4 from the centre 10,10, inside the radius of 7.
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
    p.setPen(QPen(ink, 1.6));
    p.setBrush(QColor(220, 236, 255));
    p.drawEllipse(QPointF(10, 10), 7, 7);
    p.setPen(QPen(accent, 2, Qt::SolidLine, Qt::RoundCap));
    // The horizontal bar alone makes the minus sign; plus adds a vertical bar through the same
    // centre 10,10.
    p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
    if (plus)
        p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
}

// A triangle pointing left or right, with a bar at its tip for first/last.
void drawStep(QPainter& p, bool right, bool bar)
{
    QPainterPath arrow;
    // Pointing right, the tip is at x 17 and the base at x 8; pointing left mirrors this to tip 7
    // and base 16. The bar then lies just past the tip, from x 18 or from x 4, 2.5 wide.
    const qreal tip = right ? 17 : 7, back = right ? 8 : 16;
    arrow.moveTo(tip, 12);
    arrow.lineTo(back, 5);
    arrow.lineTo(back, 19);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawPath(arrow);
    if (bar)
        p.fillRect(QRectF(right ? 18 : 4, 5, 2.5, 14), accent);
}

void paint(QPainter& p, PreviewIcon kind)
{
    switch (kind) {
    case PreviewIcon::Open: {
        p.setPen(QPen(ink, 1.2));
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(3, 7, 18, 13));
        p.setBrush(QColor(250, 222, 130));
        // The lid is drawn after the body, so it covers the body's lower part.
        QPolygonF lid({QPointF(5, 11), QPointF(23, 11), QPointF(20, 20), QPointF(3, 20)});
        p.drawPolygon(lid);
        break;
    }
    case PreviewIcon::SaveAs:
        p.setPen(QPen(ink, 1.2));
        p.setBrush(accent);
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
        p.setBrush(paper);
        p.drawRect(QRectF(7, 3.5, 10, 6));
        p.drawRect(QRectF(6, 13, 12, 7.5));
        break;
    case PreviewIcon::PageSetup:
        drawSheet(p, QRectF(5, 2.5, 14, 19));
        p.setPen(QPen(accent, 1.4));
        for (qreal y : {7.0, 10.5, 14.0})
            p.drawLine(QPointF(8, y), QPointF(16, y));
        p.drawRect(QRectF(8, 16.5, 4, 2.5));
        break;
    case PreviewIcon::Print:
        drawSheet(p, QRectF(7, 2.5, 10, 8));
        p.setBrush(QColor(200, 206, 216));
        p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 2, 2);
        drawSheet(p, QRectF(7, 14, 10, 7.5));
        p.setPen(QPen(QColor(60, 180, 90), 2));
        p.drawPoint(QPointF(18.5, 12));
        break;
    case PreviewIcon::ZoomIn: drawMagnifier(p, true); break;
    case PreviewIcon::ZoomOut: drawMagnifier(p, false); break;
    case PreviewIcon::WholePage:
        drawSheet(p, QRectF(5, 2.5, 14, 19));
        p.setPen(QPen(accent, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(7.5, 5, 9, 14));
        break;
    case PreviewIcon::FirstPage: drawStep(p, false, true); break;
    case PreviewIcon::PreviousPage: drawStep(p, false, false); break;
    case PreviewIcon::NextPage: drawStep(p, true, false); break;
    case PreviewIcon::LastPage: drawStep(p, true, true); break;
    case PreviewIcon::Stop: {
        QPolygonF octagon;
        for (int i = 0; i < 8; ++i) {
            // Angles start at 22.5° and step by 45°, which gives an octagon with flat top, bottom
            // and sides, its corners 9.5 from the centre 12,12.
            const qreal a = (22.5 + 45.0 * i) * 3.14159265358979 / 180.0;
            octagon << QPointF(12 + 9.5 * std::cos(a), 12 + 9.5 * std::sin(a));
        }
        p.setPen(QPen(QColor(120, 10, 10), 1));
        p.setBrush(QColor(210, 40, 40));
        p.drawPolygon(octagon);
        // A white bar across the middle of the octagon.
        p.fillRect(QRectF(7, 10.5, 10, 3), Qt::white);
        break;
    }
    }
}

QPixmap picture(PreviewIcon kind, qreal ratio, bool disabled)
{
    // At ratio 2 the image is 48×48 pixels; scale(ratio) lets paint still draw in 24-unit
    // coordinates.
    QImage image(qRound(side * ratio), qRound(side * ratio), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ratio, ratio);
        paint(p, kind);
    }
    if (disabled) {
        // Grey and faint, so that a coloured picture does not look pressable.
        for (int y = 0; y < image.height(); ++y) {
            // Format_ARGB32 stores one QRgb per pixel, so a scan line can be read as an array of
            // QRgb.
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Grey values stay within 96..223: a white pixel (grey 255) becomes 223 and a
                // black one 96. Alpha drops to two fifths, so 255 becomes 102 and a transparent
                // pixel stays transparent.
                const int grey = 96 + qGray(line[x]) / 2;
                line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
            }
        }
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // With its ratio set, the 48-pixel pixmap counts as 24 logical units, the same as the ratio-1
    // one, so QIcon can choose by screen density.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}
} // namespace

QIcon PreviewIconFor(PreviewIcon kind)
{
    QIcon icon;
    // Each ratio adds a normal and a disabled pixmap, four in all for each kind.
    for (qreal ratio : {1.0, 2.0}) {
        icon.addPixmap(picture(kind, ratio, false), QIcon::Normal);
        icon.addPixmap(picture(kind, ratio, true), QIcon::Disabled);
    }
    return icon;
}

} // namespace cq::ui::print
