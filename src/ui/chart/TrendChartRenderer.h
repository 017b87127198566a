#pragma once
#include "ChartGeometry.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <array>
#include <vector>

class QPainter;

namespace cq::ui::chart {

// A drawn trend chart: the plotted points and everything shown over them, in
// canvas twips. The chart area keeps one and paints it on screen; the same
// data paints an image or a printed page.
struct TrendChart {
    int n = 0;
    int lo = 0, hi = 0, average = 0; // the captions' values
    QColor colour = QColor(255, 0, 0);
    int canvasWidth = ViewportWidth - 200;
    std::vector<Point> points; // points[1..n]
    Point lastPoint{40, CanvasHeight / 2};
    // Further series of the same draws on the same scale, drawn beneath the
    // first one (大乐透's second back number); the legend names every curve
    // while there are several.
    struct Curve {
        QString name;
        QColor colour;
        std::vector<Point> points; // points[1..n]
    };
    QString name; // the first curve's, for the legend
    std::vector<Curve> overlays;
    bool referenceVisible = false;

    struct Marker {
        QRect rect; // twips, on the canvas
        bool visible = false;
        bool marked = false;
        bool connected = false; // its connector line is shown
    };
    std::array<Marker, MarkerCount> markers{};
};

// A second curve over the red one: light blue, as the back balls, and as
// clear on the black ground.
inline const QColor OverlayColour(0, 176, 255);
// Where the legend stands, in twips from the captions' left edge, on the
// maximum caption's line.
inline constexpr int LegendOffset = 1200;

// The legend's entries, each curve's name and colour; empty for a chart of one curve.
struct LegendEntry {
    QString name;
    QColor colour;
};
std::vector<LegendEntry> LegendOf(const TrendChart& chart);

QString MaximumCaption(int value);
QString AverageCaption(int value);
QString MinimumCaption(int value);

inline const QColor MarkedColour(255, 0, 0);
inline const QColor UnmarkedColour(128, 0, 0);
inline const QColor CaptionColour(192, 192, 192);
inline const QColor ReferenceColour(192, 192, 0);

// Paints a trend chart onto any painter whose coordinates are canvas twips.
class TrendChartRenderer {
public:
    explicit TrendChartRenderer(const TrendChart& chart) : chart_(chart) {}

    // The curve between the canvas x positions from and to (the rest is not
    // painted; it lies outside what is exposed).
    void paintCurve(QPainter& p, double from, double to) const;
    // The legend with its left edge at x, when the chart has several curves.
    void paintLegend(QPainter& p, int x) const;
    void paintReferenceLine(QPainter& p) const;
    // A connector from the newest point to each connected, visible marker.
    void paintConnectors(QPainter& p) const;
    void paintMarkers(QPainter& p) const;
    // The three captions with their left edge at x.
    void paintCaptions(QPainter& p, int x) const;

    // The viewport as the user sees it with the canvas at canvasLeft: painted
    // in viewport twips, black ground included.
    void paintViewport(QPainter& p, int canvasLeft) const;

private:
    void paintPoints(QPainter& p, const std::vector<Point>& points, const QColor& colour, double from, double to) const;

    const TrendChart& chart_;
};

} // namespace cq::ui::chart
