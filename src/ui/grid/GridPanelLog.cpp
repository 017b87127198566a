// The log view of GridPanel: entering it, showing a period's log, and the
// command panel's own commands.
#include "GridPanel.h"

#include "GridDelegates.h"
#include "GridStyle.h"
#include "GridTable.h"
#include "GridViewList.h"
#include "LogCommandPanel.h"
#include "LogModel.h"
#include "TypedKeyFilter.h"

#include "log/LogTable.h"
#include "log/WinningsText.h"
#include "store/Sql.h"
#include "store/Store.h"
#include "ui/UiLog.h"
#include "ui/Session.h"
#include "ui/StoreWork.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

namespace cq::ui::grid {

namespace {
const QString logSizeWarning = QStringLiteral(
    "数据库中日志记录太多!!请及时删除部分无用的记录以加快程序的启动和运行!!\r\n\r\n"
    "要删除全部日志记录先按'显示全部'再按'删除记录'即可.");
const QString deleteQuestion = QStringLiteral("真的确认要删除记录吗？");
const QString commandFailed = QStringLiteral("无法正常导出数据！需要你的系统安装有Excel！");
} // namespace

void GridPanel::enterLogView()
{
    view_ = LogView;
    WarnLogSize();
    logPanel_->setBoxPeriod(session_.currentPeriod());
    // The view changes at once, empty until its rows have been read.
    bindLog(logPanel_->boxPeriod(), {});
    ShowLogGrid(logPanel_->boxPeriod(), 0);
}

void GridPanel::WarnLogSize()
{
    try {
        if (log::LogNeedsSizeWarning(session_.store().main()))
            session_.prompts().inform(this, InfoTitle, logSizeWarning, PromptIcon::Information);
    } catch (const store::SqlFailure& failure) {
        // Advice only: a failure to count never keeps the view from showing.
        qCWarning(UiLog, "the log rows could not be counted: %s", qPrintable(failure.message));
    }
}

void GridPanel::ShowLogGrid(int period, int mark, LogShown then)
{
    if (view_ != LogView) {
        // Entering the log view shows the current period's log itself.
        selectView(GridViewList::Log);
        if (then)
            then(false, {});
        return;
    }
    // The box names what the grid shows: tickets typed into the grid, the
    // draw check and the export all take their period from it.
    if (period >= 1 && logPanel_->boxPeriod() != period)
        logPanel_->setBoxPeriod(period);
    showLog(period, mark, std::move(then));
}

void GridPanel::showLog(int period, int mark, LogShown then)
{
    // The rows are counted and ordered on a worker; the grid is bound to them
    // when they are, and reads their values a page at a time.
    // Only the view asked for last is shown.
    if (pendingLog_) {
        const LogShown passed = std::move(pendingLog_->then);
        pendingLog_.reset();
        if (passed)
            passed(false, {});
    }
    const int request = ++logRequests_;
    auto loaded = std::make_shared<std::optional<LogModel::Loaded>>();
    const bool began = session_.runJob(
        Session::Run::ShowLog, this,
        [loaded, period, mark](const WorkContext& work) {
            *loaded = LogModel::Load(work.store().main(), period, mark, [&work] { return work.stopWanted(); },
                                     work.store().game());
        },
        [this, loaded, period, then, request](const QString& failure) {
            const bool current = request == logRequests_ && view_ == LogView;
            if (current && !failure.isEmpty())
                lastDataError_ = failure;
            const bool shown = current && failure.isEmpty() && loaded->has_value();
            if (shown)
                bindLog(period, std::move(**loaded));
            if (then)
                then(shown, current ? failure : QString());
        });
    // Another run is in progress (nothing but a dialog of the program can be):
    // the log is shown when it has ended.
    if (!began)
        pendingLog_ = PendingLog{period, mark, std::move(then)};
}

void GridPanel::dropLogRequest()
{
    // A log view asked for and not shown yet is not wanted any more.
    ++logRequests_;
    if (pendingLog_) {
        const LogShown passed = std::move(pendingLog_->then);
        pendingLog_.reset();
        if (passed)
            passed(false, {});
    }
    if (session_.run() == Session::Run::ShowLog)
        session_.stopRun();
}

void GridPanel::startPendingLog()
{
    if (!pendingLog_ || session_.running())
        return;
    PendingLog pending = std::move(*pendingLog_);
    pendingLog_.reset();
    if (view_ == LogView)
        showLog(pending.period, pending.mark, std::move(pending.then));
    else if (pending.then)
        pending.then(false, {});
}

void GridPanel::bindLog(int period, LogModel::Loaded loaded)
{
    if (period >= 1)
        logPanel_->setTag(QString::number(period));
    logModel_->show(std::move(loaded));
    // Hidden while it is rebuilt, the grid would hand the focus on for good.
    const bool hadFocus = grid_->hasFocus();
    grid_->hide();
    keys_->setMode(TypedKeyFilter::Mode::NumbersOnly);
    bind(logModel_, logDelegate_, true);

    if (logModel_->shownRowCount() == 0) {
        for (int i = LogCommandPanel::DeleteShown; i <= LogCommandPanel::CheckDraw; ++i)
            logPanel_->button(i)->setEnabled(false);
    } else {
        for (int i = LogCommandPanel::ShowAll; i <= LogCommandPanel::CheckDraw; ++i)
            logPanel_->button(i)->setEnabled(true);
        // 取消缩水 is for right after a shrink run only.
        logPanel_->button(LogCommandPanel::CancelShrink)->setEnabled(false);
    }
    // 序号 and 总期数 as wide as their widest value: a period's tickets are
    // numbered up to eight digits.
    std::vector<ColumnStyle> columns = logModel_->columns();
    for (int c : {LogModel::ColSerial, LogModel::ColPeriod})
        columns[static_cast<std::size_t>(c)].sample = logModel_->widestNumberText(c);
    layColumns(columns, Twips(215));
    grid_->freezeFirstColumn(false);
    // What the tickets won shows once they have been checked.
    const bool checked = logModel_->anyChecked();
    grid_->setColumnHidden(LogModel::ColLevel, !checked);
    grid_->setColumnHidden(LogModel::ColYuan, !checked);
    showPrizeSummary(period);
    // No wider than its columns and scroll bar need: what it leaves goes to
    // the command panel, whose captions are wider here than the 900 twips
    // the full width would leave them.
    int needed = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
    // The prize columns are reached by scrolling: the panel keeps its width.
    for (int c = 0; c < LogModel::ColLevel; ++c)
        needed += grid_->isColumnHidden(c) ? 0 : grid_->columnWidth(c);
    grid_->setFixedWidth(qMin(Twips(6910), needed));
    // A log opens on its first row, wherever the previous view was scrolled.
    grid_->scrollToTop();
    grid_->horizontalScrollBar()->setValue(0);
    grid_->show();
    logPanel_->show();
    if (hadFocus)
        grid_->setFocus(Qt::OtherFocusReason);
}

void GridPanel::showPrizeSummary(int period)
{
    const std::optional<PrizeSummary> summary = logModel_->prizeSummary();
    const PrizeRule* rule = logModel_->prizeSummaryRule();
    if (!summary || !rule) {
        prizeSummary_->hide();
        return;
    }
    // The levels under the names of the version the draw is paid by.
    prizeSummary_->setText(QStringLiteral("第 %1 期中奖：%2\n%3")
                               .arg(period)
                               .arg(log::WinnersText(summary->winners, *rule), log::PrizeTotalText(*summary, *rule)));
    prizeSummary_->show();
}

void GridPanel::busyNotice(bool on)
{
    if (busyNotice_)
        busyNotice_(on);
}

void GridPanel::setLogCommand(int index, LogCommand command)
{
    if (index >= LogCommandPanel::Shrink && index < LogCommandPanel::CommandCount)
        commands_[static_cast<std::size_t>(index)] = std::move(command);
}

void GridPanel::runLogCommand(int index)
{
    // The panel's own branches run under the busy notice until their jobs
    // have ended; the others start jobs whose runs show the notice while
    // they last.
    if (index != LogCommandPanel::ShowAll && index != LogCommandPanel::DeleteShown) {
        try {
            if (const LogCommand& command = commands_[static_cast<std::size_t>(index)])
                command();
        } catch (...) {
            logCommandFailed(index, FailureReason(std::current_exception()));
        }
        return;
    }
    busyNotice(true);
    const LogShown ended = [this, index](bool, const QString& failure) {
        busyNotice(false);
        if (!failure.isEmpty())
            logCommandFailed(index, failure);
    };
    try {
        if (index == LogCommandPanel::ShowAll)
            showAllLog(ended);
        else
            deleteShownLog(ended);
    } catch (...) {
        busyNotice(false);
        logCommandFailed(index, FailureReason(std::current_exception()));
    }
}

void GridPanel::logCommandFailed(int index, const QString& reason)
{
    // The user gets the command's failure message; the reason goes to the log.
    qCWarning(UiLog, "log command %d failed: %s", index, qPrintable(reason));
    logPanel_->button(LogCommandPanel::Export)->setEnabled(true);
    session_.prompts().ask(this, AppTitle, commandFailed, PromptButtons::Ok, PromptIcon::None);
}

void GridPanel::showAllLog(LogShown ended)
{
    QPushButton* showAll = logPanel_->button(LogCommandPanel::ShowAll);
    showAll->setEnabled(false);
    showLog(0, 0, [this, showAll, ended](bool shown, const QString& failure) {
        showAll->setEnabled(true);
        if (shown)
            logPanel_->setTag(log::AllPeriodsTag);
        ended(shown, failure);
    });
}

void GridPanel::deleteShownLog(LogShown ended)
{
    if (busyNoticeShown_)
        busyNoticeShown_(false);
    const PromptAnswer answer = session_.prompts().ask(this, InfoTitle, deleteQuestion, PromptButtons::YesNo,
                                                       PromptIcon::Warning, PromptAnswer::No);
    if (busyNoticeShown_)
        busyNoticeShown_(true);
    if (answer != PromptAnswer::Yes) {
        ended(false, {});
        return;
    }
    logPanel_->button(LogCommandPanel::DeleteShown)->setEnabled(false);
    logPanel_->button(LogCommandPanel::Shrink)->setEnabled(false);
    // The deletion and the empty grid after it, both on workers.
    const bool began = session_.runJob(
        Session::Run::DeleteLog, this,
        [tag = logPanel_->tag()](const WorkContext& work) { log::DeleteShownLogRows(work.store().main(), tag); },
        [this, ended](const QString& failure) {
            if (!failure.isEmpty()) {
                ended(false, failure);
                return;
            }
            // A period no draw has: the grid comes back empty.
            showLog(log::EmptyLogPeriod, 0, ended);
        });
    if (!began)
        ended(false, {});
}

} // namespace cq::ui::grid
