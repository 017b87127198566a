/*
 * Paints the round and pill-shaped command buttons from vector shapes, so one routine serves any
 * box size. PaintCommandButton layers a hover glow, a silver ring, a night-sky face, a gloss and
 * then the glyph, choosing colours and offsets by the look. PaintGlyph draws the glyph scaled to
 * the face's shorter side. ButtonPixmap renders at the natural size from ButtonPictureSize onto a
 * transparent pixmap, and the painting is bracketed by save and restore, so the caller's painter
 * state is left as it was.
 */
#include "ButtonArt.h"

#include "NightSky.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace cq::ui::art {

namespace {

// Using half the shorter side as the corner radius turns a square into a circle and a wide box
// into a pill: the 81 × 31 ring of the Go button gets round ends of radius 15.5.
QPainterPath Outline(const QRectF& r)
{
    QPainterPath path;
    const double radius = qMin(r.width(), r.height()) / 2;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// Every size comes from s, the face's shorter side, so glyphs scale with the button. The brush is
// set to ink first so the arrow triangle is filled as well as stroked.
void PaintGlyph(QPainter& p, const QRectF& face, ButtonGlyph glyph, const QColor& ink)
{
    const double s = qMin(face.width(), face.height());
    const QPointF c = face.center();
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    switch (glyph) {
    case ButtonGlyph::Back:
    case ButtonGlyph::Forward: {
        // Back mirrors Forward through dir. On a 26-pixel button the face is about 18.9 wide and a
        // is 4.5, so the tip sits 4.75 past the centre and the base 3.4 behind it.
        const double dir = glyph == ButtonGlyph::Back ? -1 : 1;
        const double a = s * 0.24;
        const QPointF tip(c.x() + dir * a * 1.05, c.y());
        QPainterPath tri;
        tri.moveTo(tip);
        tri.lineTo(c.x() - dir * a * 0.75, c.y() - a);
        tri.lineTo(c.x() - dir * a * 0.75, c.y() + a);
        tri.closeSubpath();
        // The round-joined pen softens the triangle's corners.
        p.setPen(QPen(ink, s * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tri);
        break;
    }
    case ButtonGlyph::Go: {
        QFont font = p.font();
        font.setBold(true);
        font.setItalic(true);
        font.setPixelSize(int(s * 0.56));
        p.setFont(font);
        p.setPen(ink);
        // The word is right-aligned in the left 70% of the face and the chevrons start at 72%,
        // which leaves a small gap between them.
        const QRectF text(face.left(), face.top(), face.width() * 0.7, face.height());
        p.drawText(text, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Go "));
        // Two chevrons after the word.
        const double a = s * 0.16;
        const double x = face.left() + face.width() * 0.72;
        p.setPen(QPen(ink, s * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 2; ++i) {
            // Each chevron is an open stroked polyline 0.8 a wide, and the second is shifted 0.9
            // a, so it starts just past the first one's tip.
            const double x0 = x + i * a * 0.9;
            p.drawPolyline(QPolygonF({QPointF(x0, c.y() - a), QPointF(x0 + a * 0.8, c.y()), QPointF(x0, c.y() + a)}));
        }
        break;
    }
    case ButtonGlyph::ToTray: {
        const double a = s * 0.22;
        p.setPen(QPen(ink, s * 0.075, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // A downward arrow, made of a shaft and an open head, sits over a bar along the bottom.
        p.drawLine(QPointF(c.x(), c.y() - a * 1.15), QPointF(c.x(), c.y() + a * 0.35));
        p.drawPolyline(QPolygonF({QPointF(c.x() - a * 0.7, c.y() - a * 0.25), QPointF(c.x(), c.y() + a * 0.45),
                                  QPointF(c.x() + a * 0.7, c.y() - a * 0.25)}));
        p.drawLine(QPointF(c.x() - a, c.y() + a * 1.05), QPointF(c.x() + a, c.y() + a * 1.05));
        break;
    }
    case ButtonGlyph::Help: {
        QFont font = p.font();
        font.setBold(true);
        font.setPixelSize(int(s * 0.56));
        p.setFont(font);
        p.setPen(ink);
        // The face is nudged down by 1% of s before the question mark is centred in it.
        p.drawText(face.translated(0, s * 0.01), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case ButtonGlyph::Exit: {
        const double a = s * 0.22;
        p.setPen(QPen(ink, s * 0.075, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // The ring's centre is 0.15 a below c. The arc's angles are in sixteenths of a degree, and
        // it runs clockwise 290° from 55° to 125°, which leaves a gap centred on the top for the
        // vertical line to pass through.
        const QRectF ring(c.x() - a, c.y() - a * 0.85, 2 * a, 2 * a);
        p.drawArc(ring, 55 * 16, -290 * 16);
        p.drawLine(QPointF(c.x(), c.y() - a * 1.2), QPointF(c.x(), c.y() + a * 0.05));
        break;
    }
    }
}

} // namespace

QSize ButtonPictureSize(ButtonGlyph glyph)
{
    // ToTray, Help and Exit fall to the default 32 × 32.
    switch (glyph) {
    case ButtonGlyph::Back:
    case ButtonGlyph::Forward:
        return {26, 26};
    case ButtonGlyph::Go:
        return {84, 34};
    default:
        return {32, 32};
    }
}

void PaintCommandButton(QPainter& p, const QRectF& box, ButtonGlyph glyph, ButtonLook look)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Traced for a 26 × 26 box: the ring is 23 wide after the 1.5 inset, the rim is max(2, 23 ×
    // 0.09) = 2.07, and the face is about 18.9. The 2-pixel floor keeps the rim visible on small
    // boxes.
    const QRectF ring = box.adjusted(1.5, 1.5, -1.5, -1.5);
    const double s = qMin(ring.width(), ring.height());
    const double rim = qMax(2.0, s * 0.09);
    const QRectF face = ring.adjusted(rim, rim, -rim, -rim);

    // The glow is drawn before the ring, so the ring covers its inner half and only the outside
    // shows.
    if (look == ButtonLook::Hover) {
        // Outer glow hugging the silver ring.
        QColor glow = sky::Ice;
        glow.setAlpha(120);
        p.setPen(QPen(glow, 2.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(Outline(ring.adjusted(-0.4, -0.4, 0.4, 0.4)));
    }

    // Silver ring: light from above, or from below when pressed in.
    QLinearGradient metal(ring.topLeft(), ring.bottomLeft());
    const QColor high = look == ButtonLook::Hover ? QColor(248, 252, 255) : sky::Silver;
    // Pressed swaps the stops at 0 and 1, which moves the light to the bottom edge.
    metal.setColorAt(look == ButtonLook::Pressed ? 1 : 0, high);
    metal.setColorAt(0.5, sky::SilverDark);
    metal.setColorAt(look == ButtonLook::Pressed ? 0 : 1, QColor(70, 82, 108));
    p.setPen(QPen(QColor(4, 10, 26), 1));
    p.setBrush(metal);
    p.drawPath(Outline(ring));

    // Face: the night sky, brighter under the pointer, sunken when pressed.
    QRadialGradient faceFill(face.center() + QPointF(0, face.height() * 0.35), qMax(face.width(), face.height()) * 0.75);
    switch (look) {
    case ButtonLook::Normal:
        faceFill.setColorAt(0, sky::Dusk);
        faceFill.setColorAt(1, sky::Zenith);
        break;
    case ButtonLook::Hover:
        faceFill.setColorAt(0, sky::Horizon.lighter(115));
        faceFill.setColorAt(0.6, sky::Dusk);
        faceFill.setColorAt(1, sky::Night);
        break;
    case ButtonLook::Pressed:
        // Pressed moves the centre 40% above the middle and puts the focal point on it too, so the
        // gradient stays centred there.
        faceFill.setCenter(face.center() - QPointF(0, face.height() * 0.4));
        faceFill.setFocalPoint(faceFill.center());
        faceFill.setColorAt(0, sky::Zenith);
        faceFill.setColorAt(1, sky::Night);
        break;
    }
    p.setPen(QPen(QColor(0, 0, 0, 160), 1));
    p.setBrush(faceFill);
    p.drawPath(Outline(face));

    // Gloss over the upper half, except when pressed in.
    if (look != ButtonLook::Pressed) {
        QLinearGradient gloss(face.topLeft(), QPointF(face.left(), face.center().y()));
        gloss.setColorAt(0, QColor(255, 255, 255, look == ButtonLook::Hover ? 90 : 60));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(gloss);
        // The gloss covers the top half of the face, inset by 12% of the face height on each side
        // and one pixel from the top. For the Go face of about 75.4 × 25.4 that gives a 69.3 ×
        // 11.7 pill.
        const QRectF upper = face.adjusted(face.height() * 0.12, 1, -face.height() * 0.12, -face.height() * 0.5);
        p.drawPath(Outline(upper));
    }

    const QColor ink = look == ButtonLook::Normal  ? sky::Silver
                       : look == ButtonLook::Hover ? QColor(236, 250, 255)
                                                   : sky::Ice.darker(115);
    // Pressed shifts the glyph 0.6 right and 1 down so it looks pushed in.
    const QRectF glyphFace = look == ButtonLook::Pressed ? face.translated(0.6, 1.0) : face;
    if (look == ButtonLook::Hover) {
        QColor halo = sky::Ice;
        halo.setAlpha(90);
        // The translucent halo copy is painted first, 0.8 lower, so the main glyph lies over it.
        PaintGlyph(p, glyphFace.translated(0, 0.8), glyph, halo);
    }
    PaintGlyph(p, glyphFace, glyph, ink);
    p.restore();
}

QPixmap ButtonPixmap(ButtonGlyph glyph, ButtonLook look)
{
    const QSize s = ButtonPictureSize(glyph);
    QPixmap pixmap(s);
    // Corners outside the rounded outline are never painted, so the fill keeps them transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    PaintCommandButton(p, QRectF(QPointF(0, 0), s), glyph, look);
    return pixmap;
}

} // namespace cq::ui::art
