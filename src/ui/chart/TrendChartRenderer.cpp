/*
 * Paints a TrendChart in twips: the curves as segments, circles and dots, the dotted reference
 * line at the newest point's height, the connectors, the markers, the captions and the legend. The
 * canvas widget paints only the curve, reference line and connectors of its exposed part.
 * paintViewport paints everything in viewport coordinates for an image or a page. Painter changes
 * are kept between save and restore, so each call starts from the caller's state and later calls
 * simply paint over earlier ones.
 */
#include "TrendChartRenderer.h"

#include <QFont>
#include <QPainter>
#include <QPen>

namespace cq::ui::chart {

namespace {
// Pen widths are given in pixels and painted in twips.
constexpr double LinePen = 2 * TwipsPerPixel;
// Pens of 2 and 4 pixels are 30 and 60 twips, and the 45-twip circle radius is 3 pixels.
constexpr double DotPen = 4 * TwipsPerPixel;
constexpr double CircleRadius = 45;
constexpr int CaptionPixels = 10; // 7.5 pt at 96 dpi
} // namespace

QString MaximumCaption(int value) { return QStringLiteral("最大值：") + QString::number(value); }
QString AverageCaption(int value) { return QStringLiteral("平均值：") + QString::number(value); }
QString MinimumCaption(int value) { return QStringLiteral("最小值：") + QString::number(value); }

std::vector<LegendEntry> LegendOf(const TrendChart& chart)
{
    std::vector<LegendEntry> entries;
    // A chart with a single curve gives no entries, so no legend is painted.
    if (chart.overlays.empty())
        return entries;
    entries.push_back({chart.name, chart.colour});
    for (const TrendChart::Curve& c : chart.overlays)
        entries.push_back({c.name, c.colour});
    return entries;
}

void TrendChartRenderer::paintCurve(QPainter& p, double from, double to) const
{
    if (chart_.n <= 0)
        return;
    // The first curve on top: the end pointer and the connectors start at its newest point.
    for (const TrendChart::Curve& c : chart_.overlays)
        paintPoints(p, c.points, c.colour, from, to);
    paintPoints(p, chart_.points, chart_.colour, from, to);
}

void TrendChartRenderer::paintPoints(QPainter& p, const std::vector<Point>& pts, const QColor& colour, double from,
                                     double to) const
{
    // The vector must hold indices 0 to n; a shorter one is skipped whole.
    if (static_cast<int>(pts.size()) <= chart_.n)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPen line(colour, LinePen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen dot(colour, DotPen, Qt::SolidLine, Qt::RoundCap);
    p.setBrush(Qt::NoBrush);
    // Two draw widths of slack, so segments that cross an edge of the exposed range are still
    // painted.
    const double margin = 2 * PointsPerDraw;
    for (int i = 1; i <= chart_.n; ++i) {
        const Point& pt = pts[i];
        if (pt.x < from - margin)
            continue;
        const int previous = i > 1 ? i - 1 : i;
        // Each segment starts at the previous point, so painting stops once that point lies past
        // the range. For example, from 1000 and to 2000 skip points left of 744 and stop at the
        // first point whose predecessor lies beyond 2256.
        if (pts[previous].x > to + margin)
            break;
        // The first point gets only its dot, with no segment or circle.
        if (i > 1) {
            p.setPen(line);
            p.drawLine(QPointF(pts[i - 1].x, pts[i - 1].y), QPointF(pt.x, pt.y));
            p.drawEllipse(QPointF(pt.x, pt.y), CircleRadius, CircleRadius);
        }
        p.setPen(dot);
        p.drawPoint(QPointF(pt.x, pt.y));
    }
    p.restore();
}

void TrendChartRenderer::paintReferenceLine(QPainter& p) const
{
    if (!chart_.referenceVisible)
        return;
    p.save();
    QPen pen(ReferenceColour, TwipsPerPixel, Qt::DotLine);
    p.setPen(pen);
    p.drawLine(QPointF(0, chart_.lastPoint.y), QPointF(chart_.canvasWidth, chart_.lastPoint.y));
    p.restore();
}

void TrendChartRenderer::paintConnectors(QPainter& p) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(MarkedColour, TwipsPerPixel));
    for (const TrendChart::Marker& m : chart_.markers) {
        if (!m.connected || !m.visible)
            continue;
        // Each connector runs from the newest point to the middle of the marker's left side.
        p.drawLine(QPointF(chart_.lastPoint.x, chart_.lastPoint.y),
                   QPointF(m.rect.left(), m.rect.top() + m.rect.height() / 2.0));
    }
    p.restore();
}

void TrendChartRenderer::paintMarkers(QPainter& p) const
{
    p.save();
    for (const TrendChart::Marker& m : chart_.markers) {
        if (!m.visible)
            continue;
        p.setPen(QPen(QColor(160, 160, 160), TwipsPerPixel));
        p.setBrush(m.marked ? MarkedColour : UnmarkedColour);
        // Inset by half the pen width, so the grey outline stays inside the marker's rectangle.
        p.drawRect(QRectF(m.rect).adjusted(TwipsPerPixel / 2.0, TwipsPerPixel / 2.0, -TwipsPerPixel / 2.0,
                                           -TwipsPerPixel / 2.0));
    }
    p.restore();
}

void TrendChartRenderer::paintCaptions(QPainter& p, int x) const
{
    p.save();
    QFont font = p.font();
    font.setPixelSize(CaptionPixels * TwipsPerPixel);
    p.setFont(font);
    p.setPen(CaptionColour);
    const QString texts[3] = {MaximumCaption(chart_.hi), AverageCaption(chart_.average), MinimumCaption(chart_.lo)};
    for (int k = 0; k < 3; ++k) {
        const QRectF box(x, CaptionTops[k], 2400, 15 * TwipsPerPixel);
        // The caption stands on a patch of the chart's black, so that the curve never runs through its letters.
        const QRectF used = p.boundingRect(box, Qt::AlignLeft | Qt::AlignTop, texts[k]);
        // The black patch reaches 2 pixels past the text on each side.
        p.fillRect(used.adjusted(-2 * TwipsPerPixel, 0, 2 * TwipsPerPixel, 0), Qt::black);
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop, texts[k]);
    }
    p.restore();
}

void TrendChartRenderer::paintLegend(QPainter& p, int x) const
{
    const std::vector<LegendEntry> entries = LegendOf(chart_);
    if (entries.empty())
        return;
    p.save();
    QFont font = p.font();
    font.setPixelSize(CaptionPixels * TwipsPerPixel);
    p.setFont(font);
    double left = x;
    for (const LegendEntry& e : entries) {
        const QString text = QStringLiteral("━ ") + e.name;
        const QRectF box(left, CaptionTops[0], 2400, 15 * TwipsPerPixel);
        const QRectF used = p.boundingRect(box, Qt::AlignLeft | Qt::AlignTop, text);
        p.fillRect(used.adjusted(-2 * TwipsPerPixel, 0, 2 * TwipsPerPixel, 0), Qt::black);
        p.setPen(e.colour);
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
        // Each entry starts 8 pixels after the previous entry's text ends.
        left = used.right() + 8 * TwipsPerPixel;
    }
    p.restore();
}

void TrendChartRenderer::paintViewport(QPainter& p, int canvasLeft) const
{
    p.save();
    // The whole viewport is filled black first, so any area the canvas does not reach stays black.
    p.fillRect(QRectF(0, 0, ViewportWidth, ViewportHeight), Qt::black);
    p.setClipRect(QRectF(0, 0, ViewportWidth, ViewportHeight));
    p.translate(canvasLeft, CanvasTop);
    // Clipping is first to the viewport, then, in canvas coordinates, to the canvas itself.
    p.setClipRect(QRectF(0, 0, chart_.canvasWidth, CanvasHeight), Qt::IntersectClip);
    // The viewport's x range 0 to 7575 expressed in canvas x; for example, canvasLeft -5225
    // exposes 5225 to 12800.
    paintCurve(p, -canvasLeft, -canvasLeft + ViewportWidth);
    paintReferenceLine(p);
    paintConnectors(p);
    paintMarkers(p);
    // Subtracting canvasLeft undoes the translation, so the captions stand 60 twips from the
    // viewport's left edge however far the canvas is scrolled, and the legend stands 1200 twips
    // further right.
    paintCaptions(p, 60 - canvasLeft);
    paintLegend(p, 60 + LegendOffset - canvasLeft);
    p.restore();
}

} // namespace cq::ui::chart
