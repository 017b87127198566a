/*
 * Tests how the running program ends: by the exit command, by the exit command during a search,
 * and by every closing way. Each test builds a Running fixture and queues an answer on its
 * scripted prompts with answerNext before the action that asks. It then checks the recorded
 * questions (title, text, buttons, default answer), exitCode (-1 while the program runs, 0 once it
 * has ended), the tray, the store cursor and the stored slot flag. Settings are changed through
 * editSettings by clearing slot 1 of the sum kind, so a storedSlotFlag of 0 shows that the change
 * reached the store.
 */
#include "ClosingWays.h"
#include "TinyHttpServer.h"

#include "history/SourceChain.h"
#include "log/DrawCheck.h"
#include "log/LogExport.h"
#include "log/LogGeneration.h"
#include "log/LogShrink.h"
#include "ui/backtest/BacktestWindow.h"
#include "ui/generate/FormOption.h"
#include "ui/generate/GoCommand.h"
#include "ui/main/OptionsMenu.h"

#include "analysis/Settings.h"
#include "store/Schema.h"
#include "store/StoreHealth.h"
#include "ui/Session.h"
#include "ui/StoreWork.h"
#include "ui/shell/PictureButton.h"
#include "ui/shell/PictureButtonStrip.h"
#include "ui/shell/cSysTray_ro.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

using namespace cq;
using namespace cq::test;

TEST(ExitCommand, UnchangedSettingsAskOnce)
{
    Running r;
    // The answer is queued first because the question is asked from inside clickExit.
    r.prompts.answerNext(ui::PromptAnswer::Cancel);
    r.clickExit();
    ASSERT_EQ(r.prompts.asked.size(), 1u);
    EXPECT_EQ(r.prompts.asked[0].title, QStringLiteral("注意!!"));
    EXPECT_EQ(r.prompts.asked[0].text, QStringLiteral("真的要退出吗^_^？"));
    EXPECT_EQ(r.prompts.asked[0].buttons, ui::PromptButtons::OkCancel);
    EXPECT_EQ(r.exitCode, -1) << "Cancel keeps the program running";
    EXPECT_TRUE(r.window().isVisible());

    // The same command a second time, now confirmed, ends the program with code 0 and takes the
    // icon out of the tray.
    r.prompts.answerNext(ui::PromptAnswer::Ok);
    r.clickExit();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(r.window().tray()->InTray());
}

TEST(ExitCommand, ChangedSettingsOfferToSave)
{
    struct Case {
        ui::PromptAnswer answer;
        bool ends;
        bool saved;
    };
    // Cancel leaves the program running and unsaved, No ends it without saving, and Yes saves and
    // then ends.
    for (const Case c : {Case{ui::PromptAnswer::Cancel, false, false}, Case{ui::PromptAnswer::No, true, false},
                         Case{ui::PromptAnswer::Yes, true, true}}) {
        Running r;
        // Clearing one slot's selected flag counts as a changed setting, which turns the plain
        // question into the three-button save offer.
        r.startup->session()->editSettings([](FilterSettings& f) { f.params.kind[KindSum].slot[1].selected = false; });
        r.prompts.answerNext(c.answer);
        r.clickExit();
        ASSERT_EQ(r.prompts.asked.size(), 1u);
        EXPECT_EQ(r.prompts.asked[0].text, QStringLiteral("参数设置已经改变！要保存吗？"));
        EXPECT_EQ(r.prompts.asked[0].buttons, ui::PromptButtons::YesNoCancel);
        EXPECT_EQ(r.exitCode == 0, c.ends);
        EXPECT_EQ(r.storedSlotFlag() == 0, c.saved);
    }
}

TEST(ExitCommand, WhileSearchingAsksFirst)
{
    Running r;
    // A search that runs until it is told to stop. The exit command comes
    // from outside the disabled window meanwhile.
    ASSERT_TRUE(r.session().runJob(ui::Session::Run::Search, nullptr,
                                   [](const ui::WorkContext& work) {
                                       // The job loops until stopRun sets stopWanted, so the
                                       // search is still alive while the question is open.
                                       while (!work.stopWanted())
                                           QThread::msleep(2);
                                   },
                                   {}));
    EXPECT_TRUE(r.window().inputHeld()) << "the run holds the window";
    r.prompts.answerNext(ui::PromptAnswer::No);
    // confirmExit is called directly because the run holds the window's input; the answer No makes
    // it return false.
    EXPECT_FALSE(r.window().confirmExit());
    ASSERT_EQ(r.prompts.asked.size(), 1u);
    EXPECT_EQ(r.prompts.asked[0].text, QStringLiteral("号码正在搜索中！确实要退出吗^_^?"));
    EXPECT_EQ(r.prompts.asked[0].defaultAnswer, ui::PromptAnswer::No) << "Enter must not drop the search";
    EXPECT_EQ(r.exitCode, -1);
    EXPECT_TRUE(r.session().searching());
    // Stopping the run and waiting for idle lets the worker finish before the fixture is torn
    // down.
    r.session().stopRun();
    r.waitIdle();
    EXPECT_FALSE(r.window().inputHeld());
}

// However the program is closed, it asks the same questions: a chart mark
// not saved is offered for saving, 取消 keeps the program running.
TEST(Closing, EveryWayAsksTheSameQuestions)
{
    // Each closing way is run twice: once with the settings untouched, and once with a changed
    // mark that must be offered for saving.
    for (const Way way : AllWays) {
        SCOPED_TRACE(WayName(way));
        for (const bool marked : {false, true}) {
            Running r;
            if (marked)
                r.session().editSettings([](FilterSettings& f) { f.params.kind[KindSum].slot[1].selected = false; });
            r.prompts.answerNext(ui::PromptAnswer::Cancel);
            r.closeBy(way);
            ASSERT_EQ(r.prompts.asked.size(), 1u);
            EXPECT_EQ(r.prompts.asked[0].title, QStringLiteral("注意!!"));
            EXPECT_EQ(r.prompts.asked[0].text,
                      marked ? QStringLiteral("参数设置已经改变！要保存吗？") : QStringLiteral("真的要退出吗^_^？"));
            EXPECT_EQ(r.exitCode, -1) << "取消 keeps the program running";
            EXPECT_TRUE(r.window().isVisible());
            EXPECT_TRUE(r.session().cursor().isOpen());

            // The second close accepts: Yes saves the mark and ends, and Ok ends a program with
            // nothing to save.
            r.prompts.answerNext(marked ? ui::PromptAnswer::Yes : ui::PromptAnswer::Ok);
            r.closeBy(way);
            EXPECT_EQ(r.prompts.asked.size(), 2u);
            EXPECT_EQ(r.exitCode, 0);
            // The store cursor closes only once the program has really ended.
            EXPECT_FALSE(r.session().cursor().isOpen());
            EXPECT_FALSE(r.window().tray()->InTray());
            if (marked)
                EXPECT_EQ(r.storedSlotFlag(), 0) << "the mark was saved";
        }
    }
}
