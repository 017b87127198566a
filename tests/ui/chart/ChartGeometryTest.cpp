/*
 * Checks the chart geometry functions against worked pixel numbers. It covers where the canvas
 * sits for a number of draws, where values land as plot points, how markers spread down the
 * canvas, and how a scroll step moves the canvas. Each case pins exact values, so a change to any
 * layout constant shows up here.
 */
#include "ui/chart/ChartGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cq::ui::chart;

TEST(ChartGeometry, CanvasMeetsTheViewportsRightEdge)
{
    // For 0, 1 and 40 draws the canvas keeps width 7375 at left 200. With more draws it widens and
    // left goes negative, so that 7375 + 200, 7424 + 151 and 12800 − 5225 all give the same right
    // edge, 7575.
    struct Case {
        int n, width, left;
    } cases[] = {
        {0, 7375, 200}, {1, 7375, 200}, {40, 7375, 200}, {58, 7424, 151}, {100, 12800, -5225},
    };
    for (const Case& c : cases) {
        const CanvasPlacement p = PlaceCanvas(c.n);
        EXPECT_EQ(p.width, c.width) << c.n << " draws";
        EXPECT_EQ(p.left, c.left) << c.n << " draws";
        EXPECT_EQ(p.left + p.width, ViewportWidth);
    }
}

TEST(ChartGeometry, PointsSpreadOverTheScale)
{
    // One draw: a single dot in the middle of the drawing width.
    const std::vector<std::int32_t> one{0, 100};
    const auto single = PlotPoints(one, 1, 30, 170, 7375);
    // (7375 − 300) / 2 + 40 = 3577.5, which nearbyint rounds to the even neighbour, 3578.
    EXPECT_EQ(single[1].x, static_cast<int>(std::nearbyint((7375 - 300) / 2.0 + 40)));

    // The top of the scale lies at 50, the bottom at canvas height − 100,
    // and a value below the scale falls below that bottom.
    const std::vector<std::int32_t> v{0, 170, 30, 100, 25};
    const auto pts = PlotPoints(v, 4, 30, 170, 7375);
    EXPECT_EQ(pts[1].y, 50);
    EXPECT_EQ(pts[2].y, CanvasHeight - 100);
    // 100 lies halfway up the scale 30 to 170 on a drawing height of 2415: 2415 − 1207.5 + 50 =
    // 1257.5, which rounds to 1258.
    EXPECT_EQ(pts[3].y, static_cast<int>(std::nearbyint(2415 - 2415 * 70 / 140.0 + 50)));
    // 25 is 5 below the scale bottom of 30, so it lands 2415 × 5 / 140 ≈ 86 pixels under that
    // bottom.
    EXPECT_EQ(pts[4].y, static_cast<int>(std::nearbyint(2415 + 2415 * 5 / 140.0 + 50)));
    EXPECT_GT(pts[4].y, CanvasHeight - 100);
    for (int i = 2; i <= 4; ++i)
        EXPECT_GT(pts[i].x, pts[i - 1].x);

    // Halves go to the even neighbour: 2415 × 0.5 + 50 = 1257.5 → 1258,
    // and 4 / 5 × 7075 + 40 = 5700.
    const std::vector<std::int32_t> mid{0, 5, 5, 5, 5};
    const auto half = PlotPoints(mid, 4, 0, 10, 7375);
    EXPECT_EQ(half[1].y, 1258);
    EXPECT_EQ(half[4].x, 5700);
}

TEST(ChartGeometry, MarkersSpreadFromTopToBottom)
{
    EXPECT_EQ(MarkerHeight, 113);
    const auto twenty = MarkerTops(20);
    ASSERT_EQ(twenty.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(twenty[i], 126 * i); // gap (2565 − 2260 − 60) / 19 = 12.9 → 13
    const auto one = MarkerTops(1);
    ASSERT_EQ(one.size(), 1u);
    // A single marker is not spread at all: its top sits 100 above the canvas's vertical middle.
    EXPECT_EQ(one[0], CanvasHeight / 2 - 100);
    const auto five = MarkerTops(5);
    EXPECT_EQ(five[4], 4 * (485 + 113)); // gap (2565 − 565 − 60) / 4 = 485
    EXPECT_TRUE(MarkerTops(0).empty());
    // The marker column starts 135 + 20 pixels in from the canvas's right edge.
    EXPECT_EQ(MarkerLeft(12800), 12800 - 135 - 20);
}

TEST(ChartGeometry, ScrollSteps)
{
    // Left runs from −(W − V) = −5225, with the newest draws at the right edge, up to 0, with the
    // oldest at the left edge. An older step adds 200 and a newer step takes away 100. A step that
    // would pass the end stops at it and ends the run. At the end, nothing moves.
    const int W = 12800, V = ViewportWidth;
    struct Case {
        const char* what;
        int direction, left;
        int newLeft;
        bool moved, running;
    } cases[] = {
        {"older, far from the end", 0, -5225, -5025, true, true},
        {"older, 150 from the end stops at the end", 0, -150, 0, true, false},
        {"older, 80 from the end snaps", 0, -80, 0, true, false},
        {"older, at the end", 0, 0, 0, false, false},
        {"newer, far from the end", 1, 0, -100, true, true},
        {"newer, 150 from the end", 1, -(W - V) + 150, -(W - V) + 50, true, true},
        {"newer, 50 from the end snaps", 1, -(W - V) + 50, -(W - V), true, false},
        {"newer, at the end", 1, -(W - V), -(W - V), false, false},
    };
    for (const Case& c : cases) {
        const ScrollStep s = StepScroll(c.direction, c.left, W);
        EXPECT_EQ(s.left, c.newLeft) << c.what;
        EXPECT_EQ(s.moved, c.moved) << c.what;
        EXPECT_EQ(s.keepRunning, c.running) << c.what;
    }
}
