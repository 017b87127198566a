/*
 * Pure twip arithmetic for the chart area: canvas width and placement from the draw count, the
 * plotted points of a series, the marker spacing and one scroll-timer step. No widgets are
 * touched, so each result follows from the arguments and the header's constants alone.
 */
#include "ChartGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace cq::ui::chart {

namespace {
int RoundEven(double x)
{
    return static_cast<int>(std::nearbyint(x)); // the default rounding mode rounds halves to even
}
} // namespace

CanvasPlacement PlaceCanvas(int n)
{
    CanvasPlacement p;
    // For example, 100 draws give width 12800 and left -5225; 30 draws would need only 3840, so
    // the minimum of 7375 wins and left is 200.
    p.width = std::max(n * PointsPerDraw, ViewportWidth - 200);
    p.left = ViewportWidth - p.width;
    return p;
}

std::vector<Point> PlotPoints(const std::vector<std::int32_t>& v, int n, int lo, int hi, int canvasWidth)
{
    std::vector<Point> points(static_cast<std::size_t>(std::max(n, 0)) + 1);
    const double hd = CanvasHeight - 150;
    const double wd = canvasWidth - 300;
    for (int i = 1; i <= n; ++i) {
        points[i].x = RoundEven(static_cast<double>(i) / (n + 1) * wd + 40);
        // lo maps to y 2465 near the bottom and hi to y 50. For example, lo 30, hi 170 and value
        // 100 give 1257.5, which rounds to even as 1258.
        points[i].y = RoundEven(hd - hd * (v[i] - lo) / (hi - lo) + 50);
    }
    return points;
}

std::vector<int> MarkerTops(int m)
{
    std::vector<int> tops;
    if (m <= 0)
        return tops;
    // Twenty markers give a gap of (2565 - 2260 - 60) / 19, which rounds to 13; a single marker,
    // or a gap that is not positive, puts every top at 1182.
    const int gap = m >= 2 ? RoundEven(static_cast<double>(CanvasHeight - m * MarkerHeight - 60) / (m - 1)) : -1;
    for (int i = 0; i < m; ++i)
        tops.push_back(gap > 0 ? (gap + MarkerHeight) * i : CanvasHeight / 2 - 100);
    return tops;
}

ScrollStep StepScroll(int direction, int canvasLeft, int canvasWidth, int viewportWidth)
{
    ScrollStep s{canvasLeft, false, false};
    if (direction == 1) {
        // The part of the canvas from the viewport's left edge on; for a canvas left of 200 and
        // width 7375 this is 7175, which fits, so nothing moves.
        const int rightPart = canvasWidth - std::abs(canvasLeft);
        if (rightPart <= viewportWidth)
            return s;
        s.moved = true;
        if (rightPart - 100 > viewportWidth) {
            s.left = canvasLeft - 100;
            s.keepRunning = true;
        } else {
            s.left = -(canvasWidth - viewportWidth);
        }
        return s;
    }
    if (canvasLeft >= 0)
        return s;
    s.moved = true;
    if (canvasLeft + 100 < 0) {
        // Older draws come in steps of 200, but never past the canvas's left
        // edge: that would open a black band and hide the strip too early.
        s.left = std::min(canvasLeft + 200, 0);
        s.keepRunning = s.left < 0;
    } else {
        s.left = 0;
    }
    return s;
}

} // namespace cq::ui::chart
