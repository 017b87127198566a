/*
 * Checks the window-shaping helpers against a plain QWidget. MakeRectangleWindow returns -1 after
 * setting a mask that cuts the four corners by an ellipse of the given width. It returns 0 for a
 * null or zero-sized widget and leaves the mask empty. AlwaysOnTop returns 0 and sets the
 * stays-on-top flag only for -1, clearing it for any other value. It keeps a shown window visible
 * at the same place, and a hidden one hidden.
 */
#include "ui/shell/WindowShape.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace cq::ui;

namespace {

TEST(WindowShape, CutsTheCornersByTheEllipse)
{
    QWidget w;
    w.resize(100, 60);
    // At 100×60 with an ellipse of 18, the cut reaches (1,1) but not (9,9). The edge midpoints
    // stay inside.
    ASSERT_EQ(MakeRectangleWindow(&w, 18), -1);
    const QRegion mask = w.mask();
    // Corners cut, edges and middle kept.
    for (QPoint corner : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 59), QPoint(99, 59), QPoint(1, 1)})
        EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
    for (QPoint inside : {QPoint(50, 0), QPoint(0, 30), QPoint(99, 30), QPoint(50, 59), QPoint(50, 30), QPoint(9, 9)})
        EXPECT_TRUE(mask.contains(inside)) << inside.x() << "," << inside.y();
    // A wider ellipse cuts deeper.
    ASSERT_EQ(MakeRectangleWindow(&w, 40), -1);
    // Widening the ellipse from 18 to 40 moves the cut past (4,4).
    EXPECT_FALSE(w.mask().contains(QPoint(4, 4)));
}

TEST(WindowShape, ReportsWindowsThatCannotBeShaped)
{
    EXPECT_EQ(MakeRectangleWindow(nullptr, 13), 0);
    QWidget empty;
    empty.resize(0, 0);
    EXPECT_EQ(MakeRectangleWindow(&empty, 13), 0);
    EXPECT_TRUE(empty.mask().isEmpty());
}

TEST(WindowShape, TopmostBandFollowsTheToggleAndKeepsThePlace)
{
    QWidget w;
    w.setGeometry(40, 50, 120, 80);
    w.show();
    // The window must be exposed before its geometry is recorded, so that later comparisons are
    // against where it was actually placed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect place = w.geometry();
    const struct {
        int toggle;
        bool onTop;
    } cases[] = {{-1, true}, {-1, true}, {0, false}, {-1, true}, {1, false}, {7, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(AlwaysOnTop(&w, c.toggle), 0);
        EXPECT_EQ(bool(w.windowFlags() & Qt::WindowStaysOnTopHint), c.onTop) << c.toggle;
        EXPECT_TRUE(w.isVisible()) << c.toggle;
        EXPECT_EQ(w.geometry(), place) << c.toggle;
    }
}

TEST(WindowShape, HiddenWindowStaysHiddenWhenPutOnTop)
{
    QWidget w;
    EXPECT_EQ(AlwaysOnTop(&w, -1), 0);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(w.isVisible());
}

} // namespace
