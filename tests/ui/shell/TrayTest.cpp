/*
 * Exercises cSysTray_ro against plain owner widgets, passing a callback that says whether a
 * notification area exists, so both the tray-icon path and the minimise path run on any desktop.
 * The tests drive the wrapped QSystemTrayIcon by emitting its activated signal and by keying its
 * context menu. They watch inTrayChanged, mouseDown, mouseUp, mouseDblClick and exitRequested with
 * QSignalSpy. Several tests connect a mouseDown handler that calls setInTray(false), so the timing
 * between delivering a press and leaving the tray is checked too.
 */
#include "ui/art/AppIconArt.h"
#include "ui/shell/cSysTray_ro.h"

#include <QCoreApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

using cq::ui::cSysTray_ro;

namespace {

// Availability callbacks: Available lets the tray use the notification area, while Missing makes
// it minimise the owner instead.
auto Available = [] { return true; };
auto Missing = [] { return false; };

TEST(Tray, SwitchingOnOrOffTwiceChangesOnce)
{
    QWidget owner;
    cSysTray_ro tray(&owner, nullptr, Available);
    QSignalSpy changed(&tray, &cSysTray_ro::inTrayChanged);
    // Repeating a value emits nothing: four calls give two signals.
    tray.setInTray(true);
    tray.setInTray(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(tray.InTray());
    EXPECT_TRUE(tray.systemIcon()->isVisible());
    EXPECT_TRUE(tray.usesNotificationArea());
    tray.setInTray(false);
    tray.setInTray(false);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(tray.InTray());
    EXPECT_FALSE(tray.systemIcon()->isVisible());
}

TEST(Tray, RefusesAnEmptyIconAndTakesARealOne)
{
    QWidget owner;
    cSysTray_ro tray(&owner, nullptr, Available);
    // cacheKey identifies the icon data, so an unchanged key shows that the empty icon was refused
    // by both the wrapper and the system icon.
    const qint64 before = tray.TrayIcon().cacheKey();
    ASSERT_FALSE(tray.TrayIcon().isNull());
    tray.setTrayIcon(QIcon());
    EXPECT_EQ(tray.TrayIcon().cacheKey(), before);
    EXPECT_EQ(tray.systemIcon()->icon().cacheKey(), before);

    const QIcon other(cq::ui::art::AppIconPixmap(32));
    tray.setTrayIcon(other);
    EXPECT_EQ(tray.systemIcon()->icon().cacheKey(), other.cacheKey());
}

TEST(Tray, TooltipShowsAtMostSixtyThreeCharacters)
{
    QWidget owner;
    cSysTray_ro tray(&owner, nullptr, Available);
    EXPECT_EQ(tray.systemIcon()->toolTip(), cSysTray_ro::DefaultTip);
    const struct {
        QString tip;
        QString shown;
    } cases[] = {
        {QString(63, QChar(u'澄')), QString(63, QChar(u'澄'))},
        {QString(64, QChar(u'穹')), QString(63, QChar(u'穹'))},
        {QString(62, QLatin1Char('a')) + QStringLiteral("𝟘𝟙"), QString(62, QLatin1Char('a'))},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        tray.setTrayTip(c.tip);
        // TrayTip keeps the full text; only the shown tip and the system icon's tooltip are cut.
        EXPECT_EQ(tray.TrayTip(), c.tip);
        EXPECT_EQ(tray.shownTip(), c.shown);
        EXPECT_EQ(tray.systemIcon()->toolTip(), c.shown);
    }
}

TEST(Tray, ClicksOnTheIconComeBackAsButtonEvents)
{
    QWidget owner;
    cSysTray_ro tray(&owner, nullptr, Available);
    tray.setInTray(true);
    const struct {
        QSystemTrayIcon::ActivationReason reason;
        int downButton; // 0: no press reported
        int doubleButton;
    } cases[] = {{QSystemTrayIcon::Trigger, 1, 0},
                 {QSystemTrayIcon::Context, 2, 0},
                 {QSystemTrayIcon::DoubleClick, 0, 1},
                 {QSystemTrayIcon::MiddleClick, 0, 0}};
    for (const auto& c : cases) {
        QSignalSpy down(&tray, &cSysTray_ro::mouseDown);
        QSignalSpy up(&tray, &cSysTray_ro::mouseUp);
        QSignalSpy twice(&tray, &cSysTray_ro::mouseDblClick);
        Q_EMIT tray.systemIcon()->activated(c.reason);
        // Lets any deferred delivery of the press run before the counts are read.
        QCoreApplication::processEvents();
        ASSERT_EQ(down.count(), c.downButton ? 1 : 0) << c.reason;
        EXPECT_EQ(up.count(), down.count());
        if (c.downButton)
            EXPECT_EQ(down.at(0), (QList<QVariant>{c.downButton, 0}));
        ASSERT_EQ(twice.count(), c.doubleButton ? 1 : 0) << c.reason;
    }
}

TEST(Tray, APressRestoresOnlyOnceTheIconHasDeliveredIt)
{
    // The main window's answer to a press: the icon goes, the windows come back.
    QWidget owner;
    cSysTray_ro tray(&owner, nullptr, Available);
    QObject::connect(&tray, &cSysTray_ro::mouseDown, &tray, [&] { tray.setInTray(false); });
    const struct {
        QSystemTrayIcon::ActivationReason reason;
        int button;
    } cases[] = {{QSystemTrayIcon::Trigger, 1}, {QSystemTrayIcon::Context, 2}};
    for (const auto& c : cases) {
        tray.setInTray(true);
        QSignalSpy down(&tray, &cSysTray_ro::mouseDown);

        Q_EMIT tray.systemIcon()->activated(c.reason);
        // The handler hides the icon, yet it is still visible right after activated, so the hide
        // is deferred until events are processed.
        EXPECT_TRUE(tray.systemIcon()->isVisible()) << "the icon is still delivering the press, " << c.reason;
        // A second report of the same click (a double click) once the icon is gone restores nothing more.
        QCoreApplication::processEvents();
        // This second report arrives after the icon is gone, and down must still count one.
        Q_EMIT tray.systemIcon()->activated(c.reason);
        QCoreApplication::processEvents();

        EXPECT_FALSE(tray.InTray()) << c.reason;
        EXPECT_FALSE(tray.systemIcon()->isVisible()) << c.reason;
        ASSERT_EQ(down.count(), 1) << c.reason;
        EXPECT_EQ(down.at(0), (QList<QVariant>{c.button, 0}));
    }
}

// Where no mouse reaches the icon, the keyboard does: the desktop's key for
// the icon's menu opens it, and a key of the menu brings the program back
// (as a left press) or ends it.
TEST(Tray, TheIconsMenuBringsTheProgramBackByKeys)
{
    QWidget owner;
    cSysTray_ro tray(&owner, nullptr, Available);
    QMenu* menu = tray.systemIcon()->contextMenu();
    ASSERT_NE(menu, nullptr);
    // Exactly two actions: restore first, which is also the default, and exit second.
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0], tray.restoreAction()) << "the way back comes first";
    EXPECT_EQ(menu->defaultAction(), tray.restoreAction());
    EXPECT_EQ(menu->actions()[1], tray.exitAction());

    const struct {
        const char* how;
        std::vector<int> keys;
        int presses;
        int exits;
    } cases[] = {{"its key", {Qt::Key_S}, 1, 0},
                 {"the arrow and Enter", {Qt::Key_Down, Qt::Key_Return}, 1, 0},
                 {"the end's key", {Qt::Key_X}, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        tray.setInTray(true);
        QSignalSpy down(&tray, &cSysTray_ro::mouseDown);
        QSignalSpy exit(&tray, &cSysTray_ro::exitRequested);
        menu->popup(QPoint(20, 20));
        // The menu must be on screen before the keys are sent to it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        for (int key : c.keys)
            QTest::keyClick(menu, Qt::Key(key));
        QCoreApplication::processEvents();
        EXPECT_FALSE(menu->isVisible());
        ASSERT_EQ(down.count(), c.presses);
        if (c.presses)
            EXPECT_EQ(down.at(0), (QList<QVariant>{1, 0}));
        EXPECT_EQ(exit.count(), c.exits);
        // Leaves the tray after each case so the next setInTray(true) is a real change.
        tray.setInTray(false);
    }
}

TEST(Tray, HidesIntoTheNotificationAreaWhenThereIsOne)
{
    QWidget owner, notice;
    owner.show();
    notice.show();
    cSysTray_ro tray(&owner, nullptr, Available);
    // hideProgram takes every window to hide; with a notification area all of them are hidden and
    // the icon is shown.
    tray.hideProgram({&owner, &notice});
    EXPECT_TRUE(tray.InTray());
    EXPECT_TRUE(tray.systemIcon()->isVisible());
    EXPECT_FALSE(owner.isVisible());
    EXPECT_FALSE(notice.isVisible());
}

TEST(Tray, WithoutNotificationAreaTheOwnerIsMinimisedAndItsReturnRestores)
{
    QWidget owner, notice;
    owner.show();
    notice.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    cSysTray_ro tray(&owner, nullptr, Missing);
    QSignalSpy down(&tray, &cSysTray_ro::mouseDown);
    QObject::connect(&tray, &cSysTray_ro::mouseDown, &tray, [&] { tray.setInTray(false); });

    tray.hideProgram({&owner, &notice});
    EXPECT_TRUE(tray.InTray());
    EXPECT_FALSE(tray.usesNotificationArea());
    // Without an area no icon appears; the owner is minimised rather than hidden, while the other
    // windows are hidden.
    EXPECT_FALSE(tray.systemIcon()->isVisible());
    EXPECT_TRUE(owner.isMinimized());
    EXPECT_TRUE(owner.isVisible()); // still reachable from the task bar
    EXPECT_FALSE(notice.isVisible());
    EXPECT_EQ(down.count(), 0);

    // Restoring the owner from minimised counts as one left press while the tray state is set.
    owner.showNormal();
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down.at(0), (QList<QVariant>{1, 0}));
    EXPECT_FALSE(tray.InTray());
    // Later minimising by hand is not a tray return.
    owner.showMinimized();
    owner.showNormal();
    // The first restore cleared the tray state, so a later restore emits nothing.
    EXPECT_EQ(down.count(), 1);
}

} // namespace
