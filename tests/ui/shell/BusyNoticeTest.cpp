/*
 * Tests the busy notice shown over the main window while an operation runs. It uses a tray helper
 * whose availability comes from a lambda, and running flags that read the fixture's searching and
 * logTask. BusyNotice(true) shows a single notice and disables the main window, and
 * BusyNotice(false) hides it and enables the window again. A double-click on the overlay hides
 * everything to the tray, or minimises when there is no tray. Coming back restores the notice or
 * asks for search progress, depending on what is still running.
 */
#include "HeldWindow.h"
#include "ui/shell/cSysTray_ro.h"
#include "ui/shell/frmTipBusy.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace cq::ui;

namespace {

class Busy : public testing::Test {
protected:
    void SetUp() override
    {
        main.setGeometry(100, 80, 600, 400);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }

    frmTipBusy& notice(bool trayAvailable = true)
    {
        // Each call replaces the tray and the notice. The lambdas read searching and logTask when
        // the notice asks, so a test may set them after calling notice().
        tray = std::make_unique<cSysTray_ro>(&main, nullptr, [trayAvailable] { return trayAvailable; });
        busy = std::make_unique<frmTipBusy>(
            &main, tray.get(), RunningFlags{[this] { return searching; }, [this] { return logTask; }}, main.hold);
        return *busy;
    }

    int visibleNotices() const
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<frmTipBusy*>(w) && w->isVisible();
        return n;
    }

    // The double-click goes to the overlay at (20, 20); the overlay covers the whole notice.
    void doubleClickNotice() { QTest::mouseDClick(busy->overlay(), Qt::LeftButton, {}, QPoint(20, 20)); }

    cq::test::HeldWindow main;
    std::unique_ptr<cSysTray_ro> tray;
    std::unique_ptr<frmTipBusy> busy;
    bool searching = false;
    bool logTask = false;
};

TEST_F(Busy, OnTwiceShowsOneNoticeOverTheDisabledMainWindow)
{
    frmTipBusy& n = notice();
    n.BusyNotice(true);
    // A second call with true must not add a second notice.
    n.BusyNotice(true);
    EXPECT_EQ(visibleNotices(), 1);
    EXPECT_FALSE(main.isEnabled());
    EXPECT_TRUE(n.isEnabled()); // the notice itself still takes the double-click
    EXPECT_TRUE(n.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(n.geometry().center(), main.geometry().center());
    EXPECT_EQ(n.caption(), frmTipBusy::LongCaption);
    EXPECT_EQ(n.overlay()->toolTip(), QStringLiteral("双击这里隐藏"));
    EXPECT_EQ(n.overlay()->geometry(), n.rect());

    n.BusyNotice(false);
    EXPECT_EQ(visibleNotices(), 0);
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(Busy, CaptionAlternatesBetweenLongAndShort)
{
    frmTipBusy& n = notice();
    EXPECT_EQ(frmTipBusy::LongCaption, QStringLiteral("操作正在进行(双击最小化)") + QString(4, QChar(0x2026)));
    EXPECT_EQ(frmTipBusy::ShortCaption, QStringLiteral("操作正在进行(双击最小化)") + QString(2, QChar(0x2026)));
    // Blinking starts from the long caption and alternates: short, long, short. The two captions
    // differ only in the count of U+2026 characters, four against two.
    const QString expected[] = {frmTipBusy::ShortCaption, frmTipBusy::LongCaption, frmTipBusy::ShortCaption};
    for (const QString& text : expected) {
        n.blink();
        EXPECT_EQ(n.caption(), text);
    }
}

TEST_F(Busy, BlinksOnlyWhileItIsTheActiveWindow)
{
    frmTipBusy& n = notice();
    n.BusyNotice(true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&n));
    EXPECT_TRUE(n.isBlinking());

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Blinking stops when another window takes activation and starts again when the notice is
    // reactivated. The main window stays disabled throughout.
    EXPECT_FALSE(n.isBlinking());

    n.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&n));
    EXPECT_TRUE(n.isBlinking());
    EXPECT_FALSE(main.isEnabled());

    n.BusyNotice(false);
    EXPECT_FALSE(n.isBlinking());
}

TEST_F(Busy, DoubleClickHidesEverythingAndTheOperationKeepsTheMainWindowDisabled)
{
    frmTipBusy& n = notice();
    n.BusyNotice(true);
    doubleClickNotice();
    EXPECT_TRUE(tray->InTray());
    EXPECT_FALSE(n.isVisible());
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(main.isEnabled());
    // The operation ends while hidden: the main window is enabled again.
    n.BusyNotice(false);
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(Busy, ReturnFromTrayBringsBackWhatIsStillRunning)
{
    // A running log task or the tag Busy brings the notice back. Searching instead leaves it
    // hidden and emits searchProgressWanted once. With nothing running, or the tag Free, nothing
    // comes back.
    const struct {
        bool searching;
        bool logTask;
        QString tag;
        bool noticeBack;
        bool progressWanted;
    } cases[] = {
        {false, true, {}, true, false},
        {false, false, {}, false, false},
        {false, false, QStringLiteral("Busy"), true, false},
        {false, false, QStringLiteral("Free"), false, false},
        {true, true, QStringLiteral("Busy"), false, true},
    };
    for (const auto& c : cases) {
        frmTipBusy& n = notice();
        searching = c.searching;
        logTask = c.logTask;
        n.setTag(c.tag);
        QSignalSpy progress(&n, &frmTipBusy::searchProgressWanted);
        n.BusyNotice(true);
        doubleClickNotice();
        ASSERT_FALSE(main.isVisible());

        Q_EMIT tray->systemIcon()->activated(QSystemTrayIcon::Context); // right button restores too
        // Lets the restore triggered by the tray activation run before the checks.
        QCoreApplication::processEvents();
        EXPECT_FALSE(tray->InTray());
        EXPECT_TRUE(main.isVisible());
        EXPECT_EQ(n.isVisible(), c.noticeBack) << c.logTask << c.tag.toStdString();
        EXPECT_EQ(progress.count(), c.progressWanted ? 1 : 0);
        // Ends each case's operation before the next case replaces the tray and the notice.
        n.BusyNotice(false);
    }
}

TEST_F(Busy, WithoutTrayTheDoubleClickMinimisesAndRestoringBringsTheNoticeBack)
{
    // The tray is reported unavailable, so hiding has to fall back to minimising the main window.
    frmTipBusy& n = notice(false);
    logTask = true;
    n.BusyNotice(true);
    doubleClickNotice();
    EXPECT_TRUE(main.isMinimized());
    EXPECT_FALSE(n.isVisible());

    // Because logTask is still set, restoring the main window brings the notice back and leaves
    // the main window disabled.
    main.showNormal();
    EXPECT_FALSE(main.isMinimized());
    EXPECT_TRUE(n.isVisible());
    EXPECT_FALSE(tray->InTray());
    EXPECT_FALSE(main.isEnabled());
}

} // namespace
