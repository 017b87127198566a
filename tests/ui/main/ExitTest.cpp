#include "RunningProgram.h"

#include "analysis/Settings.h"
#include "ui/Session.h"
#include "ui/StoreWork.h"
#include "ui/shell/PictureButton.h"
#include "ui/shell/PictureButtonStrip.h"
#include "ui/shell/cSysTray_ro.h"

#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

namespace {
struct Running : RunningProgram {
    void clickExit()
    {
        ui::PictureButton* exit = window().buttons()->button(ui::PictureButtonStrip::Exit);
        QTest::mousePress(exit, Qt::LeftButton);
        QTest::mouseRelease(exit, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    int storedSlotFlag()
    {
        FilterSettings s;
        analysis::LoadSettings(startup->store()->main(), s);
        return s.params.kind[KindSum].slot[1].selected;
    }
};
} // namespace

TEST(ExitCommand, UnchangedSettingsAskOnce)
{
    Running r;
    r.prompts.answerNext(ui::PromptAnswer::Cancel);
    r.clickExit();
    ASSERT_EQ(r.prompts.asked.size(), 1u);
    EXPECT_EQ(r.prompts.asked[0].title, QStringLiteral("注意!!"));
    EXPECT_EQ(r.prompts.asked[0].text, QStringLiteral("真的要退出吗^_^？"));
    EXPECT_EQ(r.prompts.asked[0].buttons, ui::PromptButtons::OkCancel);
    EXPECT_EQ(r.exitCode, -1) << "Cancel keeps the program running";
    EXPECT_TRUE(r.window().isVisible());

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
    for (const Case c : {Case{ui::PromptAnswer::Cancel, false, false}, Case{ui::PromptAnswer::No, true, false},
                         Case{ui::PromptAnswer::Yes, true, true}}) {
        Running r;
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
                                       while (!work.stopWanted())
                                           QThread::msleep(2);
                                   },
                                   {}));
    EXPECT_FALSE(r.window().isEnabled()) << "the run holds the window";
    r.prompts.answerNext(ui::PromptAnswer::No);
    EXPECT_FALSE(r.window().confirmExit());
    ASSERT_EQ(r.prompts.asked.size(), 1u);
    EXPECT_EQ(r.prompts.asked[0].text, QStringLiteral("号码正在搜索中！确实要退出吗^_^?"));
    EXPECT_EQ(r.exitCode, -1);
    EXPECT_TRUE(r.session().searching());
    r.session().stopRun();
    r.waitIdle();
    EXPECT_TRUE(r.window().isEnabled());
}

TEST(CloseWindow, AnyOtherWayEndsWithoutQuestions)
{
    Running r;
    r.window().close();
    EXPECT_TRUE(r.prompts.asked.empty());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(r.startup->session()->cursor().isOpen());
}
