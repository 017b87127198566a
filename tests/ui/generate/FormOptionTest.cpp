/*
 * Tests the mode dialog shown before generating tickets. One radio button asks for all
 * combinations of the selected numbers and enables the period box; the other asks for a search
 * through every combination and switches the box and its label off. Leaving the dialog emits
 * answeredWith once with the mode, and choice() then holds the mode and the period. HeldWindow
 * stands as the main window that the dialog disables while it is open.
 */
#include "ui/generate/FormOption.h"
#include "HeldWindow.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using cq::ui::FormOption;

TEST(FormOption, OpensOnTheCombinationsWithThePeriodFilledIn)
{
    cq::test::HeldWindow main;
    main.show();
    FormOption form(&main, 3494, main.hold);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("选择操作类型"));
    EXPECT_TRUE(form.combineOption()->isChecked());
    EXPECT_EQ(form.combineOption()->text(), QStringLiteral("生成所选号码的全部组合"));
    EXPECT_EQ(form.searchOption()->text(), QStringLiteral("在双色球全部号码组合中选取符合参数设置的所有组合"));
    EXPECT_EQ(form.periodLabel()->text(), QStringLiteral("输入期数>>>"));
    EXPECT_EQ(form.periodBox()->text(), QStringLiteral("3494"));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);

    form.searchOption()->click();
    EXPECT_FALSE(form.periodBox()->isEnabled());
    EXPECT_FALSE(form.periodLabel()->isEnabled());
    form.combineOption()->click();
    EXPECT_TRUE(form.periodBox()->isEnabled());
    EXPECT_TRUE(form.periodLabel()->isEnabled());

    // Only digits and the point get in, at most seven characters.
    form.periodBox()->clear();
    // Letters, the minus and the spaces are dropped and input stops at seven characters: 3, 4, 9,
    // 0, the point, 5 and 1 get in; the final 2 and 3 do not.
    QTest::keyClicks(form.periodBox(), QStringLiteral("3a4-9 0.5x123"));
    EXPECT_EQ(form.periodBox()->text(), QStringLiteral("3490.51"));
}

TEST(FormOption, AnswersAsTheDialogWasLeft)
{
    struct Case {
        const char* name;
        bool search;
        QString typed;
        bool cancel;
        int mode, period;
    };
    // Typed text is rounded half to even: 3480.5 gives 3480 and 3480.6 gives 3481. Mode 2 is
    // combine, 1 is search with period -1, and -1 is cancel with period 0; an empty box gives
    // period 0.
    const Case cases[] = {
        {"typed period", false, QStringLiteral("3480"), false, 2, 3480},
        {"half goes to even", false, QStringLiteral("3480.5"), false, 2, 3480},
        {"above half", false, QStringLiteral("3480.6"), false, 2, 3481},
        {"emptied box", false, QString(), false, 2, 0},
        {"search", true, QStringLiteral("3480"), false, 1, -1},
        {"cancel", false, QStringLiteral("3480"), true, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cq::test::HeldWindow main;
        main.show();
        FormOption form(&main, 3494, main.hold);
        QSignalSpy answered(&form, &FormOption::answeredWith);
        // open() returns at once, so the test can fill the dialog in and click its buttons.
        form.open();
        EXPECT_FALSE(main.isEnabled()) << "the dialog holds the main window";
        EXPECT_TRUE(form.isVisible());
        form.periodBox()->setText(c.typed);
        if (c.search)
            form.searchOption()->click();
        (c.cancel ? form.cancelButton() : form.okButton())->click();
        ASSERT_EQ(answered.count(), 1);
        EXPECT_EQ(answered[0][0].toInt(), c.mode);
        const FormOption::Choice choice = form.choice();
        EXPECT_EQ(choice.mode, c.mode);
        EXPECT_EQ(choice.period, c.period);
        EXPECT_FALSE(form.isVisible());
    }
}

TEST(FormOption, TheSwitchedOffPeriodLabelLooksSwitchedOff)
{
    cq::test::HeldWindow main;
    main.show();
    FormOption form(&main, 3494, main.hold);
    form.show();
    const QImage on = form.periodLabel()->grab().toImage();
    form.searchOption()->click();
    const QImage off = form.periodLabel()->grab().toImage();
    EXPECT_NE(on, off) << "the label is drawn in another colour once its box is off";
}
