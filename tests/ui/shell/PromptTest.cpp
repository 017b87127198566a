/*
 * Checks which answer MessageBoxPrompt::ask returns when Enter is pressed on its message box, for
 * several button sets with and without a named default. A polling timer starts before the blocking
 * ask. It finds the visible QMessageBox among the top-level widgets and presses Return on it, so
 * ask returns with the box's default answer.
 */
#include "ui/PromptService.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace cq::ui;

namespace {
// Presses Enter on the first message box that comes up.
void pressEnterOnTheBox(bool& pressed)
{
    // Polls every 10 ms because ask blocks in the box's own event loop; the timer has no parent,
    // so it deletes itself with deleteLater once a box is found.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &pressed] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                timer->stop();
                timer->deleteLater();
                // Set before the key click so the test can tell a box was found even if ask
                // returns during keyClick.
                pressed = true;
                QTest::keyClick(box, Qt::Key_Return);
                return;
            }
        }
    });
    timer->start();
}
} // namespace

// Enter answers the default a question names; a question that names none keeps
// the message box's own choice.
TEST(MessageBoxPrompt, EnterAnswersTheNamedDefault)
{
    struct Case {
        const char* name;
        PromptButtons buttons;
        std::optional<PromptAnswer> defaultAnswer;
        PromptAnswer expected;
    };
    // The last case names No for a box that has only OK, so the named default is ignored and Enter
    // gives Ok.
    const Case cases[] = {
        {"yes/no, 否 named", PromptButtons::YesNo, PromptAnswer::No, PromptAnswer::No},
        {"yes/no, none named", PromptButtons::YesNo, std::nullopt, PromptAnswer::Yes},
        {"yes/no/cancel, 否 named", PromptButtons::YesNoCancel, PromptAnswer::No, PromptAnswer::No},
        {"ok/cancel, cancel named", PromptButtons::OkCancel, PromptAnswer::Cancel, PromptAnswer::Cancel},
        {"ok only, 否 named but absent", PromptButtons::Ok, PromptAnswer::No, PromptAnswer::Ok},
    };
    QWidget main;
    main.resize(300, 200);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool pressed = false;
        pressEnterOnTheBox(pressed);
        MessageBoxPrompt prompt;
        const PromptAnswer answer = prompt.ask(&main, InfoTitle, QStringLiteral("要删除它吗？"), c.buttons,
                                               PromptIcon::Warning, c.defaultAnswer);
        // Fails the case if ask returned without the timer ever finding a box.
        ASSERT_TRUE(pressed);
        EXPECT_EQ(answer, c.expected);
    }
}
