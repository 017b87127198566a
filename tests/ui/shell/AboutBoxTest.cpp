/*
 * Exercises the about box over a held main window. It covers the box's fixed look and centring,
 * and what the contact line shows with and without an address. It checks that every way of closing
 * deletes the box and enables the main window again, that frmAbout::Open hands back the box
 * already open, and how minimising is dealt with. The link opener passed to each box only records
 * URLs in opened, so a test can tell whether a click on the contact would have opened its link.
 */
#include "HeldWindow.h"
#include "ui/shell/ProductText.h"
#include "ui/shell/frmAbout.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace cq::ui;

namespace {

class About : public testing::Test {
protected:
    // The main window gets a fixed geometry and must be exposed before any box opens, because the
    // centring and transient-parent checks measure against it.
    void SetUp() override
    {
        main.setGeometry(100, 80, 600, 400);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }

    // A box for a program with a real contact address, unless told otherwise.
    frmAbout* open(Contact contact = Reachable)
    {
        // The box is created with new and not owned by the test; tests follow it through QPointer
        // and expect it gone once deferred deletions are sent.
        auto* box = new frmAbout(
            &main, main.hold, [this](const QUrl& url) { opened.push_back(url); }, std::move(contact));
        box->show();
        return box;
    }

    // The address is the text expected on the contact label, and the link is the URL a click on
    // that label must pass to the opener.
    inline static const Contact Reachable{QStringLiteral("team@chengqiong.cn"),
                                          QUrl(QStringLiteral("mailto:team@chengqiong.cn"))};

    cq::test::HeldWindow main;
    std::vector<QUrl> opened;
};

TEST_F(About, ShowsItsCaptionTitleAndButtonCentredOverTheMainWindow)
{
    QPointer<frmAbout> box = open();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("岱川软件工作室出品"));
    EXPECT_EQ(box->size(), QSize(228, 212));
    EXPECT_EQ(box->okButton()->text(), QStringLiteral("确定"));
    EXPECT_FALSE(box->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Frame geometries are compared, so title bars are included in the centring.
    EXPECT_EQ(box->frameGeometry().center(), main.frameGeometry().center());
    EXPECT_EQ(box->contactLabel()->text(), Reachable.address);
    EXPECT_TRUE(box->contactLabel()->font().underline());
    bool hasEmailLabel = false;
    bool namesLicence = false;
    for (QLabel* l : box->findChildren<QLabel*>()) {
        hasEmailLabel |= l->text() == QStringLiteral("电子邮件：");
        // The licence line counts only when its text, measured in the label's own font, fits
        // within the label's width.
        namesLicence |= l->text().contains(QStringLiteral("GPLv3+")) &&
                        l->toolTip().contains(QStringLiteral("GPL-3")) &&
                        l->fontMetrics().horizontalAdvance(l->text()) <= l->width();
    }
    EXPECT_TRUE(hasEmailLabel);
    EXPECT_TRUE(namesLicence) << "the version line names the licence, whole";
    box->close();
}

// The program has no real contact address: the box names the program and its
// version there, and nothing in it is a link or an address.
TEST_F(About, WithoutAContactAddressNamesTheProgramAndItsVersion)
{
    QPointer<frmAbout> box = open(ProductContact);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    // Guards the premise: with a non-empty address, this case would not test the box without one.
    ASSERT_TRUE(ProductContact.address.isEmpty()) << "a real address was given: this case tests a box without one";
    EXPECT_EQ(box->contactLabel()->text(), ProductNameAndVersion());
    EXPECT_TRUE(ProductNameAndVersion().startsWith(QStringLiteral("澄穹 ")));
    EXPECT_FALSE(box->contactLabel()->font().underline());
    for (QLabel* l : box->findChildren<QLabel*>()) {
        EXPECT_FALSE(l->text().contains(QLatin1Char('@'))) << l->text().toStdString();
        EXPECT_NE(l->text(), QStringLiteral("电子邮件："));
    }
    // Hovering and clicking the name must neither highlight it nor call the opener.
    QTest::mouseMove(box->windowHandle(), box->contactLabel()->geometry().center());
    EXPECT_FALSE(box->contactHighlighted());
    QTest::mouseClick(box->contactLabel(), Qt::LeftButton);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(box->isVisible()) << "a click on the name is not a way of closing";
    box->close();
}

TEST_F(About, EveryWayOfClosingEnablesTheMainWindow)
{
    // Each way gives a closing action and whether it should call the opener. Only the click on the
    // contact does, and it must call it exactly once with the link.
    const struct {
        const char* name;
        std::function<void(frmAbout*)> close;
        bool opensLink;
    } ways[] = {
        {"ok", [](frmAbout* b) { QTest::mouseClick(b->okButton(), Qt::LeftButton); }, false},
        {"enter", [](frmAbout* b) { QTest::keyClick(b, Qt::Key_Return); }, false},
        {"escape", [](frmAbout* b) { QTest::keyClick(b, Qt::Key_Escape); }, false},
        {"close", [](frmAbout* b) { b->close(); }, false},
        {"contact", [](frmAbout* b) { QTest::mouseClick(b->contactLabel(), Qt::LeftButton); }, true},
    };
    for (const auto& way : ways) {
        opened.clear();
        QPointer<frmAbout> box = open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        // While the box is open, the main window stays disabled.
        EXPECT_FALSE(main.isEnabled()) << way.name;
        way.close(box);
        // The window system may still report the box active after it closed.
        if (box) {
            // Sending an activation to a box that still exists makes the check below also cover an
            // activation that arrives after closing.
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(box, &activate);
        }
        EXPECT_TRUE(main.isEnabled()) << way.name;
        // Flushing deferred deletions destroys the closed box now, so its QPointer must read null
        // and the main window must stay enabled after the deletion too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(box.isNull()) << way.name;
        EXPECT_TRUE(main.isEnabled()) << way.name;
        ASSERT_EQ(opened.size(), way.opensLink ? 1u : 0u) << way.name;
        if (way.opensLink)
            EXPECT_EQ(opened[0], Reachable.link);
    }
}

TEST_F(About, OpeningAgainBringsTheOpenBoxForward)
{
    // Counts the visible top-level about boxes, to tell a reused box from a second one.
    const auto boxes = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<frmAbout*>(w) && w->isVisible() ? 1 : 0;
        return n;
    };
    QPointer<frmAbout> first = frmAbout::Open(&main, main.hold);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
    // A second Open while a box is up returns that same box and does not make another.
    EXPECT_EQ(frmAbout::Open(&main, main.hold), first.data());
    EXPECT_EQ(boxes(), 1);
    EXPECT_FALSE(main.isEnabled());

    QTest::mouseClick(first->okButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(boxes(), 0);

    // Once closed, the next opening is a new box.
    QPointer<frmAbout> second = frmAbout::Open(&main, main.hold);
    EXPECT_EQ(boxes(), 1);
    EXPECT_FALSE(main.isEnabled());
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.isEnabled());
}

// Under a window manager the box offers neither minimise nor maximise, and
// belongs to the main window; a minimise that comes anyway (a shortcut of the
// window manager) never leaves a disabled main window with nothing to answer.
TEST_F(About, CannotBeMinimisedOrMaximisedAwayFromTheMainWindow)
{
    QPointer<frmAbout> box = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    QCoreApplication::processEvents();
    const Qt::WindowFlags flags = box->windowFlags();
    // The type mask leaves only the window type bits, which must say Dialog.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    ASSERT_TRUE(box->windowHandle());
    EXPECT_EQ(box->windowHandle()->transientParent(), main.windowHandle());

    const auto minimise = [&] {
        box->setWindowState(box->windowState() | Qt::WindowMinimized);
        // The 50 ms wait gives the window system time to apply the state and the box time to react
        // to it.
        QTest::qWait(50);
    };
    // Over a main window on the screen the box comes back, in front of a disabled main window.
    minimise();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isMinimized());
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(main.isEnabled());

    // With the main window away too, the main window works when it comes back.
    main.showMinimized();
    minimise();
    EXPECT_TRUE(main.isEnabled()) << "a minimised box must not leave the main window disabled";
    main.showNormal();
    // After the restore, exactly one must hold: either the box is still minimised and the main
    // window works, or the box is back and the main window waits on it.
    EXPECT_TRUE(box->isMinimized() == main.isEnabled()) << "either the box is up or the main window works";

    // Opening it again brings the box back.
    EXPECT_EQ(frmAbout::Open(&main, main.hold), box.data());
    EXPECT_FALSE(box->isMinimized());
    box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(About, ContactTurnsBlueUnderThePointerAndBackOverTheBox)
{
    QPointer<frmAbout> box = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    QLabel* contact = box->contactLabel();
    const QColor normal = contact->palette().color(QPalette::WindowText);
    QTest::mouseMove(box->windowHandle(), contact->geometry().center());
    EXPECT_TRUE(box->contactHighlighted());
    EXPECT_EQ(contact->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // The point is near the box's right edge at height 110, inside the box but off the contact
    // label.
    QTest::mouseMove(box->windowHandle(), QPoint(box->width() - 6, 110));
    EXPECT_FALSE(box->contactHighlighted());
    EXPECT_EQ(contact->palette().color(QPalette::WindowText), normal);
    box->close();
}

} // namespace
