// A store failure inside any of the commands ends in the panel's one failure
// message, with the busy notice off and the buttons usable again.
#include "LogCommandFixture.h"

#include "ui/logcmd/frmToFile.h"
#include "ui/logcmd/frmcompressOption.h"

#include <QLineEdit>
#include <QPushButton>

using namespace cq;
using namespace cq::test;
using ui::PromptButtons;
using ui::PromptIcon;
using ui::logcmd::frmcompressOption;
using ui::logcmd::frmToFile;

namespace {

// Uses LogCommandFixture as it is.
class CommandFailure : public LogCommandFixture {};

TEST_F(CommandFailure, EveryCommandEndsInTheSameMessage)
{
    // A period before the current one, so its tickets are not those of the current draw.
    const int past = current - 1;
    const struct {
        const char* name;
        int button;
        // Sets up the answer to the command's dialog before the click; 开奖核对 needs none.
        std::function<void()> answerDialog;
    } cases[] = {
        {"号码缩水", Panel::Shrink,
         [this] { whenShown<frmcompressOption>([](frmcompressOption* d) { d->confirmButton()->click(); }); }},
        {"开奖核对", Panel::CheckDraw, [] {}},
        {"导出数据", Panel::Export,
         [this] { whenShown<frmToFile>([](frmToFile* d) { d->confirmButton()->click(); }); }},
    };
    addTickets(past, {{{1, 2, 3, 4, 5, 6}, 7}, {{1, 2, 3, 4, 5, 7}, 7}});
    // The grid loads the two tickets while the table still exists; renaming it afterwards makes
    // every command's store access fail.
    panel->ShowLogGrid(past, 0);
    settle();
    // The log table is gone behind the grid's back.
    Sql(store->main(), QStringLiteral("ALTER TABLE 日志表 RENAME TO 日志表旧"));

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.asked.clear();
        busy.clear();
        // Except when Export is the command under test, Export is disabled by hand so the check
        // below shows the failure path enables it again.
        if (c.button != Panel::Export)
            commands()->button(Panel::Export)->setEnabled(false);
        c.answerDialog();

        // click() on the button itself, with no mouse event, then settle before the checks.
        commands()->button(c.button)->click();
        settle();

        // Exactly one prompt per command: the common failure message with only an Ok button and no
        // icon.
        ASSERT_EQ(prompts.asked.size(), 1u);
        const auto& m = prompts.asked[0];
        EXPECT_EQ(m.text, QStringLiteral("无法正常导出数据！需要你的系统安装有Excel！"));
        EXPECT_EQ(m.title, ui::AppTitle);
        EXPECT_EQ(m.buttons, PromptButtons::Ok);
        EXPECT_EQ(m.icon, PromptIcon::None);
        EXPECT_TRUE(enabled(Panel::Export));
        EXPECT_TRUE(enabled(c.button)) << "the command can be tried again";
        EXPECT_FALSE(busyLeftOn());
        EXPECT_FALSE(session->logTaskRunning());
        // Besides the message, no busy notice left on, no log task running and the window usable
        // again.
        EXPECT_TRUE(window->isEnabled());
    }
}

} // namespace
