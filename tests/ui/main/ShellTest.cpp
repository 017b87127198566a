// The main window's frame, and its about box opened from the title in the bottom bar.
#include "RunningProgram.h"

#include "ui/StoreWork.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/GridViewList.h"
#include "ui/shell/PictureButton.h"
#include "ui/shell/PictureButtonStrip.h"
#include "ui/shell/SkinPiece.h"
#include "ui/shell/frmAbout.h"
#include "ui/shell/frmTipBusy.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QRegion>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <QThread>

#include <algorithm>
#include <atomic>
#include <vector>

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
    EXPECT_TRUE(r.window().inputHeld());

    // A second click on the title while the box is open.
    QTest::mouseClick(title, Qt::LeftButton);
    EXPECT_EQ(aboutBoxes(), 1);

    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<ui::frmAbout*>(w); box && box->isVisible())
            QTest::keyClick(box, Qt::Key_Escape);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(aboutBoxes(), 0);
    EXPECT_FALSE(r.window().inputHeld());
}

// While a run holds the window, its controls take no input but the exit
// button; the busy notice offers 停止 only where a stop ends the run.
TEST(Shell, ARunHoldsEveryControlButTheExitButton)
{
    using Run = ui::Session::Run;
    RunningProgram r;
    ui::frmMain& w = r.window();
    QWidget* exit = w.buttons()->button(ui::PictureButtonStrip::Exit);
    QWidget* go = w.buttons()->button(ui::PictureButtonStrip::Go);
    for (const auto& [run, stoppable] : {std::pair{Run::Shrink, true}, std::pair{Run::DeleteRemoved, false}}) {
        SCOPED_TRACE(static_cast<int>(run));
        std::atomic<bool> release{false};
        ASSERT_TRUE(r.session().runJob(run, nullptr,
                                       [&release](const ui::WorkContext& work) {
                                           while (!release && !work.stopWanted())
                                               QThread::msleep(2);
                                       },
                                       {}));
        EXPECT_TRUE(w.inputHeld());
        EXPECT_TRUE(exit->isEnabled());
        EXPECT_FALSE(go->isEnabled());
        EXPECT_FALSE(w.gridPanel()->isEnabled());
        EXPECT_TRUE(w.busy()->isVisible());
        EXPECT_EQ(w.busy()->stopLabel()->isVisibleTo(w.busy()), stoppable);
        release = true;
        r.waitIdle();
        EXPECT_FALSE(w.inputHeld());
        EXPECT_TRUE(go->isEnabled());
        EXPECT_TRUE(w.gridPanel()->isEnabled());
    }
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

namespace {
// The darkest sky of a patch, channel by channel: stars only add light, and a
// star's glow never reaches every corner of the patch.
QColor SkyOfPatch(const QImage& image, const QRect& patch)
{
    int r = 255, g = 255, b = 255;
    for (int y = patch.top(); y <= patch.bottom(); ++y)
        for (int x = patch.left(); x <= patch.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            r = std::min(r, c.red());
            g = std::min(g, c.green());
            b = std::min(b, c.blue());
        }
    return QColor(r, g, b);
}
} // namespace

// Where two pieces of the frame meet beside each other, the window shows the
// same sky on both sides: no edge, no band ending short, no piece of one
// column hidden under another.
TEST(Shell, TheFramesPiecesMeetWithoutASeam)
{
    RunningProgram r;
    ui::frmMain& w = r.window();
    const QImage shot = w.grab().toImage();
    ASSERT_EQ(shot.size(), w.size());
    const ui::SkinLayout& l = w.skinLayout();
    QRegion controls;
    for (const QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !qobject_cast<const ui::SkinPiece*>(child))
            controls += child->geometry();
    // Patches either side of the join; on the divider's side, what it shows
    // right of its groove (whose last line is at its middle).
    constexpr int Half = 4;
    const int besideGroove = l.divider[1].left() + l.divider[1].width() / 2 + 1;
    const struct {
        const char* where;
        int from;     // first column of the left patch
        int boundary; // first column of the piece on the right
    } joins[] = {{"divider | right panel", besideGroove, l.rightPanel[1].left()},
                 {"right panel | right edge", l.rightEdge[1].left() - 4, l.rightEdge[1].left()}};
    for (const auto& join : joins) {
        SCOPED_TRACE(join.where);
        const int side = join.boundary - join.from;
        ASSERT_GE(side, 2);
        int compared = 0;
        for (int y = l.rightPanel[1].top() + Half; y <= l.rightPanel[1].bottom() - Half; ++y) {
            const QRect left(join.from, y - Half, side, 2 * Half + 1);
            const QRect right(join.boundary, y - Half, side, 2 * Half + 1);
            if (controls.intersects(left.united(right)))
                continue;
            ++compared;
            const QColor a = SkyOfPatch(shot, left), b = SkyOfPatch(shot, right);
            const int step =
                std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
            ASSERT_LE(step, 3) << "at y " << y << ": " << a.name().toStdString() << " beside "
                               << b.name().toStdString();
        }
        EXPECT_GT(compared, l.rightPanel[1].height() / 4) << "the join is seen along a good part of its length";
    }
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
