/*
 * Holds the shared sky helpers: a star field that repeats exactly because it is driven by an
 * integer hash, the gold focus frame, the region to repaint when a scroll moves that frame, and a
 * two-tone bevel line. PaintStars and PaintSilverLine save and restore the painter, while
 * PaintFocusFrame leaves its pen and brush set.
 */
#include "NightSky.h"

#include <QPainter>
#include <QRadialGradient>

namespace cq::ui::art {

namespace {
// A small fixed integer hash, so the star field is the same on every run.
unsigned Mix(unsigned x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
double Unit(unsigned& state)
{
    // Each call advances state and keeps its low 24 bits, giving a value in [0, 1) whose largest
    // possible value, 0xffffff / 0x1000000, is just under 1.
    state = Mix(state + 0x9e3779b9U);
    return (state & 0xffffff) / double(0x1000000);
}
} // namespace

void PaintStars(QPainter& p, const QRectF& area, unsigned seed, double perThousandPixels)
{
    // For example, a 480 × 120 area at 1.2 per thousand pixels gives int(69.12) = 69 stars, and an
    // empty area gives none.
    const int count = int(area.width() * area.height() * perThousandPixels / 1000.0);
    unsigned state = seed * 2654435761U + 1;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // Each star makes three Unit calls (x, y, brightness), so changing their order or count
        // changes every later star.
        const QPointF c(area.left() + Unit(state) * area.width(), area.top() + Unit(state) * area.height());
        const double brightness = Unit(state);
        const double r = 0.35 + brightness * brightness * 1.1;
        QColor core = sky::Star;
        core.setAlphaF(0.35 + 0.65 * brightness);
        // r runs from 0.35 to 1.45, and only stars brighter than about 0.77 exceed 1 and get a
        // halo.
        if (r > 1.0) {
            QRadialGradient glow(c, r * 2.6);
            QColor halo = sky::Ice;
            halo.setAlphaF(0.28 * brightness);
            glow.setColorAt(0, halo);
            glow.setColorAt(1, Qt::transparent);
            p.setBrush(glow);
            p.drawEllipse(c, r * 2.6, r * 2.6);
        }
        p.setBrush(core);
        p.drawEllipse(c, r * 0.6, r * 0.6);
    }
    p.restore();
}

void PaintFocusFrame(QPainter& p, const QRectF& area)
{
    p.setPen(QPen(sky::FocusGold, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(area.adjusted(1, 1, -1, -1));
}

QRegion FocusFrameAfterScroll(const QRect& area, int dx, int dy)
{
    // The frame's pen covers the outer three pixels; one more for rounding.
    constexpr int band = 4;
    QRegion edges;
    // Strips are taken at the frame's proper place and at its scrolled place, then clipped to the
    // area. For a 20-wide area at x 0 with dx 5, the left strips cover x 0–3 and 5–8, while the
    // shifted right strip at 21–24 falls outside and is dropped.
    for (const QPoint shift : {QPoint(0, 0), QPoint(dx, dy)}) {
        const QRect a = area.translated(shift);
        edges += QRect(a.left(), a.top(), band, a.height());
        // A QRect's right() is left + width − 1, hence the +1: a 20-wide area at 0 gets its right
        // strip at 16–19.
        edges += QRect(a.right() - band + 1, a.top(), band, a.height());
        edges += QRect(a.left(), a.top(), a.width(), band);
        edges += QRect(a.left(), a.bottom() - band + 1, a.width(), band);
    }
    return edges & area;
}

void PaintSilverLine(QPainter& p, QPointF from, QPointF to)
{
    p.save();
    // Antialiasing is off so both lines stay one crisp pixel wide.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The dark line goes one pixel below a mostly horizontal line and one pixel to the right
    // otherwise, exact diagonals included.
    const bool horizontal = qAbs(to.y() - from.y()) < qAbs(to.x() - from.x());
    const QPointF shift = horizontal ? QPointF(0, 1) : QPointF(1, 0);
    QColor light = sky::Silver;
    light.setAlpha(200);
    p.setPen(QPen(light, 1));
    p.drawLine(from, to);
    p.setPen(QPen(QColor(0, 0, 0, 150), 1));
    p.drawLine(from + shift, to + shift);
    p.restore();
}

} // namespace cq::ui::art
