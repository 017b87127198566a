#pragma once
#include <QPixmap>
#include <QRectF>
#include <QSize>

class QPainter;

// The pieces of the main window's picture frame. Columns from left to right:
// left edge, wide centre, right divider, right panel, right edge. The first
// three have five rows (0 top edge, 1 upper stretch, 2 middle band under the
// number panel, 3 lower stretch, 4 bottom bar); the right panel and the right
// edge have three (0 top, 1 body, 2 bottom).
namespace cq::ui::art {

enum class SkinColumn { Left, Center, RightA, RightB, RightC };

int SkinRowCount(SkinColumn column);

// Natural size in pixels. Stretched pieces report the size they are drawn
// at when nothing else is asked for; every piece paints well at any size.
QSize SkinPieceSize(SkinColumn column, int row);

// bodyRows, for a piece of the right divider: where the right panel's body
// lies, in the piece's coordinates (only its top and height count). Right of
// its groove the divider then paints the body's own vertical profile, so that
// it joins the right panel without a seam; left of it, the band of its row.
void PaintSkinPiece(QPainter& p, const QRectF& box, SkinColumn column, int row, const QRectF& bodyRows = {});

QPixmap SkinPixmap(SkinColumn column, int row, QSize size);

} // namespace cq::ui::art
