/*
 * Tests the parameter charts drawn from the draw history: first the series loader, then the chart
 * area driven through the kind list of the ChartFixture. Selecting a kind loads the value of every
 * draw before the session's current period and scales it between the column's minimum and maximum.
 * The canvas is then placed so its right edge meets the viewport's, and the three captions and the
 * slot markers with their tooltips are set. Later tests check what a redraw keeps, the zone list
 * reset, the reference line and the pixels the chart paints.
 */
#include "ChartFixture.h"

#include "analysis/ChartSeries.h"
#include "store/Sql.h"
#include "ui/chart/ChartGeometry.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace cq;
using namespace cq::test;
using namespace cq::ui::chart;

namespace {
// Suffix shared by every marker tooltip in the table below.
const QString Note = QStringLiteral("  （有红线相连说明是被选中）");
}

TEST(ChartSeries, OldestFirstBeforeThePeriodWithEmptyCellsAsZero)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    // Emptying draw 3's sum cell makes the loader's handling of NULL visible: the size check and
    // the zero at index 3 show that an empty cell neither drops the draw nor shifts the later
    // ones.
    Sql(s.main(), QStringLiteral("UPDATE 历史记录 SET 码和=NULL WHERE 总期数=3"));
    // Period 6 asks for draws 1..5, the ones before it; the vector is indexed by draw number, so
    // its size equals the period.
    const auto v = analysis::LoadChartSeries(s.main(), KindSum, 6);
    ASSERT_EQ(v.size(), 6u); // v[0] unused, draws 1..5
    for (int i = 1; i <= 5; ++i) {
        // For the other draws the expected value is summed from the six red columns, so the stored
        // sum column is checked against the reds themselves.
        const int expected = i == 3 ? 0
                                    : store::Scalar(s.main(), QStringLiteral("SELECT 红球A+红球B+红球C+红球D+红球E+红球F "
                                                                             "FROM 历史记录 WHERE 总期数=?"),
                                                    {i})
                                          .toInt();
        EXPECT_EQ(v[i], expected) << "draw " << i;
    }
    // Period 1 has no earlier draw, and 9 is not a chart kind: both leave only the unused slot 0.
    EXPECT_EQ(analysis::LoadChartSeries(s.main(), KindBlue, 1).size(), 1u);
    EXPECT_EQ(analysis::LoadChartSeries(s.main(), 9, 100).size(), 1u);
}

class ParameterChart : public ChartFixture {};

TEST_F(ParameterChart, EachKindOverTheFullHistory)
{
    // Per kind: the column it plots, its lowest and highest value over the whole history, how many
    // markers show, and the top and bottom tooltips. Sum markers span 7 values each (30~36 up to
    // 163~169, 20 markers) and span markers span 2 (5~6 up to 31~32, 14 markers). The other kinds
    // give one marker per value, so markers = hi - lo + 1; e.g. odd 0..6 gives 7.
    struct Case {
        int kind;
        const char* column;
        int lo, hi, markers;
        QString tip0, tipLast;
    } cases[] = {
        {KindSum, "码和", 30, 170, 20, QStringLiteral("设置本期和值范围: 163~169") + Note,
         QStringLiteral("设置本期和值范围: 30~36") + Note},
        {KindSpan, "码距", 5, 32, 14, QStringLiteral("设置本期号码跨度范围: 31~32") + Note,
         QStringLiteral("设置本期号码跨度范围: 5~6") + Note},
        {KindOdd, "奇数", 0, 6, 7, QStringLiteral("设置本期奇数个数: 6") + Note, QStringLiteral("设置本期奇数个数: 0") + Note},
        {KindDiagonal, "数字斜线", 0, 5, 6, QStringLiteral("设置本期数字斜线范围: 5") + Note,
         QStringLiteral("设置本期数字斜线范围: 0") + Note},
        {KindRepeat, "直落号码", 0, 4, 5, QStringLiteral("设置本期与上期相同的号码个数: 4") + Note,
         QStringLiteral("设置本期与上期相同的号码个数: 0") + Note},
        {KindTemperatureI, "温参I", 1, 15, 15, QStringLiteral("设置本期温度参数I值: 15") + Note,
         QStringLiteral("设置本期温度参数I值: 1") + Note},
        {KindTemperatureII, "温参II", 5, 20, 16, QStringLiteral("设置本期温度参数II值: 20") + Note,
         QStringLiteral("设置本期温度参数II值: 5") + Note},
        {KindBlue, "蓝球", 1, 16, 16, QStringLiteral("设置本期蓝球号码: 16") + Note,
         QStringLiteral("设置本期蓝球号码: 01") + Note},
    };
    // Counts chartDrawn over all eight selections; the end expects exactly one emission per kind.
    QSignalSpy drawn(area, &ChartArea::chartDrawn);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        list->selectKind(c.kind);
        // Each plotted draw takes PointsPerDraw of canvas width; once that exceeds the viewport
        // the left offset goes negative, so the newest draw sits at the viewport's right edge.
        const int n = lastPeriod;
        EXPECT_EQ(area->chart().n, n);
        EXPECT_EQ(area->canvasWidth(), n * PointsPerDraw);
        EXPECT_EQ(area->canvasLeft(), ViewportWidth - n * PointsPerDraw);
        // The average comes straight from SQL, and the caption shows it rounded by nearbyint, half
        // to even in the default rounding mode: 100.5 shows as 100.
        const double average = store::Scalar(store.main(), QStringLiteral("SELECT AVG(%1) FROM 历史记录").arg(QString::fromUtf8(c.column))).toDouble();
        EXPECT_EQ(area->captionText(0), QStringLiteral("最大值：%1").arg(c.hi));
        EXPECT_EQ(area->captionText(1), QStringLiteral("平均值：%1").arg(std::nearbyint(average)));
        EXPECT_EQ(area->captionText(2), QStringLiteral("最小值：%1").arg(c.lo));
        EXPECT_EQ(visibleMarkers(), c.markers);
        EXPECT_EQ(area->markerToolTip(0), c.tip0);
        EXPECT_EQ(area->markerToolTip(c.markers - 1), c.tipLast);
        // The newest point is the last draw's value on the scale.
        const int last = store::Scalar(store.main(), QStringLiteral("SELECT %1 FROM 历史记录 WHERE 总期数=?")
                                                         .arg(QString::fromUtf8(c.column)),
                                       {n})
                             .toInt();
        // hd is the drawable height: y = hd - hd*(v - lo)/(hi - lo) + 50 puts the maximum at y =
        // 50 and the minimum at hd + 50, which is CanvasHeight - 100. For the odd count (0..6) a
        // value of 3 lands halfway, at hd/2 + 50.
        const double hd = CanvasHeight - 150;
        EXPECT_EQ(area->chart().lastPoint.y, static_cast<int>(std::nearbyint(hd - hd * (last - c.lo) / (c.hi - c.lo) + 50)));
        // Markers hug the canvas's right edge.
        EXPECT_EQ(area->chart().markers[0].rect.left(), area->canvasWidth() - 155);
    }
    EXPECT_EQ(drawn.count(), 8);
}

TEST_F(ParameterChart, FewDrawsAndNoDraw)
{
    // Period 2 leaves only draw 1 to plot.
    session.setCurrentPeriod(2);
    list->selectKind(KindSum);
    EXPECT_EQ(area->chart().n, 1);
    // A single draw gets a 7375-wide canvas at 200, not right-aligned, and its only point sits
    // mid-way: (7375 - 300)/2 + 40 = 3577.5, which nearbyint rounds to the even 3578.
    EXPECT_EQ(area->canvasWidth(), 7375);
    EXPECT_EQ(area->canvasLeft(), 200);
    EXPECT_EQ(area->chart().lastPoint.x, static_cast<int>(std::nearbyint((7375 - 300) / 2.0 + 40)));
    const QString maxCaption = area->captionText(0);

    // No draw before the period: the canvas is emptied, the rest stays.
    session.setCurrentPeriod(1);
    // Calling the chart directly redraws the kind already selected, without going through the
    // list.
    area->ShowParameterChart();
    EXPECT_EQ(area->chart().n, 0);
    EXPECT_EQ(area->captionText(0), maxCaption);
    EXPECT_EQ(visibleMarkers(), 20);
}

TEST_F(ParameterChart, ChoosingAChartResetsTheZoneList)
{
    // Picking entry 1 moves the zone list off its heading entry, so the reset that follows can be
    // seen.
    zones->FillZoneList(session.settings().zones);
    zones->setCurrentIndex(1);
    ASSERT_FALSE(zones->showsNoZone());
    list->selectKind(KindSpan);
    EXPECT_EQ(zones->currentText(), QStringLiteral(" 区间分布"));
}

TEST_F(ParameterChart, DoubleClickAndReferenceLine)
{
    list->selectKind(KindSum);
    // A double-click on the canvas asks once for the selection panel to come back.
    QSignalSpy back(area, &ChartArea::selectionPanelRequested);
    QTest::mouseDClick(area->canvas(), Qt::LeftButton, {}, QPoint(area->canvas()->width() - 200, 80));
    EXPECT_EQ(back.count(), 1);

    EXPECT_FALSE(area->referenceLineVisible());
    EXPECT_EQ(area->endPointer()->toolTip(), QStringLiteral("单击显示参考线"));
    // The end pointer toggles the reference line, and its tooltip names what the next click will
    // do.
    click(area->endPointer());
    EXPECT_TRUE(area->referenceLineVisible());
    EXPECT_EQ(area->endPointer()->toolTip(), QStringLiteral("单击隐藏参考线"));
    // The line keeps its visibility across a redraw.
    list->selectKind(KindBlue);
    EXPECT_TRUE(area->referenceLineVisible());
    click(area->endPointer());
    EXPECT_FALSE(area->referenceLineVisible());
}

TEST_F(ParameterChart, RenderedViewportShowsTheCurve)
{
    list->selectKind(KindSum);
    // renderViewport paints the chart's visible part into an image, here 505 by 183 pixels.
    const QImage image = area->renderViewport();
    ASSERT_EQ(image.size(), QSize(505, 183));
    // The newest point is painted in the curve's colour.
    const Point last = area->chart().lastPoint;
    // Chart points are canvas coordinates, so they are shifted by the canvas's left and CanvasTop
    // before Pixels turns them into image positions.
    const QPoint at(Pixels(area->canvasLeft() + last.x), Pixels(CanvasTop + last.y));
    EXPECT_EQ(image.pixelColor(at), QColor(255, 0, 0));
    // The top marker is painted with the marked or the unmarked colour.
    const QRect m = area->chart().markers[0].rect.translated(area->canvasLeft(), CanvasTop);
    const QColor inside = image.pixelColor(Pixels(m.center().x()), Pixels(m.center().y()));
    // Whether the top marker is marked depends on the fixture's settings, so either fill passes;
    // the message names any other colour.
    EXPECT_TRUE(inside == QColor(255, 0, 0) || inside == QColor(128, 0, 0)) << inside.name().toStdString();
}

TEST_F(ParameterChart, KeepsItsBlackGroundUnderAWindowStyle)
{
    // A style sheet on the host reaches child widgets unless they set their own ground; the probes
    // check that black still wins.
    host.setStyleSheet(QStringLiteral("background: rgb(24,32,56);"));
    list->selectKind(KindSum);
    const QImage shot = area->grab().toImage();
    // The viewport's own ground above the canvas, and the canvas's empty top
    // band (no sum reaches the top of the scale) under the left strip and in
    // the middle.
    for (const QPoint at : {QPoint(1, 2), QPoint(1, 9), QPoint(100, 9), QPoint(250, 9)})
        EXPECT_EQ(shot.pixelColor(at), QColor(Qt::black)) << at.x() << "," << at.y();
}
