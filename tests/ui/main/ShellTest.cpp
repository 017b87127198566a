// The main window's frame, and its about box opened from the title in the bottom bar.
#include "RunningProgram.h"

#include "ui/shell/SkinPiece.h"
#include "ui/shell/frmAbout.h"

#include <QApplication>
#include <QLabel>
#include <QRegion>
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
