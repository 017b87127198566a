#include "GoCommand.h"

#include "FormOption.h"
#include "frmTip_ro.h"

#include "log/LogGeneration.h"
#include "log/LogTable.h"
#include "store/Sql.h"
#include "store/Store.h"
#include "ui/PromptService.h"
#include "ui/Session.h"
#include "ui/StoreWork.h"
#include "ui/UiLog.h"
#include "ui/chart/ChartArea.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/GridViewList.h"
#include "ui/select/SelectionPanel.h"
#include "ui/shell/cSysTray_ro.h"
#include "ui/shell/frmTipBusy.h"

#include <QEvent>
#include <QTimer>

namespace cq::ui {

GoCommand::GoCommand(Session& session, Parts parts, QObject* parent)
    : QObject(parent), session_(session), parts_(parts)
{
    frmTip_ro::Actions actions;
    actions.searching = [this] { return session_.searching(); };
    actions.stop = [this] {
        session_.stopSearch();
        stop_ = true;
    };
    actions.hide = [this] {
        if (parts_.tray)
            parts_.tray->hideProgram({parts_.mainWindow, progress_.get()});
    };
    progress_ = std::make_unique<frmTip_ro>(parts_.mainWindow, std::move(actions));

    // Back from the tray, or the main window up again, while a search runs:
    // its progress window comes back too.
    if (parts_.busy)
        connect(parts_.busy, &frmTipBusy::searchProgressWanted, this, &GoCommand::showProgressAgain);
    if (parts_.mainWindow)
        parts_.mainWindow->installEventFilter(this);
}

GoCommand::~GoCommand() = default;

bool GoCommand::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parts_.mainWindow) {
        switch (event->type()) {
        case QEvent::Close:
            abandoned_ = true;
            stop_ = true;
            break;
        case QEvent::Paint:
            // A repaint during a search brings back a progress window that was lost.
            if (session_.searching() && !progress_->isVisible())
                QTimer::singleShot(0, this, &GoCommand::showProgressAgain);
            break;
        case QEvent::Show:
        case QEvent::WindowStateChange:
            if (session_.searching())
                QTimer::singleShot(0, this, &GoCommand::showProgressAgain);
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void GoCommand::showProgressAgain()
{
    // Never over a question: the window comes back once it is answered.
    if (!session_.searching() || !parts_.mainWindow || !parts_.mainWindow->isVisible()
        || parts_.mainWindow->isMinimized() || QuestionStacking::QuestionOpen())
        return;
    progress_->show();
    progress_->raise();
    progress_->activateWindow();
}

bool GoCommand::deleteExistingRows(int period)
{
    int rows = 0;
    try {
        rows = log::PeriodLogRowCount(session_.store().main(), period);
    } catch (const store::SqlFailure& failure) {
        // Counted as none: the run appends after whatever is there.
        qCWarning(UiLog, "the period's log rows could not be counted: %s", qPrintable(failure.message));
    }
    if (rows == 0)
        return false;
    return session_.prompts().confirm(parts_.mainWindow, InfoTitle, ExistingRowsQuestion);
}

void GoCommand::showLog(int period)
{
    if (!parts_.grid)
        return;
    // Entering the log view shows the log box's period; the run's period is wanted.
    if (parts_.grid->currentView() != grid::GridPanel::LogView)
        parts_.grid->selectView(grid::GridViewList::Log);
    parts_.grid->ShowLogGrid(period, 0);
}

void GoCommand::Go()
{
    if (running_)
        return;
    running_ = true;
    abandoned_ = false;
    stop_ = false;

    FormOption form(parts_.mainWindow, session_.currentPeriod());
    form_ = &form;
    QTimer::singleShot(0, this, [this, &form] {
        if (form_ == &form && !form.answered())
            Q_EMIT formOptionShown(&form);
    });
    const FormOption::Choice choice = form.exec();
    form_ = nullptr;
    if (parts_.mainWindow)
        parts_.mainWindow->setEnabled(true);

    if (choice.mode == FormOption::ModeSelected) {
        CombineSelected(choice.period < 1 ? session_.currentPeriod() : choice.period);
    } else if (choice.mode == FormOption::ModeSearch && !abandoned_) {
        const int period = session_.currentPeriod();
        session_.prepareForPeriod(period);
        const std::int32_t count = SearchTickets(period);
        if (parts_.mainWindow)
            parts_.mainWindow->setEnabled(true);
        progress_->hide();
        if (!abandoned_) {
            session_.prompts().ask(parts_.mainWindow, InfoTitle,
                                   QStringLiteral("符合条件的号码共有：%1注！！").arg(count), PromptButtons::Ok,
                                   PromptIcon::None);
            showLog(period);
        }
    }
    running_ = false;
    Q_EMIT finished();
}

std::int32_t GoCommand::SearchTickets(int period)
{
    // The question comes first: while it is open no search runs, so nothing
    // brings the progress window up over it and no picture moves.
    const bool removeOld = deleteExistingRows(period);
    if (!session_.beginRun(Session::Run::Search))
        return 0;
    stop_ = abandoned_;
    progress_->setCount(0);
    progress_->startAnimation();
    progress_->show();
    progress_->raise();
    progress_->activateWindow();

    // The run writes on its own thread through its own connection; what it
    // reports comes back here, where the counter and the signal live.
    const FilterSettings settings = session_.settings();
    HistoryWindow window = session_.historyWindow();
    const auto report = [this](std::int32_t shownCount, std::int32_t written) {
        if (shownCount != progress_->count())
            progress_->setCount(shownCount);
        Q_EMIT searchProgress(written);
    };
    log::GenerationRun run;
    try {
        RunStoreWork(session_.store(), stop_, [&](const WorkContext& work) {
            ReportPacer pacer;
            const GenerationPoll poll = [&](const GenerationProgress& p) {
                if (pacer.ready())
                    work.post([report, shown = p.shownCount, written = p.written] { report(shown, written); });
                return work.stopWanted();
            };
            run = log::RunSearch(work.store(), period, settings, window,
                                 removeOld ? log::ExistingRows::Delete : log::ExistingRows::Keep, poll);
        });
    } catch (const store::SqlFailure& failure) {
        run.error = failure.message;
    }
    if (run.ok)
        progress_->setCount(run.shownCount);
    else
        qCWarning(UiLog, "search for period %d failed: %s", period, qPrintable(run.error));

    // The run is over before any message: nothing may bring the progress
    // window back while the user reads it.
    session_.endRun();
    progress_->AnimateProgress();
    if (run.ok && run.outcome == SearchOutcome::LimitReached && !abandoned_) {
        progress_->hide();
        session_.prompts().inform(parts_.mainWindow, InfoTitle, LimitMessage);
    }
    return progress_->count();
}

std::int32_t GoCommand::CombineSelected(int period)
{
    if (period <= 0 || !parts_.panel)
        return 0;
    if (!parts_.panel->CheckSelectionCounts()) {
        if (parts_.grid)
            parts_.grid->selectView(grid::GridViewList::Log);
        if (parts_.chart)
            parts_.chart->setFocus();
        return 0;
    }
    const bool removeOld = deleteExistingRows(period);
    if (!session_.beginRun(Session::Run::LogTask))
        return 0;
    stop_ = abandoned_;
    if (parts_.busy)
        parts_.busy->BusyNotice(true);

    const NumberSelection selection = parts_.panel->selection();
    log::GenerationRun run;
    try {
        RunStoreWork(session_.store(), stop_, [&](const WorkContext& work) {
            const GenerationPoll poll = [&](const GenerationProgress&) { return work.stopWanted(); };
            run = log::RunCombine(work.store(), period, selection,
                                  removeOld ? log::ExistingRows::Delete : log::ExistingRows::Keep, poll);
        });
    } catch (const store::SqlFailure& failure) {
        run.error = failure.message;
    }
    if (!run.ok)
        qCWarning(UiLog, "the combinations for period %d failed: %s", period, qPrintable(run.error));
    if (!abandoned_)
        showLog(period);

    session_.endRun();
    if (parts_.busy)
        parts_.busy->BusyNotice(false);
    return run.ok ? run.periodRows : 0;
}

} // namespace cq::ui
