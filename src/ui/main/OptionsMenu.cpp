/*
 * Drives the options combo box as a menu. Its items follow the order of the Entry enum, so the
 * index that QComboBox::activated gives is the Entry that run dispatches on, and afterwards the
 * edit text goes back to RestText, so the box always shows a label rather than a chosen item. The
 * check-on-arrival and switch-game items get their text at construction. The online update runs as
 * a Session job on a worker and reports through updateEnded.
 */
#include "OptionsMenu.h"

#include "frmMain.h"

#include "history/Distribution.h"
#include "history/HistoryImport.h"
#include "log/ArrivedDrawCheck.h"
#include "store/Schema.h"
#include "store/Sql.h"
#include "store/Store.h"
#include "ui/Session.h"
#include "ui/StoreWork.h"
#include "ui/UiLog.h"
#include "ui/backtest/BacktestWindow.h"
#include "ui/chart/ChartArea.h"
#include "ui/chart/ChartCanvas.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/GridViewList.h"
#include "ui/shell/DesktopOpen.h"
#include "ui/shell/ProductText.h"
#include "ui/shell/frmTipBusy.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace cq::ui {

const QString OptionsMenu::RestText = QStringLiteral("  选  项  ");

// The order must match Entry; the CheckArrived and SwitchGame texts are replaced in the
// constructor.
QStringList OptionsMenu::Entries()
{
    return {QStringLiteral("恢复默认参数"), QStringLiteral("存为默认参数"), QStringLiteral("显示选号窗口"),
            QStringLiteral("网 上  查 询"), QStringLiteral("自 动  更 新"), QStringLiteral("查看使用帮助"),
            QStringLiteral("回测"), QStringLiteral("开奖后自动核对：开"), QStringLiteral("切换游戏"),
            QStringLiteral("------------")};
}

OptionsMenu::OptionsMenu(Session& session, frmMain& window, QComboBox& menu, std::function<void(const QUrl&)> openUrl)
    : QObject(&window), session_(session), window_(window), menu_(menu), openUrl_(std::move(openUrl))
{
    if (!openUrl_)
        openUrl_ = [this](const QUrl& url) {
            OpenOnDesktop(session_.prompts(), &window_, url, QStringLiteral("网页"));
        };
    menu_.setObjectName(QStringLiteral("ComboMenu"));
    // The box is editable so that setEditText can show RestText, which is not among the items.
    menu_.setEditable(true);
    menu_.addItems(Entries());
    menu_.setEditText(RestText);
    menu_.setToolTip(QStringLiteral("选项"));
    // activated fires even when the same entry is chosen again, so an entry can be run twice in a
    // row.
    connect(&menu_, &QComboBox::activated, this, &OptionsMenu::run);
    menu_.installEventFilter(this);
    showCheckArrivedState();
    const QString switchText = SwitchGameText(session_.store().game());
    menu_.setItemText(SwitchGame, switchText);
    menu_.setItemData(SwitchGame, QStringLiteral("%1（%2）").arg(switchText, SwitchGameKeyName), Qt::ToolTipRole);
}

void OptionsMenu::showCheckArrivedState()
{
    // If the switch cannot be read, the item says 开, as its text in Entries does.
    bool on = true;
    try {
        on = log::CheckArrivedDrawsEnabled(session_.store().main());
    } catch (const store::SqlFailure& failure) {
        qCWarning(UiLog, "the check-on-arrival switch was not read: %s", qPrintable(failure.message));
    }
    menu_.setItemText(CheckArrived, on ? QStringLiteral("开奖后自动核对：开") : QStringLiteral("开奖后自动核对：关"));
}

void OptionsMenu::toggleCheckArrived()
{
    try {
        // Read and flipped in the store; if either call throws, the item's text is left unchanged
        // and the failure is shown instead.
        const bool on = !log::CheckArrivedDrawsEnabled(session_.store().main());
        log::SetCheckArrivedDraws(session_.store().main(), on);
        showCheckArrivedState();
        session_.prompts().inform(
            &window_, InfoTitle,
            on ? QStringLiteral("开奖后自动核对已打开：更新带来日志中某一期的开奖时，立即核对那一期的号码并告诉你中奖情况。")
               : QStringLiteral("开奖后自动核对已关闭：更新不再自动核对日志，需要时请用“开奖核对”。"),
            PromptIcon::None);
    } catch (const store::SqlFailure& failure) {
        session_.prompts().inform(&window_, InfoTitle, failure.message, PromptIcon::Warning);
    }
}

bool OptionsMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &menu_)
        return QObject::eventFilter(watched, event);
    // The wheel would step through the items and run each one, so it is swallowed.
    if (event->type() == QEvent::Wheel)
        return true;
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        // Navigation keys open the list instead of moving to the next entry.
        case Qt::Key_End: menu_.showPopup(); return true;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void OptionsMenu::run(int entry)
{
    switch (entry) {
    case RestoreDefaults: restoreDefaults(); break;
    case SaveDefaults: saveDefaults(); break;
    case ShowSelection:
        window_.showSelectionPanel();
        window_.viewList()->selectView(grid::GridViewList::Log);
        window_.chartArea()->canvas()->setFocus();
        break;
    case OnlineQuery: {
        // Only a web address is ever opened.
        QUrl url(session_.store().setting(store::SettingQueryAddress), QUrl::StrictMode);
        if (url.isEmpty())
            url = QUrl(store::DefaultQueryAddress());
        if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
            openUrl_(url);
        break;
    }
    case OnlineUpdate: onlineUpdate(); break;
    case Help: window_.openHelpFile(); break;
    case Backtest: openBacktest(); break;
    case CheckArrived: toggleCheckArrived(); break;
    case SwitchGame: window_.requestGameSwitch(); break;
    case Separator:
        // The closing line only ends the list: a click on it is no choice,
        // and the list stays open as a menu does.
        QTimer::singleShot(0, &menu_, [this] { menu_.showPopup(); });
        break;
    default: break;
    }
    // Reached by every entry, including one with an unknown index.
    menu_.setEditText(RestText);
}

void OptionsMenu::restoreDefaults()
{
    session_.restoreDefaults();
    session_.prompts().inform(&window_, InfoTitle, QStringLiteral("OK,现在参数已经恢复为默认值啦!"));
    window_.chartArea()->canvas()->setFocus();
}

void OptionsMenu::saveDefaults()
{
    try {
        session_.saveAsDefaults();
    } catch (const store::SqlFailure& failure) {
        // Never reported as saved: the reason is told instead.
        qCWarning(UiLog, "the settings were not saved as defaults: %s", qPrintable(failure.message));
        session_.prompts().inform(&window_, InfoTitle, failure.message, PromptIcon::Warning);
        window_.chartArea()->canvas()->setFocus();
        return;
    }
    session_.prompts().inform(&window_, InfoTitle, QStringLiteral("好了,参数已经保存为默认值!"));
    window_.chartArea()->canvas()->setFocus();
}

void OptionsMenu::openBacktest()
{
    // One window at a time; it lives until it is closed.
    if (auto* open = window_.findChild<backtest::BacktestWindow*>()) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* w = new backtest::BacktestWindow(session_, &window_);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
}

void OptionsMenu::onlineUpdate()
{
    frmTipBusy& busy = *window_.busy();
    busy.setTag(QStringLiteral("Busy"));
    // The sources are asked on a worker; the busy notice follows the run.
    auto report = std::make_shared<history::UpdateReport>();
    auto checks = std::make_shared<QStringList>();
    const bool began = session_.runJob(
        Session::Run::Update, this,
        [report, checks](const WorkContext& work) {
            history::UpdateControl control;
            control.stop = &work.stopFlag();
            // Taken before the update, so only draws beyond this period are checked.
            const int before = log::LastCompletePeriod(work.store().main());
            *report =
                history::UpdateFromSources(work.store(), history::UpdateBudgetMs, history::DefaultTimeoutMs, control);
            // The log of the draws that came in, checked at once.
            if (report->added > 0 && log::CheckArrivedDrawsEnabled(work.store().main()))
                for (const log::ArrivedDrawCheck& c : log::CheckArrivedDraws(work.store(), before))
                    *checks << log::ArrivedCheckText(c);
        },
        [this, report, checks](const QString& failure) { updateEnded(*report, *checks, failure); });
    // If the job did not start, the busy notice is cleared at once.
    if (!began)
        busy.setTag(QStringLiteral("Free"));
}

void OptionsMenu::updateEnded(const history::UpdateReport& report, const QStringList& checks, const QString& failure)
{
    window_.busy()->setTag(QStringLiteral("Free"));
    // A stop while the main window is hidden means it is closing, so nothing is shown.
    if (report.stopped && !window_.isVisible())
        return; // the window is closing
    if (report.stopped) {
        session_.prompts().inform(
            &window_, InfoTitle,
            QStringLiteral("自动更新已停止。") + QLatin1Char('\n') + history::UpdateSummary(report), PromptIcon::None);
        // A stopped run that still added draws reloads the history.
        if (report.added > 0)
            session_.historyUpdated();
        return;
    }
    // The fixed words first, then where the draws came from (or why none did).
    QString text = (report.ok ? QStringLiteral("更新完成！")
                              : QStringLiteral("扼哦,服务器繁忙,更新失败,请耐心的多试几次吧^_^"))
                   + QLatin1Char('\n') + (failure.isEmpty() ? history::UpdateSummary(report) : failure);
    try {
        // If the rebuild check itself fails, the report is shown without its line.
        if (const QString problem = history::DistributionRebuildProblem(session_.store().main()); !problem.isEmpty())
            text += QLatin1Char('\n') + problem;
    } catch (const store::SqlFailure&) {
    }
    for (const QString& check : checks)
        text += QLatin1Char('\n') + check;
    session_.prompts().inform(&window_, InfoTitle, text, PromptIcon::None);
    // Only a successful update counts as a history change.
    if (report.ok)
        session_.historyUpdated();
    // Show the history again so that it reloads.
    grid::GridViewList* views = window_.viewList();
    // Selecting the row that is already current would not change the view, so the history is
    // reloaded directly.
    if (views->currentRow() == grid::GridViewList::History)
        window_.gridPanel()->ShowHistoryView();
    else
        views->selectView(grid::GridViewList::History);
    window_.chartArea()->canvas()->setFocus();
}

} // namespace cq::ui
