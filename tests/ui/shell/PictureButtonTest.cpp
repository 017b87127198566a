/*
 * Drives a PictureButtonStrip inside a real, shown window with QTest mouse and key events. It
 * checks the look each of its six buttons shows, their tooltips, the released signal and the
 * strip's pressed flag. The ButtonWindow fixture lays the buttons out in a row and registers a
 * frame piece and a list as restore areas. Its helpers turn the six looks into a vector, so each
 * check compares the whole row at once. Most tests move the pointer before they press or release,
 * because the hover and press looks depend on where the pointer last was.
 */
#include "ui/shell/PictureButtonStrip.h"
#include "ui/shell/SkinPiece.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace cq::ui;
using art::ButtonLook;
using Strip = PictureButtonStrip;

namespace {

// A window holding the six buttons in a row, a frame piece and a list.
class ButtonWindow : public testing::Test {
protected:
    // Every widget is parented to window, so Qt deletes them with it; the strip must exist first
    // because the buttons are reached through it.
    void SetUp() override
    {
        window.resize(640, 200);
        strip = new Strip(&window);
        int x = 10;
        // Places buttons First..Last left to right at y 10 with a 12-pixel gap, so the centres
        // never share a button; for example a 40-wide button at x 10 puts the next one at x 62.
        for (int i = Strip::First; i <= Strip::Last; ++i) {
            strip->button(i)->move(x, 10);
            x += strip->button(i)->width() + 12;
        }
        // The frame piece and the list sit below the row of buttons, so moving to either centre
        // takes the pointer off the buttons.
        piece = new SkinPiece(art::SkinColumn::Center, 4, &window);
        piece->setGeometry(0, 100, 300, 48);
        list = new QListWidget(&window);
        list->setGeometry(320, 80, 200, 100);
        // Both widgets become restore areas: the pointer entering either one must return every
        // button to Normal, which FramePiecesAndListsRestoreEveryPicture checks.
        strip->watchRestoreArea(piece);
        strip->watchRestoreArea(list);
        window.show();
        // Pointer events need a mapped window; without this wait the first mouseMove could reach a
        // window that is not yet exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    PictureButton* b(int index) const { return strip->button(index); }
    // The centre is in the button's parent coordinates, and the tests pass it to mouse moves
    // relative to the window.
    QPoint centre(int index) const { return b(index)->geometry().center(); }

    // The looks of buttons 12..17, in order.
    std::vector<ButtonLook> looks() const
    {
        // Slot i holds button First + i, so slot 0 is button 12 and slot 5 is button 17.
        std::vector<ButtonLook> all;
        for (int i = Strip::First; i <= Strip::Last; ++i)
            all.push_back(b(i)->look());
        return all;
    }
    // Builds the expected row with a single button changed; for example only(14, Hover) puts Hover
    // in slot 2 and Normal in the other five, so index must lie within First..Last.
    static std::vector<ButtonLook> only(int index, ButtonLook look)
    {
        std::vector<ButtonLook> all(6, ButtonLook::Normal);
        all[size_t(index - Strip::First)] = look;
        return all;
    }
    // The expected row after any restore: all six Normal.
    static std::vector<ButtonLook> none() { return std::vector<ButtonLook>(6, ButtonLook::Normal); }

    // window outlives the test body, so the raw child pointers below stay valid for every test.
    QWidget window;
    Strip* strip = nullptr;
    SkinPiece* piece = nullptr;
    QListWidget* list = nullptr;
};

// Button 14 is left out because its tooltip depends on the selection panel; the index is streamed
// so a failure shows which button's text differs.
TEST_F(ButtonWindow, FixedTooltipsNameTheAccelerators)
{
    const std::pair<int, QString> cases[] = {{12, QStringLiteral("向后移动一期（PageUp）")},
                                             {13, QStringLiteral("向前移动一期（PageDown）")},
                                             {15, QStringLiteral("最小化到系统托盘里（Ctrl+M）")},
                                             {16, QStringLiteral("帮助手册（F1）")},
                                             {17, QStringLiteral("退出程序（Ctrl+Q）")}};
    for (const auto& [index, tip] : cases)
        EXPECT_EQ(b(index)->toolTip(), tip) << index;
}

TEST_F(ButtonWindow, GoTooltipFollowsTheSelectionPanel)
{
    bool panelVisible = true;
    // The strip keeps the callback and reads it when the pointer hovers, so changing panelVisible
    // between moves switches the Go tooltip without calling the strip again.
    strip->setSelectionPanelVisible([&] { return panelVisible; });
    QTest::mouseMove(&window, centre(Strip::Go));
    EXPECT_EQ(b(Strip::Go)->toolTip(), QStringLiteral("开始生成包号号码的全组合（F5）"));
    panelVisible = false;
    // Moves one pixel further so this is a new position and the strip sees another move while the
    // pointer is over Go.
    QTest::mouseMove(&window, centre(Strip::Go) + QPoint(1, 0));
    EXPECT_EQ(b(Strip::Go)->toolTip(), QStringLiteral("开始搜索符合条件的全部号码组合（F5）"));
}

TEST_F(ButtonWindow, QuickMovesLeaveExactlyOneHoverPicture)
{
    // The order jumps across the row and back, so a button left by a long jump must also drop its
    // hover look; at each stop only the button under the pointer shows Hover.
    for (int index : {12, 14, 17, 13, 16, 15, 12}) {
        QTest::mouseMove(&window, centre(index));
        EXPECT_EQ(looks(), only(index, ButtonLook::Hover)) << index;
    }
}

TEST_F(ButtonWindow, FramePiecesAndListsRestoreEveryPicture)
{
    // Each pass first hovers button 14 so there is a look to clear, then enters one restore area.
    const QPoint restorers[] = {piece->geometry().center(), list->geometry().center()};
    for (QPoint over : restorers) {
        QTest::mouseMove(&window, centre(14));
        ASSERT_EQ(looks(), only(14, ButtonLook::Hover));
        QTest::mouseMove(&window, over);
        EXPECT_EQ(looks(), none());
    }
    QTest::mouseMove(&window, centre(13));
    // restoreAll has the same effect as entering a restore area, even while the pointer still
    // rests on button 13.
    strip->restoreAll();
    EXPECT_EQ(looks(), none());
}

TEST_F(ButtonWindow, PressedPictureStaysUntilThePointerPassesTheFrame)
{
    QSignalSpy released(strip, &Strip::released);
    // The hover starts on 16; pressing 15 must clear it, leaving 15 as the only button not Normal.
    QTest::mouseMove(&window, centre(16));
    QTest::mousePress(b(15), Qt::LeftButton);
    EXPECT_EQ(looks(), only(15, ButtonLook::Pressed));
    EXPECT_TRUE(strip->pressedFlag());

    // Held and dragged towards another button: the pressed button keeps the
    // pointer, and nothing changes.
    const QPoint over16 = b(15)->mapFromParent(centre(16));
    QMouseEvent drag(QEvent::MouseMove, QPointF(over16), QPointF(b(15)->mapToGlobal(over16)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b(15), &drag);
    EXPECT_EQ(looks(), only(15, ButtonLook::Pressed));
    // Released away from the button: no command, picture kept.
    QTest::mouseRelease(b(15), Qt::LeftButton, {}, QPoint(b(15)->width() / 2, 50));
    EXPECT_EQ(released.count(), 0);
    EXPECT_FALSE(strip->pressedFlag());
    EXPECT_EQ(looks(), only(15, ButtonLook::Pressed));

    QTest::mouseMove(&window, piece->geometry().center());
    EXPECT_EQ(looks(), none());
}

TEST_F(ButtonWindow, ReleaseOverTheButtonRunsItsCommandWithEitherMouseButton)
{
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        bool flagDuringCommand = false;
        // Reads pressedFlag from inside the released handler; the flag is set while the command
        // runs and cleared afterwards.
        auto c = QObject::connect(strip, &Strip::released, strip, [&] { flagDuringCommand = strip->pressedFlag(); });
        QSignalSpy released(strip, &Strip::released);
        QTest::mouseClick(b(Strip::Exit), button);
        // Disconnects before the next pass, because the lambda captures this pass's local by
        // reference.
        QObject::disconnect(c);
        ASSERT_EQ(released.count(), 1);
        // Argument 0 is the button index and argument 1 the mouse button, so a right click runs
        // the command too.
        EXPECT_EQ(released.at(0).at(0).toInt(), Strip::Exit);
        EXPECT_EQ(released.at(0).at(1).value<Qt::MouseButton>(), button);
        EXPECT_TRUE(flagDuringCommand);
        EXPECT_FALSE(strip->pressedFlag());
        // After the click the button shows Hover rather than Normal.
        EXPECT_EQ(looks(), only(Strip::Exit, ButtonLook::Hover));
    }
}

// The tray button's command takes the window away under the pointer; when
// it comes back, however it went, no button keeps the look it had then.
TEST_F(ButtonWindow, AWindowThatWentAwayComesBackWithNormalPictures)
{
    // Each way hides the window from inside the released handler, while the click is still being
    // handled; back() returns the window after the click has finished.
    const struct {
        const char* how;
        std::function<void(QWidget&)> away, back;
    } ways[] = {
        {"hidden to the tray", [](QWidget& w) { w.hide(); }, [](QWidget& w) { w.show(); }},
        {"minimised", [](QWidget& w) { w.showMinimized(); }, [](QWidget& w) { w.showNormal(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // way is captured by reference, and the connection is dropped right after the click so the
        // next pass calls only its own away().
        auto c = QObject::connect(strip, &Strip::released, strip, [&] { way.away(window); });
        QTest::mouseMove(&window, centre(Strip::ToTray));
        QTest::mouseClick(b(Strip::ToTray), Qt::LeftButton);
        QObject::disconnect(c);
        way.back(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(looks(), none());
        // The buttons still answer the pointer as before.
        QTest::mouseMove(&window, centre(Strip::Help));
        EXPECT_EQ(looks(), only(Strip::Help, ButtonLook::Hover));
    }
}

TEST_F(ButtonWindow, PressRestoresTheOtherButtons)
{
    QTest::mouseMove(&window, centre(12));
    QTest::mousePress(b(12), Qt::LeftButton);
    // The release at (-40, 60) is outside button 12, so no command runs and the pressed look
    // stays.
    QTest::mouseRelease(b(12), Qt::LeftButton, {}, QPoint(-40, 60));
    ASSERT_EQ(looks(), only(12, ButtonLook::Pressed));
    // Pressing 13 while 12 still looks pressed must return 12 to Normal.
    QTest::mousePress(b(13), Qt::LeftButton);
    EXPECT_EQ(looks(), only(13, ButtonLook::Pressed));
    // Completes the press so the test ends with no button held.
    QTest::mouseRelease(b(13), Qt::LeftButton);
}

} // namespace

TEST_F(ButtonWindow, SpaceOrEnterPressTheFocusedButtonOnce)
{
    // Key events reach the focus widget only in the active window, so the window is activated
    // before any button takes focus.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const struct {
        int key;
        bool autoRepeat;
        bool enabled;
        int commands;
    } cases[] = {
        {Qt::Key_Space, false, true, 1}, {Qt::Key_Return, false, true, 1},
        {Qt::Key_Enter, false, true, 1}, {Qt::Key_Space, true, true, 0}, // the repeats of a held key press nothing more
        {Qt::Key_A, false, true, 0},     {Qt::Key_Space, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << (c.autoRepeat ? " repeated" : "")
                                        << (c.enabled ? "" : " disabled"));
        // Set for each case so that the disabled case runs no command; Back is enabled again after
        // the loop.
        b(Strip::Back)->setEnabled(c.enabled);
        b(Strip::Back)->setFocus();
        bool flagDuringCommand = false;
        std::vector<ButtonLook> looksDuringCommand;
        // Captures the flag and the looks during the command, because both change back once it
        // returns.
        auto conn = QObject::connect(strip, &Strip::released, strip, [&] {
            flagDuringCommand = strip->pressedFlag();
            looksDuringCommand = looks();
        });
        QSignalSpy released(strip, &Strip::released);
        if (c.autoRepeat) {
            // Sent by hand because keyClick cannot mark a press as repeated; the last argument
            // true is the autorep flag.
            QKeyEvent held(QEvent::KeyPress, c.key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(b(Strip::Back), &held);
        } else {
            QTest::keyClick(b(Strip::Back), Qt::Key(c.key));
        }
        QObject::disconnect(conn);
        const int expected = c.commands;
        ASSERT_EQ(released.count(), expected);
        if (expected > 0) {
            EXPECT_EQ(released.last().at(0).toInt(), Strip::Back);
            EXPECT_TRUE(flagDuringCommand);
            EXPECT_EQ(looksDuringCommand, only(Strip::Back, ButtonLook::Pressed)) << "pressed while it runs";
            EXPECT_FALSE(strip->pressedFlag());
        }
        // Afterwards nothing looks pressed (the button may show its hover
        // picture if the pointer is over it).
        std::vector<ButtonLook> after = looks();
        // Slot 0 is Back; Hover there is accepted because the real pointer may rest on it, so it
        // counts as Normal before the comparison.
        after[0] = after[0] == ButtonLook::Hover ? ButtonLook::Normal : after[0];
        EXPECT_EQ(after, none());
    }
    b(Strip::Back)->setEnabled(true);
}

TEST_F(ButtonWindow, TheFocusedButtonCarriesAGoldRingOutsideItsPicture)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Grabs the button's own rendering and reads the pixel at half width, 2 pixels from the top,
    // in the margin above the picture.
    const auto ringPixel = [this](int index) {
        const QImage picture = b(index)->grab().toImage();
        // Half way along the top edge, in the margin over the frame.
        return picture.pixelColor(picture.width() / 2, 2);
    };
    for (int index = Strip::First; index <= Strip::Last; ++index) {
        SCOPED_TRACE(index);
        b(index)->setFocus();
        ASSERT_TRUE(b(index)->hasFocus());
        const QColor marked = ringPixel(index);
        // The thresholds accept any strongly red and green, weakly blue colour as gold, rather
        // than one exact RGB value.
        EXPECT_GT(marked.red(), 200);
        EXPECT_GT(marked.green(), 150);
        EXPECT_LT(marked.blue(), 120) << "gold";
        // The picture itself is where it was, inside the margin.
        EXPECT_EQ(b(index)->pictureRect().size(), art::ButtonPictureSize(b(index)->glyph()));
    }
    // Focus on the list takes it from every button, so none of the six may show the ring colour.
    list->setFocus();
    for (int index = Strip::First; index <= Strip::Last; ++index) {
        const QColor unmarked = ringPixel(index);
        EXPECT_FALSE(unmarked.red() > 200 && unmarked.blue() < 120) << index << ": no ring without the focus";
    }
}
