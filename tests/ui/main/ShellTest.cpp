// The main window's frame, and its about box opened from the title in the bottom bar.
#include "RunningProgram.h"

#include "ui/grid/GridPanel.h"
#include "ui/grid/GridViewList.h"
#include "ui/shell/SkinPiece.h"
#include "ui/shell/frmAbout.h"

#include <QApplication>
#include <QLabel>
#include <QRegion>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

namespace {
int aboutBoxes()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += qobject_cast<ui::frmAbout*>(w) && w->isVisible() ? 1 : 0;
    return n;
}
} // namespace

TEST(Shell, TheTitleOpensOneAboutBoxAndItsClosingGivesTheWindowBack)
{
    RunningProgram r;
    QLabel* title = r.window().titleLabel();
    QTest::mouseClick(title, Qt::LeftButton);
    ASSERT_EQ(aboutBoxes(), 1);
    EXPECT_FALSE(r.window().isEnabled());

    // A second click on the title while the box is open.
    QTest::mouseClick(title, Qt::LeftButton);
    EXPECT_EQ(aboutBoxes(), 1);

    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<ui::frmAbout*>(w); box && box->isVisible())
            QTest::keyClick(box, Qt::Key_Escape);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(aboutBoxes(), 0);
    EXPECT_TRUE(r.window().isEnabled());
}

TEST(Shell, TheSkinLeavesNoBareWindowShowing)
{
    RunningProgram r;
    QRegion bare(r.window().rect());
    for (const ui::SkinPiece* piece : r.window().findChildren<ui::SkinPiece*>())
        bare -= piece->geometry();
    EXPECT_TRUE(bare.isEmpty()) << "first bare spot: " << bare.boundingRect().x() << "," << bare.boundingRect().y()
                                << " " << bare.boundingRect().width() << "x" << bare.boundingRect().height();
}

TEST(Shell, TheGridAndItsScrollBarsFitTheirPlace)
{
    RunningProgram r;
    ui::grid::GridPanel* panel = r.window().gridPanel();
    for (int view : {ui::grid::GridViewList::History, ui::grid::GridViewList::Distribution}) {
        SCOPED_TRACE(view);
        r.window().viewList()->selectView(view);
        QCoreApplication::processEvents();
        const QTableView* grid = panel->grid();
        EXPECT_LE(grid->geometry().right(), panel->rect().right()) << "the grid is not cut at the right";
        EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
        const QRect bar(grid->verticalScrollBar()->mapTo(panel, QPoint(0, 0)), grid->verticalScrollBar()->size());
        EXPECT_TRUE(panel->rect().contains(bar)) << "the rows' scroll bar can be reached";
    }
}
