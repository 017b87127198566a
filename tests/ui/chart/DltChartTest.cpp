// The trend charts on 大乐透's store: the seven parameters on the game's
// bands, the back chart with both backs of each draw, and the game's zones.
#include "ChartFixture.h"

#include "core/CaiPiao.h"
#include "history/Distribution.h"
#include "store/Sql.h"
#include "ui/chart/ChartGeometry.h"
#include "ui/chart/TrendChartRenderer.h"

#include <QLabel>
#include <QSqlQuery>

#include <array>
#include <cmath>

using namespace cq;
using namespace cq::test;
using namespace cq::ui::chart;

namespace {

const QString Note = QStringLiteral("  （有红线相连说明是被选中）");
// The last shipped draw, 2026095: fronts 04 06 08 10 14, backs 04 05.
constexpr std::array<int, 7> LastNumbers = {4, 6, 8, 10, 14, 4, 5};

class DltChart : public ChartFixture {
protected:
    // The distribution table the zone charts count, as the program builds it at its start.
    DltChart() : ChartFixture(DltGame()) { history::RebuildDistribution(store, session.settings().marks); }

    std::array<int, 7> drawNumbers(int period) const
    {
        QSqlQuery q = store::Exec(store.main(), QStringLiteral(
            "SELECT 前区A,前区B,前区C,前区D,前区E,后区A,后区B FROM 历史记录 WHERE 总期数=?"), {period});
        std::array<int, 7> n{};
        if (q.next()) {
            for (int i = 0; i < 7; ++i)
                n[static_cast<std::size_t>(i)] = q.value(i).toInt();
        }
        return n;
    }
    // Where a value lies on the drawing scale lo … hi.
    static int yOf(int value, int lo, int hi)
    {
        const double hd = CanvasHeight - 150;
        return static_cast<int>(std::nearbyint(hd - hd * (value - lo) / (hi - lo) + 50));
    }
};

TEST_F(DltChart, EachParameterOnTheGamesBands)
{
    ASSERT_EQ(drawNumbers(lastPeriod), LastNumbers);
    // The last draw's parameters as the core measures them against the ten draws before.
    HistoryWindow w;
    for (int r = 1; r <= 10; ++r) {
        const std::array<int, 7> n = drawNumbers(lastPeriod - r);
        for (int c = 0; c < 7; ++c)
            w.at(r, c + 1) = static_cast<std::int16_t>(n[static_cast<std::size_t>(c)]);
    }
    for (int c = 0; c < 5; ++c)
        w.at(0, c + 1) = static_cast<std::int16_t>(LastNumbers[static_cast<std::size_t>(c)]);
    const DrawParameters p = ComputeParameters(w, DltShape);

    struct Case {
        int kind;
        QString entry;
        int lo, hi, markers;
        QString tip0, tipLast;
        int last; // the last draw's value
    } cases[] = {
        {KindSum, QStringLiteral(" 码和走势线"), 20, 159, 20, QStringLiteral("设置本期和值范围: 153~159"),
         QStringLiteral("设置本期和值范围: 20~26"), p.maHe},
        {KindSpan, QStringLiteral(" 码距走势线"), 3, 34, 16, QStringLiteral("设置本期号码跨度范围: 33~34"),
         QStringLiteral("设置本期号码跨度范围: 3~4"), p.maJu},
        {KindOdd, QStringLiteral(" 奇偶走势线"), 0, 5, 6, QStringLiteral("设置本期奇数个数: 5"),
         QStringLiteral("设置本期奇数个数: 0"), p.jiShu},
        {KindDiagonal, QStringLiteral("  数字斜线"), 0, 5, 6, QStringLiteral("设置本期数字斜线范围: 5"),
         QStringLiteral("设置本期数字斜线范围: 0"), p.xieXian},
        {KindRepeat, QStringLiteral(" 直落号码数"), 0, 5, 6, QStringLiteral("设置本期与上期相同的号码个数: 5"),
         QStringLiteral("设置本期与上期相同的号码个数: 0"), p.zhiLuo},
        {KindTemperatureI, QStringLiteral(" 温度参数 I"), 0, 14, 15, QStringLiteral("设置本期温度参数I值: 14"),
         QStringLiteral("设置本期温度参数I值: 0"), p.temperatureI},
        {KindTemperatureII, QStringLiteral(" 温度参数II"), 2, 17, 16, QStringLiteral("设置本期温度参数II值: 17"),
         QStringLiteral("设置本期温度参数II值: 2"), p.temperatureII},
        {KindBlue, QStringLiteral(" 后区走势图"), 1, 12, 12, QStringLiteral("设置本期后区号码: 12"),
         QStringLiteral("设置本期后区号码: 01"), LastNumbers[5]},
    };
    ASSERT_EQ(p.maHe, 42);
    ASSERT_EQ(p.maJu, 10);
    ASSERT_EQ(p.jiShu, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        EXPECT_EQ(list->item(c.kind - 1)->text(), c.entry);
        list->selectKind(c.kind);
        EXPECT_EQ(area->chart().n, lastPeriod);
        EXPECT_EQ(area->captionText(0), QStringLiteral("最大值：%1").arg(c.hi));
        EXPECT_EQ(area->captionText(2), QStringLiteral("最小值：%1").arg(c.lo));
        EXPECT_EQ(visibleMarkers(), c.markers);
        EXPECT_EQ(area->markerToolTip(0), c.tip0 + Note);
        EXPECT_EQ(area->markerToolTip(c.markers - 1), c.tipLast + Note);
        EXPECT_EQ(area->chart().lastPoint.y, yOf(c.last, c.lo, c.hi));
        // Each marker stands for the band of its slot.
        const Slot top = session.settings().params.kind[c.kind].slot[1];
        EXPECT_EQ(top.high, c.hi);
        EXPECT_EQ(session.settings().params.kind[c.kind].slot[c.markers].low, c.lo);
    }
}

TEST_F(DltChart, TheBackChartDrawsBothBacksOfEachDrawAndMarksTheBacks)
{
    list->selectKind(KindBlue);
    const TrendChart& chart = area->chart();
    ASSERT_EQ(chart.n, lastPeriod);
    ASSERT_EQ(chart.overlays.size(), 1u);
    EXPECT_EQ(chart.name, QStringLiteral("后区A"));
    EXPECT_EQ(chart.overlays[0].name, QStringLiteral("后区B"));
    // Each curve follows its own back, draw by draw, on the scale 1 … 12.
    for (const int period : {1, 2, lastPeriod}) {
        SCOPED_TRACE(period);
        const std::array<int, 7> n = drawNumbers(period);
        EXPECT_EQ(chart.points[static_cast<std::size_t>(period)].y, yOf(n[5], 1, 12));
        EXPECT_EQ(chart.overlays[0].points[static_cast<std::size_t>(period)].y, yOf(n[6], 1, 12));
        EXPECT_EQ(chart.overlays[0].points[static_cast<std::size_t>(period)].x,
                  chart.points[static_cast<std::size_t>(period)].x);
    }
    // The average of every back drawn.
    const double average =
        store::Scalar(store.main(), QStringLiteral("SELECT AVG(后区A+后区B)/2.0 FROM 历史记录")).toDouble();
    EXPECT_EQ(area->captionText(1), QStringLiteral("平均值：%1").arg(std::nearbyint(average)));
    // A legend names the two curves in their colours; the picture has both.
    ASSERT_TRUE(area->legend()->isVisibleTo(area));
    EXPECT_TRUE(area->legend()->text().contains(QStringLiteral("后区A")));
    EXPECT_TRUE(area->legend()->text().contains(QStringLiteral("后区B")));
    const QImage picture = area->renderViewport();
    int overlayPixels = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            overlayPixels += QColor(picture.pixel(x, y)) == OverlayColour ? 1 : 0;
    EXPECT_GT(overlayPixels, 50);

    // The markers set the backs allowed: marker 0 stands for back 12.
    selectOnly(KindBlue, {12});
    list->selectKind(KindSum);
    list->selectKind(KindBlue);
    EXPECT_EQ(area->markerColour(11), MarkedColour);
    click(area->marker(0));
    EXPECT_TRUE(session.settings().params.kind[KindBlue].slot[1].selected);
    EXPECT_EQ(session.settings().params.kind[KindBlue].slot[1].low, 12);
    EXPECT_TRUE(BlueInRange(session.settings().params, 12));
    EXPECT_FALSE(BlueInRange(session.settings().params, 6));

    // A chart of one curve has no legend.
    list->selectKind(KindSum);
    EXPECT_TRUE(area->chart().overlays.empty());
    EXPECT_FALSE(area->legend()->isVisibleTo(area));
}

TEST_F(DltChart, TheZonesAreTheGamesAndCountFrontsAndBacks)
{
    zones->FillZoneList(session.settings().zones);
    ASSERT_EQ(zones->count(), 4);
    for (int z = 0; z < 4; ++z)
        EXPECT_EQ(zones->itemText(z).trimmed().back(), QChar(u'A' + z)) << z;

    // Zone A (fronts 01–12): the counts of every draw.
    const QString countA = QStringLiteral("(前区A<=12)+(前区B<=12)+(前区C<=12)+(前区D<=12)+(前区E<=12)");
    const int hiA = store::Scalar(store.main(), QStringLiteral("SELECT MAX(%1) FROM 历史记录").arg(countA)).toInt();
    const int loA = store::Scalar(store.main(), QStringLiteral("SELECT MIN(%1) FROM 历史记录").arg(countA)).toInt();
    zones->setCurrentIndex(0);
    area->chooseZone();
    EXPECT_EQ(area->currentZone(), 1);
    EXPECT_EQ(area->chart().n, lastPeriod);
    EXPECT_EQ(area->captionText(0), QStringLiteral("最大值：%1").arg(hiA));
    EXPECT_EQ(area->captionText(2), QStringLiteral("最小值：%1").arg(loA));
    EXPECT_EQ(visibleMarkers(), hiA - loA + 1);
    EXPECT_EQ(area->chart().lastPoint.y, yOf(4, loA, hiA)); // 04 06 08 10 of the last draw

    // Zone D holds the twelve backs: every draw has both its backs there.
    zones->setCurrentIndex(3);
    area->chooseZone();
    EXPECT_EQ(area->currentZone(), 4);
    EXPECT_EQ(area->captionText(0), QStringLiteral("最大值：2"));
    EXPECT_EQ(area->captionText(2), QStringLiteral("最小值：2"));
    EXPECT_EQ(visibleMarkers(), 1);
    EXPECT_EQ(session.settings().zones.zone[4].slot[1].low, 2);
}

} // namespace
