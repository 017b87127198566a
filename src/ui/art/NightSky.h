#pragma once
#include <QColor>
#include <QRectF>
#include <QRegion>

class QPainter;

// The colours and small drawing helpers shared by every picture of the
// program: a deep-blue night sky with silver trim.
namespace cq::ui::art {

namespace sky {
inline const QColor Zenith(6, 14, 36);      // darkest sky, top of the frame
inline const QColor Night(12, 28, 66);      // body of the frame
inline const QColor Dusk(26, 54, 112);      // lighter panels
inline const QColor Horizon(58, 104, 176);  // glow near the horizon
inline const QColor Silver(206, 216, 232);  // trim
inline const QColor SilverDark(120, 134, 160);
inline const QColor Ice(150, 220, 255);     // lit glyphs and highlights
inline const QColor Star(236, 242, 255);
inline const QColor FocusGold(255, 196, 46); // the mark of the keyboard's focus
} // namespace sky

// Scatters small stars over a rectangle. The pattern depends only on the seed
// and the rectangle, so repaints and stretched pieces stay steady.
void PaintStars(QPainter& p, const QRectF& area, unsigned seed, double perThousandPixels);

// The keyboard's focus on a square control: a gold frame just inside the area.
void PaintFocusFrame(QPainter& p, const QRectF& area);
// A view scrolled by (dx, dy) moves the pixels it had painted, the focus
// frame's with them: the part of the area to paint again, where the frame's
// edges went and where they belong.
QRegion FocusFrameAfterScroll(const QRect& area, int dx, int dy);

// A silver bevel line: a light line with a dark one under it.
void PaintSilverLine(QPainter& p, QPointF from, QPointF to);

} // namespace cq::ui::art
