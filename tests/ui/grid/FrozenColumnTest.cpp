// The distribution view's first column (总期数) stays at the left while the
// number columns scroll sideways, and shows the periods of the rows beside it.
#include "GridFixture.h"

#include "ui/grid/FrozenColumn.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

using namespace cq;
using namespace cq::test;
namespace grid = cq::ui::grid;

namespace {

class FrozenFirstColumn : public GridFixture {
protected:
    grid::FrozenColumn* frozen() const { return panel->grid()->frozenColumn(); }
    QScrollBar* across() const { return grid()->horizontalScrollBar(); }

    void showDistribution()
    {
        list->selectView(grid::GridViewList::Distribution);
        ASSERT_EQ(panel->currentView(), grid::GridPanel::DistributionView);
        QCoreApplication::processEvents();
    }
    void scrollToTheBlues()
    {
        across()->setValue(across()->maximum());
        ASSERT_GT(across()->value(), grid()->columnWidth(0)) << "the grid must be scrolled past its first column";
    }
    // At the grid's left edge, row by row down the cells in sight, the frozen
    // column shows the 总期数 of the grid's row at the same height.
    void expectPeriodsBesideTheirRows()
    {
        const QWidget* cells = grid()->viewport();
        ASSERT_TRUE(frozen()->isVisible());
        EXPECT_EQ(frozen()->geometry().left(), cells->geometry().left());
        EXPECT_EQ(frozen()->viewport()->mapTo(grid(), QPoint(0, 0)), cells->geometry().topLeft());
        EXPECT_EQ(frozen()->columnWidth(0), grid()->columnWidth(0));
        const int x = grid()->columnWidth(0) / 2;
        for (int y = 2; y < cells->height(); y += grid()->rowHeight(0)) {
            EXPECT_EQ(grid()->childAt(cells->mapTo(grid(), QPoint(x, y))), frozen()->viewport()) << y;
            const int row = grid()->rowAt(y);
            ASSERT_GE(row, 0) << y;
            const QModelIndex shown = frozen()->indexAt(QPoint(x, y));
            EXPECT_EQ(shown.row(), row) << y;
            EXPECT_EQ(shown.column(), 0) << y;
            EXPECT_EQ(shown.data().toString(), text(row, 0)) << y;
        }
    }
};

TEST_F(FrozenFirstColumn, StaysAtTheLeftBesideTheRowsItNames)
{
    showDistribution();
    EXPECT_EQ(model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("总期数"));
    EXPECT_EQ(frozen()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("总期数"));
    scrollToTheBlues();
    // The view opens at its last rows; then halfway up and at the top.
    QScrollBar* down = grid()->verticalScrollBar();
    ASSERT_EQ(down->value(), down->maximum());
    for (int halves : {2, 1, 0}) {
        SCOPED_TRACE(halves);
        down->setValue(down->maximum() * halves / 2);
        QCoreApplication::processEvents();
        expectPeriodsBesideTheirRows();
        EXPECT_EQ(across()->value(), across()->maximum()) << "the number columns stay scrolled";
    }
}

TEST_F(FrozenFirstColumn, FollowsAWiderFirstColumnAndTheWheel)
{
    showDistribution();
    scrollToTheBlues();
    grid()->setColumnWidth(0, grid()->columnWidth(0) + 20);
    expectPeriodsBesideTheirRows();

    const int before = grid()->verticalScrollBar()->value();
    QWheelEvent up(QPointF(5, 5), frozen()->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(frozen()->viewport(), &up);
    EXPECT_LT(grid()->verticalScrollBar()->value(), before) << "the wheel over the column scrolls the grid";
    expectPeriodsBesideTheirRows();
}

TEST_F(FrozenFirstColumn, NoCellIsLeftUnderIt)
{
    showDistribution();
    const int row = lastRow() - 5;
    grid()->setFocus();
    grid()->setCurrentIndex(cell(row, 49));
    ASSERT_EQ(across()->value(), across()->maximum());

    // Left, cell by cell, to the first number column: each comes out whole beside the frozen column.
    while (grid()->currentIndex().column() > 1) {
        QTest::keyClick(grid(), Qt::Key_Left);
        SCOPED_TRACE(grid()->currentIndex().column());
        EXPECT_GE(grid()->visualRect(grid()->currentIndex()).left(), grid()->columnWidth(0));
    }

    // A click on a period moves the current cell there and leaves the number columns where they are.
    scrollToTheBlues();
    const int scrolled = across()->value();
    QTest::mouseClick(frozen()->viewport(), Qt::LeftButton, {}, frozen()->visualRect(cell(row, 0)).center());
    EXPECT_EQ(grid()->currentIndex(), cell(row, 0));
    EXPECT_EQ(across()->value(), scrolled);
    EXPECT_TRUE(grid()->hasFocus()) << "the keyboard stays with the grid";
}

TEST_F(FrozenFirstColumn, OnlyTheDistributionViewHasIt)
{
    struct Step {
        int entry;
        bool frozen;
    };
    for (const Step& s : {Step{grid::GridViewList::Distribution, true}, Step{grid::GridViewList::History, false},
                          Step{grid::GridViewList::Distribution, true}, Step{grid::GridViewList::Log, false},
                          Step{grid::GridViewList::History, false}}) {
        SCOPED_TRACE(s.entry);
        list->selectView(s.entry);
        QCoreApplication::processEvents();
        EXPECT_EQ(frozen()->isVisible(), s.frozen);
        EXPECT_EQ(frozen()->model() == model(), s.frozen);
        // The grid still moves its current cell after the model it shared has gone.
        if (lastRow() < 1)
            continue;
        grid()->setFocus();
        grid()->setCurrentIndex(cell(lastRow(), 1));
        QTest::keyClick(grid(), Qt::Key_Up);
        EXPECT_EQ(grid()->currentIndex().row(), lastRow() - 1);
    }
}

} // namespace
