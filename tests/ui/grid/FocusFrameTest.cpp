// The gold frame that marks the grid's keyboard focus runs along the edges of
// the cells' area only, wherever the grid is scrolled: scrolling moves the
// pixels already shown, and no copy of the frame may stay behind.
#include "GridFixture.h"

#include "log/LogTable.h"
#include "ui/art/NightSky.h"
#include "ui/grid/LogModel.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

using namespace cq;
using namespace cq::test;
namespace grid = cq::ui::grid;

namespace {

class FocusFrame : public GridFixture {
protected:
    // The viewport as the screen shows it (the window's backing store, not a
    // fresh painting): the gold pixels further than `band` from its edges.
    int goldInside(int band) const
    {
        QCoreApplication::processEvents();
        QWidget* viewport = grid()->viewport();
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
        const QPoint origin = viewport->mapTo(window.get(), QPoint(0, 0));
        const QRect inside = QRect(origin, viewport->size()).adjusted(band, band, -band, -band);
        int gold = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                gold += QColor(shown.pixel(x, y)) == ui::art::sky::FocusGold;
        return gold;
    }
};

TEST_F(FocusFrame, NoCopyOfTheFrameStaysBehindWhenTheGridScrolls)
{
    // Checked tickets show their prize, reached by scrolling sideways.
    const int period = session->currentPeriod() - 1;
    for (int serial = 1; serial <= 60; ++serial)
        Sql(store->main(), QStringLiteral("INSERT INTO 日志表 (序号,总期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球,红球中,蓝球中) "
                                          "VALUES (?,?,1,2,3,4,5,6,7,?,0)"),
            {serial, period, serial % 4});
    list->selectView(grid::GridViewList::Log);
    panel->ShowLogGrid(period, 0);
    waitIdle();
    grid()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(grid()->hasFocus());
    QScrollBar* across = grid()->horizontalScrollBar();
    QScrollBar* down = grid()->verticalScrollBar();
    ASSERT_GT(across->maximum(), 20) << "the prize columns lie beyond the right edge";
    ASSERT_GT(down->maximum(), 20);
    ASSERT_EQ(goldInside(3), 0) << "the frame stands at the edges";

    const struct {
        const char* how;
        QScrollBar* bar;
        int value;
    } steps[] = {{"right", across, 17}, {"further right", across, across->maximum()}, {"back left", across, 5},
                 {"down", down, 9},     {"to the end", down, down->maximum()},       {"up", down, 2}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.how);
        s.bar->setValue(s.value);
        EXPECT_EQ(goldInside(3), 0);
    }
}

} // namespace
