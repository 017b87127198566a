// The real program started on 大乐透's store: the charts on the game's bands
// and names, the grid on its columns, from the first window on.
#include "RunningProgram.h"

#include "ui/chart/ChartArea.h"
#include "ui/chart/ChartList.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/GridViewList.h"

#include <QTableView>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

TEST(DltWindow, ChartsAndGridTakeTheGameFromTheStart)
{
    RunningProgram program(DltGame());
    ui::frmMain& w = program.window();
    EXPECT_TRUE(program.prompts.asked.empty());

    // The start draws the sum chart: its markers stand for the game's bands.
    ui::chart::ChartArea& chart = *w.chartArea();
    ASSERT_EQ(w.chartList()->selectedKind(), KindSum);
    EXPECT_EQ(chart.captionText(0), QStringLiteral("最大值：159"));
    EXPECT_EQ(chart.captionText(2), QStringLiteral("最小值：20"));
    EXPECT_TRUE(chart.markerToolTip(0).startsWith(QStringLiteral("设置本期和值范围: 153~159")));
    EXPECT_EQ(w.chartList()->item(KindBlue - 1)->text(), QStringLiteral(" 后区走势图"));
    w.chartList()->selectKind(KindBlue);
    EXPECT_TRUE(chart.markerToolTip(11).startsWith(QStringLiteral("设置本期后区号码: 01")));

    // The history the window opens on, under the store's columns.
    ui::grid::GridPanel& grid = *w.gridPanel();
    ASSERT_EQ(grid.currentView(), ui::grid::GridPanel::HistoryView);
    const QAbstractItemModel* model = grid.grid()->model();
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("前区A"));
    EXPECT_EQ(model->headerData(8, Qt::Horizontal).toString(), QStringLiteral("后区B"));
    EXPECT_EQ(model->rowCount(), 2913 + 1);
}
