// The view list: its entries, choosing a view, choosing it again to reload.
#include "GridFixture.h"

#include "store/Sql.h"
#include "ui/grid/GridStyle.h"

#include <QHeaderView>

#include <QSignalSpy>
#include <QTest>

using namespace cq;
using namespace cq::test;
namespace grid = cq::ui::grid;

namespace {

using ViewList = GridFixture;

// Four entries, each text starting with two spaces. Entries 0-2 switch the view, and choosing 1 a
// second time brings back the history. Entry 3 changes no view checked here and sends
// printPreviewRequested once.
TEST_F(ViewList, EntriesAndTheViewsTheyShow)
{
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->toolTip(), QStringLiteral("表格显示项目"));
    const QStringList texts = {QStringLiteral("  号码分布"), QStringLiteral("  历史数据"), QStringLiteral("  日  志"),
                               QStringLiteral("  打印预览")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list->item(i)->text(), texts[i]);

    QSignalSpy preview(panel, &grid::GridPanel::printPreviewRequested);
    const struct {
        int entry;
        grid::GridPanel::View view;
    } cases[] = {{0, grid::GridPanel::DistributionView}, {1, grid::GridPanel::HistoryView},
                 {2, grid::GridPanel::LogView}, {1, grid::GridPanel::HistoryView}};
    for (const auto& c : cases) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(c.entry)).center());
        EXPECT_EQ(panel->currentView(), c.view) << c.entry;
    }
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    EXPECT_EQ(preview.count(), 1);
}

TEST_F(ViewList, ClickingTheCurrentEntryAgainReloadsItsView)
{
    list->selectView(grid::GridViewList::History);
    // The row count is read before the new history row is inserted behind the model.
    const int rows = model()->rowCount();
    Sql(store->main(), QStringLiteral("INSERT INTO 历史记录 (总期数,期数,已完成) VALUES (9001,2099001,'N')"));

    // Clicking the entry already chosen reads the table again and picks up the new row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(grid::GridViewList::History)).center());
    EXPECT_EQ(model()->rowCount(), rows + 1);
}

TEST_F(ViewList, HistoryAndDistributionLayout)
{
    list->selectView(grid::GridViewList::History);
    EXPECT_EQ(grid()->width(), grid::Twips(7810));
    EXPECT_EQ(grid()->verticalHeader()->defaultSectionSize(), grid::Twips(405));
    // Column widths in twips. Only the first two may grow; the rest must match exactly.
    const int widths[] = {735, 1140, 765, 765, 765, 765, 765, 765, 765};
    for (int c = 0; c < 9; ++c) {
        EXPECT_FALSE(grid()->isColumnHidden(c)) << c;
        // 总期数 and 期数 may grow to show a period and a label whole.
        if (c < 2)
            EXPECT_GE(grid()->columnWidth(c), grid::Twips(widths[c])) << c;
        else
            EXPECT_EQ(grid()->columnWidth(c), grid::Twips(widths[c])) << c;
    }
    for (int c = 9; c < 17; ++c)
        EXPECT_TRUE(grid()->isColumnHidden(c)) << "parameters and 已完成 are kept, not shown: " << c;
    // Colours by column: column 2 red, column 8 dark blue, column 0 dark teal.
    EXPECT_EQ(cell(0, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(cell(0, 8).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 192));
    EXPECT_EQ(cell(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 64, 64));
    EXPECT_EQ(cell(0, 2).data(grid::BallRole).toInt(), text(0, 2).toInt()) << "drawn numbers show as balls";
    // A blue ball's BallRole is its number offset by BlueBallBase; a red ball's is its number
    // alone.
    EXPECT_EQ(cell(0, 8).data(grid::BallRole).toInt(), grid::BlueBallBase + text(0, 8).toInt());

    list->selectView(grid::GridViewList::Log);

    // The log view loads its rows on a run, so layout is checked once that run is done.
    waitIdle();
    // At most 6910 twips; narrower when its columns need less, for the command panel beside it.
    EXPECT_LE(grid()->width(), grid::Twips(6910));
    EXPECT_EQ(grid()->verticalHeader()->defaultSectionSize(), grid::Twips(215));
}

} // namespace
