/*
 * Tests how the chart area moves its wide canvas inside the viewport. A scroll is started in a
 * direction and then advanced one tick at a time; the tests call scrollStep themselves instead of
 * waiting for the timer, so every position is exact. The two edge strips are offered only on a
 * side where draws lie out of view, and they stay fixed in the viewport while the canvas moves, as
 * the captions do. Hovering a strip, keys, the wheel, dragging and redraws move or stop the canvas
 * between the oldest end (left 0) and the newest end (right edges met).
 */
#include "ChartFixture.h"

#include <QImage>
#include <QListWidgetItem>
#include <QTest>
#include <QWheelEvent>

#include <functional>

using namespace cq;
using namespace cq::test;
using namespace cq::ui::chart;

class Scrolling : public ChartFixture {
protected:
    // Ticks the timer by hand until it stops; returns the ticks taken.
    int runToStop()
    {
        int ticks = 0;
        // The 10000-tick cap ends the loop even if scrolling never stops, so a broken stop fails
        // the test instead of hanging it.
        while (area->scrolling() && ticks < 10000) {
            area->scrollStep();
            ++ticks;
        }
        return ticks;
    }
    // Where a caption and the strips sit in the viewport.
    QPoint inViewport(QWidget* w) const { return w->mapTo(area, QPoint(0, 0)); }
};

TEST_F(Scrolling, ToTheOldestAndBackToTheNewest)
{
    list->selectKind(KindSum);
    const int W = area->canvasWidth();
    // The newest view puts the canvas's right edge on the viewport's, so the left is negative by
    // the width lying out of view.
    const int newest = ViewportWidth - W;
    ASSERT_EQ(area->canvasLeft(), newest);
    // At the newest end only strip 0, towards older draws, is offered; strip 1 appears once newer
    // draws scroll out of view.
    EXPECT_TRUE(area->stripVisible(0));
    EXPECT_FALSE(area->stripVisible(1));
    const QPoint strip0 = inViewport(area->strip(0));

    // Towards older draws: 200 per tick, ending exactly at the oldest.
    area->startScroll(0);
    EXPECT_TRUE(area->scrolling());
    EXPECT_EQ(area->scrollDirection(), 0);
    area->scrollStep();
    EXPECT_EQ(area->canvasLeft(), newest + 200);
    EXPECT_TRUE(area->stripVisible(1)) << "newer draws are out of view now";
    EXPECT_EQ(inViewport(area->strip(0)), strip0) << "the strip stays at the viewport's edge";
    const int ticks = runToStop();
    // The first tick already moved 200, and the rest move up to 200 each, ending at 0, hence the
    // ceiling division; with newest = -1000 the remaining 800 take (1000 - 200 + 199) / 200 = 4
    // ticks.
    EXPECT_EQ(ticks, (-newest - 200 + 199) / 200);
    EXPECT_EQ(area->canvasLeft(), 0);
    EXPECT_FALSE(area->stripVisible(0));
    EXPECT_TRUE(area->stripVisible(1));

    // Nothing more to the left.
    area->startScroll(0);
    // At left 0 the step has nowhere to go, so it ends the scroll instead of leaving the timer
    // running.
    area->scrollStep();
    EXPECT_EQ(area->canvasLeft(), 0);
    EXPECT_FALSE(area->scrolling());

    // Towards newer draws: 100 per tick, ending with the right edges met.
    area->startScroll(1);
    EXPECT_EQ(area->scrollDirection(), 1);
    area->scrollStep();
    // Newer moves at half the speed: one tick from 0 gives -100.
    EXPECT_EQ(area->canvasLeft(), -100);
    EXPECT_TRUE(area->stripVisible(0));
    runToStop();
    // The last tick stops exactly at the newest position, not past it.
    EXPECT_EQ(area->canvasLeft(), newest);
    EXPECT_FALSE(area->stripVisible(1));
    EXPECT_TRUE(area->stripVisible(0));
}

TEST_F(Scrolling, CaptionsStayInPlaceAndARedrawBringsTheNewestBack)
{
    list->selectKind(KindBlue);
    // Although the captions are children of the canvas, found here by object name, their place in
    // the viewport must not change while the canvas scrolls under them.
    QWidget* caption = area->canvas()->findChild<QWidget*>(QStringLiteral("LabelAvg"));
    ASSERT_NE(caption, nullptr);
    const QPoint before = inViewport(caption);
    area->startScroll(0);
    runToStop();
    EXPECT_EQ(inViewport(caption), before);

    // After a redraw the newest draws are in view and the left strip is
    // offered again, whatever the strips showed before.
    list->selectKind(KindSum);
    EXPECT_EQ(area->canvasLeft(), ViewportWidth - area->canvasWidth());
    EXPECT_TRUE(area->stripVisible(0));
    EXPECT_FALSE(area->stripVisible(1));
}

TEST_F(Scrolling, MovingOffTheStripStopsAndNarrowChartsDoNotScroll)
{
    list->selectKind(KindSum);
    // Hovering strip 0 starts a scroll by itself, without startScroll.
    QTest::mouseMove(area->strip(0), area->strip(0)->rect().center());
    EXPECT_TRUE(area->scrolling());
    // Leaving the strip for the canvas stops the scroll, and so does the pointer reaching any
    // other spot of the area.
    QTest::mouseMove(area->canvas(), QPoint(area->canvas()->width() - 250, 60));
    EXPECT_FALSE(area->scrolling());

    area->startScroll(0);
    QTest::mouseMove(area, QPoint(2, 2));
    EXPECT_FALSE(area->scrolling());

    // With only the draws before period 40 the chart is placed at 200: neither direction starts
    // and neither strip is offered.
    session.setCurrentPeriod(40);
    area->ShowParameterChart();
    EXPECT_EQ(area->canvasLeft(), 200);
    area->startScroll(0);
    area->startScroll(1);
    EXPECT_FALSE(area->scrolling());
    EXPECT_FALSE(area->stripVisible(0));
    EXPECT_FALSE(area->stripVisible(1));
}

TEST_F(Scrolling, KeysWheelAndDragMoveTheChartWithinItsEnds)
{
    list->selectKind(KindSum);
    const int newest = ViewportWidth - area->canvasWidth();
    // The chart must be more than two views wide, so that PageDown from the oldest end and the
    // wheel turns never meet the newest end.
    ASSERT_LT(newest, -2 * ViewportWidth);

    struct Step {
        const char* what;
        std::function<void()> act;
        int expected;
    };
    // Each helper returns an action to run later, so the table can mix keys and wheel turns.
    const auto key = [&](Qt::Key k) { return [this, k] { QTest::keyClick(area->canvas(), k); }; };
    const auto wheel = [&](int delta) {
        return [this, delta] {
            // A vertical angle delta of 120 is one wheel notch; a negative delta moves the chart a
            // quarter view newer.
            QWheelEvent e(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(area->canvas(), &e);
        };
    };
    // Steps run in order, each from where the last left the canvas: after Home at 0, PageDown
    // gives -ViewportWidth and the wheel down another -ViewportWidth / 4.
    const Step steps[] = {
        {"Home shows the oldest", key(Qt::Key_Home), 0},
        {"PageUp at the oldest stays", key(Qt::Key_PageUp), 0},
        {"PageDown moves a view newer", key(Qt::Key_PageDown), -ViewportWidth},
        {"the wheel down moves a quarter view newer", wheel(-120), -ViewportWidth - ViewportWidth / 4},
        {"the wheel up moves it back", wheel(120), -ViewportWidth},
        {"End shows the newest", key(Qt::Key_End), newest},
        {"PageDown at the newest stays", key(Qt::Key_PageDown), newest},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(area->canvasLeft(), s.expected) << s.what;
    }

    // Dragging to the right brings older draws in, as far as the pointer went.
    QWidget* canvas = area->canvas();
    // The move event carries the held left button in its buttons, as a real drag does.
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(300, 50));
    QMouseEvent move(QEvent::MouseMove, QPointF(340, 50), canvas->mapToGlobal(QPointF(340, 50)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(340, 50));
    // The pointer went 40 pixels right; canvas positions count TwipsPerPixel units per pixel, so
    // the canvas moves 40 * TwipsPerPixel towards older draws.
    EXPECT_EQ(area->canvasLeft(), newest + static_cast<int>(40 * TwipsPerPixel));
}

TEST_F(Scrolling, ClickingTheChartAlreadySelectedShowsIt)
{
    list->selectKind(KindSum);
    int shown = 0;
    QObject::connect(area, &ChartArea::chartDrawn, [&] { ++shown; });
    // List rows are the kinds counted from 0, so KindSum sits at row KindSum - 1.
    QListWidgetItem* item = list->item(KindSum - 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    EXPECT_EQ(list->selectedKind(), KindSum);
    // Clicking the item already selected draws the chart again, though the selection does not
    // change.
    EXPECT_GE(shown, 1) << "the number panel gives way to the chart";
}

// The curve passes behind the captions 最大值/平均值/最小值, never through
// their letters: where a caption stands the chart shows none of the curve's
// red, whichever chart is drawn and however far it is scrolled.
TEST_F(Scrolling, TheCurveNeverRunsThroughTheCaptions)
{
    // Object names of the three captions on the canvas.
    const char* names[] = {"Labelmax", "LabelAvg", "Labelmin"};
    for (int kind = KindSum; kind <= KindBlue; ++kind) {
        list->selectKind(kind);
        // Four positions per chart: the newest, then three more, each up to eight ticks older.
        for (int step = 0; step < 4; ++step) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", step " << step);
            const QImage shot = area->grab().toImage();
            for (const char* name : names) {
                const QWidget* caption = area->canvas()->findChild<QWidget*>(QString::fromLatin1(name));
                ASSERT_NE(caption, nullptr);
                const QRect r = QRect(caption->mapTo(area, QPoint(0, 0)), caption->size()) & shot.rect();
                int red = 0;
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x) {
                        const QColor c = shot.pixelColor(x, y);
                        // Counts strongly red pixels, the curve's colour, with loose thresholds on
                        // all three channels.
                        red += c.red() > 150 && c.green() < 80 && c.blue() < 80;
                    }
                EXPECT_EQ(red, 0) << name;
            }
            area->startScroll(0);
            for (int t = 0; t < 8 && area->scrolling(); ++t)
                area->scrollStep();
            // Ends any scroll still running, so the next grab sees a settled canvas.
            area->stopScrolling();
        }
    }
}
