/*
 * Paints each piece of the window frame by mapping its column and row to one of five bands. Each
 * band is a fixed vertical colour profile with stars or silver lines. The outer rim is then added
 * on the edge columns and a groove on the divider. PaintSkinPiece clips to the piece and seeds the
 * stars from its column and row, so a piece always repaints identically. For the divider it can
 * also paint the right panel's body beside the groove, aligned to bodyRows, so the two columns
 * meet without a seam.
 */
#include "SkinArt.h"

#include "NightSky.h"

#include <QLinearGradient>
#include <QPainter>

namespace cq::ui::art {

namespace {

enum class Band { TopEdge, Stretch, Middle, Bottom, PanelBody };

Band BandOf(SkinColumn column, int row)
{
    // The right panel and right edge have three rows, and any row past 1 there is treated as the
    // bottom bar.
    if (column == SkinColumn::RightB || column == SkinColumn::RightC)
        return row == 0 ? Band::TopEdge : row == 1 ? Band::PanelBody : Band::Bottom;
    switch (row) {
    case 0:
        return Band::TopEdge;
    case 2:
        return Band::Middle;
    case 4:
        return Band::Bottom;
    // Rows 1 and 3, and any other row not listed, get the plain starry stretch.
    default:
        return Band::Stretch;
    }
}

// Every piece of a band paints the same vertical profile, so neighbours
// that share a top and a height join without a seam.
void PaintBand(QPainter& p, const QRectF& r, Band band, unsigned seed)
{
    switch (band) {
    case Band::TopEdge: {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, sky::Dusk);
        g.setColorAt(1, sky::Zenith);
        p.fillRect(r, g);
        PaintSilverLine(p, r.topLeft(), r.topRight());
        break;
    }
    case Band::Stretch:
        p.fillRect(r, sky::Zenith);
        PaintStars(p, r, seed, 1.2);
        break;
    case Band::PanelBody: {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, sky::Zenith);
        g.setColorAt(0.55, sky::Night);
        g.setColorAt(1, sky::Dusk);
        p.fillRect(r, g);
        PaintStars(p, r, seed, 1.6);
        break;
    }
    case Band::Middle: {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, sky::Zenith);
        // The narrow Horizon stripe lies between 34% and 40% of the height; in the 36-pixel middle
        // row that is about 12.2 to 14.4 pixels down. Stars fill only the top 30%.
        g.setColorAt(0.34, sky::Dusk);
        g.setColorAt(0.36, sky::Horizon);
        g.setColorAt(0.40, sky::Dusk);
        g.setColorAt(1, sky::Night);
        p.fillRect(r, g);
        PaintStars(p, QRectF(r.left(), r.top(), r.width(), r.height() * 0.3), seed, 1.5);
        break;
    }
    case Band::Bottom: {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, sky::Dusk);
        g.setColorAt(0.5, sky::Night);
        g.setColorAt(1, sky::Zenith);
        p.fillRect(r, g);
        PaintSilverLine(p, r.topLeft(), r.topRight());
        QColor sheen = sky::Horizon;
        sheen.setAlpha(90);
        // The sheen is a one-pixel line two pixels below the silver line at the top.
        p.fillRect(QRectF(r.left(), r.top() + 2, r.width(), 1), sheen);
        // Silver rim along the window's foot.
        p.fillRect(QRectF(r.left(), r.bottom() - 2, r.width(), 1), sky::SilverDark);
        p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), QColor(2, 6, 16));
        break;
    }
    }
}

// Silver rim on the window's outer side, with a faint inner shadow.
void PaintOuterRim(QPainter& p, const QRectF& r, bool leftSide)
{
    // x is the outermost pixel column on the chosen side, and inner is the column next to it,
    // toward the window.
    const double x = leftSide ? r.left() : r.right() - 1;
    const double inner = leftSide ? x + 1 : x - 1;
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, sky::Silver);
    g.setColorAt(1, sky::SilverDark);
    p.fillRect(QRectF(x, r.top(), 1, r.height()), g);
    p.fillRect(QRectF(inner, r.top(), 1, r.height()), QColor(2, 6, 16, 200));
}

// The x of the divider's groove: its three lines end there.
double GrooveX(const QRectF& r)
{
    return r.center().x();
}

// The divider between the chart area and the right-hand controls: a groove.
void PaintGroove(QPainter& p, const QRectF& r)
{
    const double x = GrooveX(r);
    // Three one-pixel lines: dark at x − 2, silver at x − 1 and dark at x. The body beside the
    // groove starts at x + 1.
    p.fillRect(QRectF(x - 2, r.top(), 1, r.height()), QColor(2, 6, 16, 190));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, sky::SilverDark);
    g.setColorAt(0.5, sky::Silver);
    g.setColorAt(1, sky::SilverDark);
    p.fillRect(QRectF(x - 1, r.top(), 1, r.height()), g);
    p.fillRect(QRectF(x, r.top(), 1, r.height()), QColor(2, 6, 16, 190));
}

} // namespace

int SkinRowCount(SkinColumn column)
{
    return column == SkinColumn::RightB || column == SkinColumn::RightC ? 3 : 5;
}

QSize SkinPieceSize(SkinColumn column, int row)
{
    // row indexes these arrays directly, so it must lie in 0..SkinRowCount(column) − 1.
    static constexpr int RowHeights[5] = {8, 120, 36, 160, 48};
    static constexpr int PanelHeights[3] = {8, 320, 48};
    switch (column) {
    case SkinColumn::Left:
        return {14, RowHeights[row]};
    case SkinColumn::Center:
        return {480, RowHeights[row]};
    case SkinColumn::RightA:
        return {10, RowHeights[row]};
    case SkinColumn::RightB:
        return {120, PanelHeights[row]};
    case SkinColumn::RightC:
        return {50, PanelHeights[row]};
    }
    return {};
}

void PaintSkinPiece(QPainter& p, const QRectF& box, SkinColumn column, int row, const QRectF& bodyRows)
{
    // An empty box, or a row outside the column's count, paints nothing.
    if (box.isEmpty() || row < 0 || row >= SkinRowCount(column))
        return;
    p.save();
    // Clipping keeps star halos, which reach 2.6 times a star's radius, inside this piece.
    p.setClipRect(box);
    // Each piece gets its own seed; for example Center (1) row 3 gives 14, so the two stretch rows
    // of a column show different stars.
    const unsigned seed = unsigned(int(column) * 10 + row + 1);
    PaintBand(p, box, BandOf(column, row), seed);
    // This applies only to the divider's stretch and middle rows, and only when bodyRows has
    // height. SkinPixmap passes none, so its divider pieces show their own band across the whole
    // width.
    if (column == SkinColumn::RightA && row != 0 && row != 4 && bodyRows.height() > 0) {
        // Right of the groove: the right panel's body, as it paints itself there.
        const double from = GrooveX(box) + 1;
        const QRectF beside(from, box.top(), box.right() - from, box.height());
        p.save();
        p.setClipRect(beside, Qt::IntersectClip);
        // The band is laid over the top and height of bodyRows, not those of the piece, so its
        // gradient lines up with the right panel's body. The clip then cuts it back to this piece.
        PaintBand(p, QRectF(beside.left(), bodyRows.top(), beside.width(), bodyRows.height()), Band::PanelBody, seed);
        p.restore();
    }
    switch (column) {
    case SkinColumn::Left:
        PaintOuterRim(p, box, true);
        break;
    case SkinColumn::RightC:
        PaintOuterRim(p, box, false);
        break;
    case SkinColumn::RightA:
        if (row != 0 && row != 4)
            PaintGroove(p, box);
        break;
    default:
        break;
    }
    p.restore();
}

QPixmap SkinPixmap(SkinColumn column, int row, QSize size)
{
    QPixmap pixmap(size);
    // Nothing outside the band fills is guaranteed to be painted, so the pixmap starts
    // transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    PaintSkinPiece(p, QRectF(QPointF(0, 0), size), column, row);
    return pixmap;
}

} // namespace cq::ui::art
