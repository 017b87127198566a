/*
 * Checks frmInitapp's window flags, size and tip area, that each progress tip paints a different
 * picture into that area, and that its load timer emits loadMainWindow once and then stops. The
 * timer test relies on QSignalSpy::wait running the event loop so that the real timer can fire.
 */
#include "ui/art/SplashArt.h"
#include "ui/shell/frmInitapp.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using cq::ui::frmInitapp;

namespace {

TEST(Splash, IsABorderlessTopmostWindowOfThePictureSize)
{
    frmInitapp splash;
    EXPECT_EQ(splash.size(), cq::ui::art::SplashPictureSize());
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(splash.focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(splash.cancelButton()->isHidden()) << "取消 only while the start-up update asks its sources";
    const QRect tip = splash.tipRect();
    // The tip area starts at 15% of the width and 73% of the height, rounded; a 500×300 picture
    // would give (75, 219).
    EXPECT_EQ(tip.topLeft(), QPoint(qRound(splash.width() * 0.15), qRound(splash.height() * 0.73)));
    EXPECT_TRUE(splash.rect().contains(tip));
}

TEST(Splash, EachProgressStateShowsItsOwnPicture)
{
    frmInitapp splash;
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    const frmInitapp::Tip tips[] = {frmInitapp::Tip::None, frmInitapp::Tip::StorePreparing, frmInitapp::Tip::Linking,
                                    frmInitapp::Tip::FetchFailed};
    std::vector<QImage> seen;
    for (frmInitapp::Tip tip : tips) {
        splash.showTip(tip);
        EXPECT_EQ(splash.tip(), tip);
        // Only the tip rectangle is grabbed, so the images can differ only through the tip's
        // painting.
        seen.push_back(splash.grab(splash.tipRect()).toImage());
    }
    // Compares each pair once: four tips give six comparisons.
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j)
            EXPECT_NE(seen[i], seen[j]) << i << " " << j;
    // Back to none restores the bare splash.
    splash.showTip(frmInitapp::Tip::None);
    EXPECT_EQ(splash.grab(splash.tipRect()).toImage(), seen[0]);
}

TEST(Splash, TimerAsksForTheMainWindowOnceAndSwitchesOff)
{
    frmInitapp splash;
    QSignalSpy load(&splash, &frmInitapp::loadMainWindow);
    EXPECT_FALSE(splash.loadTimerActive());
    splash.startLoadTimer();
    EXPECT_TRUE(splash.loadTimerActive());
    // Waits up to 5 s for the first signal, then another twice LoadDelayMs to show that no second
    // signal follows.
    ASSERT_TRUE(load.wait(5000));
    EXPECT_FALSE(splash.loadTimerActive());
    QTest::qWait(frmInitapp::LoadDelayMs * 2);
    EXPECT_EQ(load.count(), 1);
}

} // namespace
