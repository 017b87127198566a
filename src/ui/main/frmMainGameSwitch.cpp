// The main window's part in the switch to the other game: the questions,
// then the run stopped and the program told.
#include "frmMain.h"

#include "store/Sql.h"
#include "store/Store.h"
#include "ui/UiLog.h"
#include "ui/generate/GoCommand.h"
#include "ui/shell/ProductText.h"
#include "ui/shell/frmTipBusy.h"

#include <QApplication>

namespace cq::ui {

namespace {
const QString SwitchTitle = QStringLiteral("切换游戏");

// Runs the program starts on its own: stopped without asking.
bool StartedByPlayer(Session::Run run)
{
    return run != Session::Run::None && run != Session::Run::Rebuild && run != Session::Run::ShowLog;
}
} // namespace

void frmMain::requestGameSwitch()
{
    if (askingExit_ || exitConfirmed_ || askingSwitch_ || switchConfirmed_)
        return;
    // A dialog over the window is answered first; so is one that holds it
    // without a run.
    if (QApplication::activeModalWidget() || (inputHeld() && !session_.running()))
        return;
    askingSwitch_ = true;
    const bool confirmed = askSwitchQuestions();
    askingSwitch_ = false;
    if (!confirmed)
        return;
    switchConfirmed_ = true;
    go_->abandon();
    session_.stopRun();
    session_.closeCursor();
    busy_->hide();
    Q_EMIT gameSwitchRequested();
}

bool frmMain::askSwitchQuestions()
{
    PromptService& prompts = session_.prompts();
    const QString target = SwitchGameText(session_.store().game());
    if (StartedByPlayer(session_.run())) {
        // 是 stops the run: Enter keeps it.
        const QString question = session_.searching()
                                     ? QStringLiteral("号码正在搜索中！确实要停止搜索并%1吗？").arg(target)
                                     : QStringLiteral("操作正在进行中！确实要停止它并%1吗？").arg(target);
        if (prompts.ask(this, SwitchTitle, question, PromptButtons::YesNo, PromptIcon::Question, PromptAnswer::No)
            != PromptAnswer::Yes)
            return false;
    }
    if (!session_.settingsChanged())
        return true;
    const PromptAnswer answer = prompts.ask(this, SwitchTitle, QStringLiteral("参数设置已经改变！要保存吗？"),
                                            PromptButtons::YesNoCancel, PromptIcon::Question);
    if (answer == PromptAnswer::Cancel)
        return false;
    if (answer == PromptAnswer::Yes) {
        try {
            session_.saveSettings();
        } catch (const store::SqlFailure& failure) {
            prompts.inform(this, SwitchTitle, QStringLiteral("参数设置没有保存：%1").arg(failure.message),
                           PromptIcon::Warning);
            return false;
        }
    }
    return true;
}

} // namespace cq::ui
