#pragma once
#include <cstdint>
#include <vector>

// Geometry of the chart area in twips (15 twips make one pixel). Kept apart
// from the widgets so that layout and scrolling can be checked exactly.
namespace cq::ui::chart {

inline constexpr int TwipsPerPixel = 15;
inline int Pixels(double twips) { return static_cast<int>(twips / TwipsPerPixel + (twips >= 0 ? 0.5 : -0.5)); }

inline constexpr int ViewportWidth = 7575;
inline constexpr int ViewportHeight = 2745;
inline constexpr int CanvasHeight = 2565;
inline constexpr int CanvasTop = (ViewportHeight - CanvasHeight) / 2;
inline constexpr int MarkerCount = 20;
inline constexpr int MarkerWidth = 135;
inline constexpr int MarkerHeight = (CanvasHeight - 300) / MarkerCount; // 113
inline constexpr int MarkerRightGap = 20;
inline constexpr int EndPointerWidth = 240;
inline constexpr int EndPointerHeight = 270;
inline constexpr int StripWidth = 435;
inline constexpr int StripHeight = 2535;
inline constexpr int CaptionTops[3] = {30, 1140, 2295}; // maximum, average, minimum
inline constexpr int PointsPerDraw = 128;

struct Point {
    int x = 0;
    int y = 0;
};

// Where the canvas sits for n draws: its width and its left edge in the
// viewport, so that its right edge meets the viewport's.
struct CanvasPlacement {
    int width = 0;
    int left = 0;
};
CanvasPlacement PlaceCanvas(int n);

// The points of a series v[1..n] (result[0] unused) on a canvas of the given
// width, for the drawing scale lo … hi (lo < hi).
std::vector<Point> PlotPoints(const std::vector<std::int32_t>& v, int n, int lo, int hi, int canvasWidth);

// The tops of m markers spread over the canvas height, marker 0 at the top;
// all on one line in the middle when they do not spread.
std::vector<int> MarkerTops(int m);
inline int MarkerLeft(int canvasWidth) { return canvasWidth - MarkerWidth - MarkerRightGap; }

// One tick of the scroll timer: the canvas's new left edge and whether the
// timer keeps running. Direction 0 goes towards older draws, 1 towards newer.
struct ScrollStep {
    int left = 0;
    bool moved = false;
    bool keepRunning = false;
};
ScrollStep StepScroll(int direction, int canvasLeft, int canvasWidth, int viewportWidth = ViewportWidth);

// Whether there is something to scroll to on each side of the viewport.
inline bool OlderOutOfView(int canvasLeft) { return canvasLeft < 0; }
inline bool NewerOutOfView(int canvasLeft, int canvasWidth, int viewportWidth = ViewportWidth)
{
    return canvasWidth - (canvasLeft < 0 ? -canvasLeft : canvasLeft) > viewportWidth;
}

} // namespace cq::ui::chart
