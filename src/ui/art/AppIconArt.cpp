/*
 * Paints the program's icon into a centred square of side s, with every measure scaled by s.
 * Layers go in order: a rounded sky tile, then stars and a horizon glow clipped to it, a silver
 * edge, a four-pointed sparkle, and two shaded spheres. AppIconPixmap renders one size onto a
 * transparent pixmap, and AppIcon gathers a fixed list of sizes.
 */
#include "AppIconArt.h"

#include "NightSky.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace cq::ui::art {

namespace {

void PaintSphere(QPainter& p, QPointF c, double r, const QColor& base)
{
    // The focal point sits up and to the left of the centre, so the lightened colour lands there
    // and the rim darkens.
    QRadialGradient g(c, r, c + QPointF(-r * 0.35, -r * 0.4));
    g.setColorAt(0, base.lighter(185));
    g.setColorAt(0.45, base);
    g.setColorAt(1, base.darker(260));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // The highlight sits at the same up-left offset and fades to transparent white.
    QRadialGradient shine(c + QPointF(-r * 0.3, -r * 0.45), r * 0.5);
    shine.setColorAt(0, QColor(255, 255, 255, 200));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawEllipse(c + QPointF(-r * 0.3, -r * 0.45), r * 0.5, r * 0.34);
}

} // namespace

void PaintAppIcon(QPainter& p, const QRectF& box)
{
    // The shorter side is used, so a 100x60 box gets a 60x60 square centred in it.
    const double s = qMin(box.width(), box.height());
    const QRectF r(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    // Tile: night sky with a silver edge.
    QPainterPath tile;
    const QRectF inner = r.adjusted(s * 0.04, s * 0.04, -s * 0.04, -s * 0.04);
    tile.addRoundedRect(inner, s * 0.22, s * 0.22);
    QLinearGradient skyFill(inner.topLeft(), inner.bottomLeft());
    skyFill.setColorAt(0, sky::Zenith);
    skyFill.setColorAt(0.6, sky::Night);
    skyFill.setColorAt(1, sky::Horizon);
    p.setBrush(skyFill);
    p.drawPath(tile);

    // The clip keeps stars and glow inside the rounded tile. It is lifted before the edge so the
    // pen is not cut.
    p.setClipPath(tile);
    // Stars appear only from 32 px up. The last argument shrinks with size: about 5.9 at s=32 and
    // about 2.06 at s=256.
    if (s >= 32)
        PaintStars(p, QRectF(inner.left(), inner.top(), inner.width(), inner.height() * 0.55), 7, 4000.0 / (s * s) + 2);
    // A clear arc of horizon behind the balls.
    QRadialGradient glow(QPointF(r.center().x(), r.bottom() + s * 0.25), s * 0.75);
    glow.setColorAt(0, QColor(150, 220, 255, 120));
    glow.setColorAt(0.7, QColor(150, 220, 255, 40));
    glow.setColorAt(1, Qt::transparent);
    p.setBrush(glow);
    p.drawRect(inner);
    p.setClipping(false);

    // The pen is at least 1 px wide, so small icons keep a visible edge.
    QPen edge(sky::Silver, qMax(1.0, s * 0.025));
    p.setPen(edge);
    p.setBrush(Qt::NoBrush);
    p.drawPath(tile);
    p.setPen(Qt::NoPen);

    // Bright star in the upper left.
    const QPointF star(r.left() + s * 0.27, r.top() + s * 0.27);
    QPainterPath sparkle;
    const double a = s * 0.1;
    const double b = s * 0.022;
    // Control points only b from the centre pinch each side inward, giving four points that reach
    // a.
    sparkle.moveTo(star + QPointF(0, -a));
    sparkle.quadTo(star + QPointF(b, -b), star + QPointF(a, 0));
    sparkle.quadTo(star + QPointF(b, b), star + QPointF(0, a));
    sparkle.quadTo(star + QPointF(-b, b), star + QPointF(-a, 0));
    sparkle.quadTo(star + QPointF(-b, -b), star + QPointF(0, -a));
    p.setBrush(sky::Star);
    p.drawPath(sparkle);

    // Blue is drawn first, so the larger red sphere covers it where the two overlap.
    PaintSphere(p, QPointF(r.left() + s * 0.64, r.top() + s * 0.36), s * 0.15, QColor(30, 96, 230));
    PaintSphere(p, QPointF(r.left() + s * 0.44, r.top() + s * 0.62), s * 0.23, QColor(220, 28, 40));
    p.restore();
}

QPixmap AppIconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    PaintAppIcon(p, QRectF(0, 0, size, size));
    return pixmap;
}

QIcon AppIcon()
{
    QIcon icon;
    // Each size in the list is painted on its own rather than scaled from one image.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(AppIconPixmap(size));
    return icon;
}

} // namespace cq::ui::art
