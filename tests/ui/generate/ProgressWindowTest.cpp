/*
 * Tests the progress window frmTip_ro: its read-only seven-digit counter, the stop and hide
 * labels, the moving picture, and how it yields to a modal question. The labels' colour follows
 * the pointer, and a click calls the matching callback. The picture steps along a strip and stops
 * once the searching callback returns false. Each window is built from a parent and a brace list
 * of three callbacks: is-searching, stop and hide. A test that needs none passes {}.
 * AnimateProgress is only stepped after startAnimation has started the animation.
 */
#include "ui/PromptService.h"
#include "ui/generate/frmTip_ro.h"
#include "ui/shell/WindowShape.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

using cq::ui::frmTip_ro;

namespace {
// Reads the WindowText palette role, which is the colour the tests compare with
// frmTip_ro::LabelRest and LabelHover.
QColor TextColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}
} // namespace

TEST(ProgressWindow, CounterShowsSevenDigits)
{
    // No callbacks are needed, since only the counter is used.
    frmTip_ro tip(nullptr, {});
    EXPECT_EQ(tip.counterText(), QStringLiteral("0000000"));
    EXPECT_TRUE(tip.counter()->isReadOnly());
    // Each count is zero-padded to seven digits, so 42 gives "0000042" and 50012 gives "0050012".
    // Ending with 0 after 50012 checks that the counter goes back to all zeros.
    for (auto [count, text] : {std::pair{42, "0000042"}, std::pair{50012, "0050012"}, std::pair{0, "0000000"}}) {
        tip.setCount(count);
        EXPECT_EQ(tip.counterText(), QString::fromLatin1(text));
        EXPECT_EQ(tip.count(), count);
    }
}

TEST(ProgressWindow, LabelsStopAndHideAndLightUpUnderThePointer)
{
    int stops = 0, hides = 0;
    // The callbacks in order are: searching, which is always true here, then stop and hide, which
    // each count their calls.
    frmTip_ro tip(nullptr, {[] { return true; }, [&] { ++stops; }, [&] { ++hides; }});
    tip.show();
    EXPECT_EQ(tip.stopLabel()->text(), QStringLiteral("停止"));
    EXPECT_EQ(tip.hideLabel()->text(), QStringLiteral("隐藏"));
    EXPECT_EQ(TextColour(tip.stopLabel()), frmTip_ro::LabelRest);

    // A move over the stop label, given in both its local and its global coordinates, lights only
    // that label.
    QMouseEvent over(QEvent::MouseMove, QPointF(5, 5), tip.stopLabel()->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tip.stopLabel(), &over);
    EXPECT_EQ(TextColour(tip.stopLabel()), frmTip_ro::LabelHover);
    EXPECT_EQ(TextColour(tip.hideLabel()), frmTip_ro::LabelRest);

    // Moving over the counter instead returns both labels to the rest colour, so the highlight
    // follows the pointer rather than staying lit.
    QMouseEvent elsewhere(QEvent::MouseMove, QPointF(5, 5), tip.counter()->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tip.counter(), &elsewhere);
    EXPECT_EQ(TextColour(tip.stopLabel()), frmTip_ro::LabelRest);
    EXPECT_EQ(TextColour(tip.hideLabel()), frmTip_ro::LabelRest);

    // Each click runs its own callback exactly once.
    QTest::mouseClick(tip.stopLabel(), Qt::LeftButton);
    QTest::mouseClick(tip.hideLabel(), Qt::LeftButton);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(hides, 1);
}

TEST(ProgressWindow, PictureWrapsAroundTheStripAndStopsWithTheSearch)
{
    bool searching = true;
    // Only the searching callback is given, and AnimateProgress consults it on every step.
    frmTip_ro tip(nullptr, {[&] { return searching; }, {}, {}});
    tip.show();
    tip.startAnimation();
    EXPECT_TRUE(tip.animating());
    EXPECT_TRUE(tip.movingPicture()->isVisible());
    // The picture's position is in twips, so the strip's pixel width times 15 puts it in the same
    // unit.
    const int stripTwips = tip.strip()->width() * 15;
    const int start = tip.pictureLeftTwips();
    // One step moves the picture right by 100 twips.
    tip.AnimateProgress();
    EXPECT_EQ(tip.pictureLeftTwips(), start + 100);
    int previous = tip.pictureLeftTwips();
    // Steps until the position drops, which marks the wrap. The 1000 steps only bound the loop.
    for (int steps = 0; steps < 1000; ++steps) {
        tip.AnimateProgress();
        if (tip.pictureLeftTwips() < previous)
            break;
        previous = tip.pictureLeftTwips();
    }
    // The last position before the wrap lies within the strip, but one more step of 100 would pass
    // its end. For a 3000-twip strip, that position is between 2901 and 3000.
    EXPECT_GT(previous + 100, stripTwips) << "wraps only once past the strip's end";
    EXPECT_LE(previous, stripTwips);
    // After the wrap, the picture restarts one full picture width left of the strip.
    EXPECT_EQ(tip.pictureLeftTwips(), -tip.movingPicture()->width() * 15) << "enters again from the left";

    // Once searching reports false, the next step ends the animation and hides the picture.
    searching = false;
    tip.AnimateProgress();
    EXPECT_FALSE(tip.animating());
    EXPECT_FALSE(tip.movingPicture()->isVisible());
}

TEST(ProgressWindow, StepsAsideWhileAQuestionIsOpen)
{
    QWidget main;
    main.resize(400, 300);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    frmTip_ro tip(&main, {[] { return true; }, [] {}, [] {}});
    tip.show();
    // Because the tip stays on top, the test checks that it still gives way to the question.
    ASSERT_TRUE(tip.windowFlags() & Qt::WindowStaysOnTopHint);

    bool answered = false, boxUp = false, tipUp = true, tipBack = true;
    // Runs inside the modal loop of ask below, after the question box is up.
    QTimer::singleShot(0, [&] {
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            box = box ? box : qobject_cast<QMessageBox*>(w);
        boxUp = box != nullptr && box->isVisible();
        // Records whether the tip was already hidden when the question appeared.
        tipUp = tip.isVisible();
        // The program asks for its window again meanwhile (a repaint, a return from the tray).
        tip.show();
        tip.activateWindow();
        QEvent activate(QEvent::WindowActivate); // disables the main window, as a search does
        QCoreApplication::sendEvent(&tip, &activate);
        // Show, activation and AlwaysOnTop are each tried, so that tipBack catches any of them
        // raising the tip again.
        cq::ui::AlwaysOnTop(&tip, -1);
        // Lets the queued effects of those calls run before visibility is read.
        QCoreApplication::processEvents();
        tipBack = tip.isVisible();
        // Whatever the program disabled meanwhile, the question can be answered.
        if (box && box->isEnabled()) {
            answered = true;
            box->button(QMessageBox::No)->click();
        } else if (box) {
            // A box that is not enabled is closed here only to end the modal loop. answered stays
            // false and the test fails.
            box->done(QMessageBox::No); // only so that the test ends
        }
    });
    // ask blocks in the box's modal loop until the timer's lambda answers.
    cq::ui::MessageBoxPrompt prompt;
    const auto answer = prompt.ask(&main, cq::ui::InfoTitle, QStringLiteral("问题"), cq::ui::PromptButtons::YesNo,
                                   cq::ui::PromptIcon::Information);

    ASSERT_TRUE(answered) << "the question could not be answered";
    EXPECT_EQ(answer, cq::ui::PromptAnswer::No);
    EXPECT_TRUE(boxUp);
    EXPECT_FALSE(tipUp) << "no window of the program stands above a question";
    EXPECT_FALSE(tipBack) << "nor comes back while it is open";
    EXPECT_TRUE(tip.isVisible()) << "it comes back after the answer";
}
