/*
 * Runs the Go command as a chain of events rather than one call. Go opens a FormOption and
 * returns; its answer reaches answered through a queued connection, which drops the dialog and
 * starts either a search or a combination job through Session::runJob. Each job fills a shared
 * GenerationRun on the worker, and its completion handler reports, shows the period's log and
 * calls end, which clears running_ and emits finished. abandon() sets abandoned_ for this thread
 * and the shared atomic for the worker, while the main-window event filter brings the progress
 * window back during a search.
 */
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
#include <QPointer>
#include <QTimer>

namespace cq::ui {

GoCommand::GoCommand(Session& session, Parts parts, QObject* parent)
    : QObject(parent), session_(session), parts_(parts)
{
    // The progress window acts only through these callbacks into the session and the tray.
    frmTip_ro::Actions actions;
    actions.searching = [this] { return session_.searching(); };
    actions.stop = [this] {
        // Stop ends a search only; a combine run is left alone.
        if (session_.run() == Session::Run::Search)
            session_.stopRun();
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

// Tells a worker that outlives this object, through its own copy of the shared flag, that the run
// is abandoned.
GoCommand::~GoCommand()
{
    *abandon_ = true;
}

bool GoCommand::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parts_.mainWindow) {
        switch (event->type()) {
        // Showing is deferred to a zero timer instead of being done inside the filter while the
        // event is delivered.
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
    // No event is consumed here; the base result is returned.
    return QObject::eventFilter(watched, event);
}

void GoCommand::abandon()
{
    abandoned_ = true;
    *abandon_ = true;
    // Rejecting queues answeredWith(ModeCancelled); answered then sees abandoned_ and only calls
    // end.
    if (form_)
        form_->reject();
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

// True only when the period already has rows and the user agrees to lose them; zero rows or a
// failed count ask nothing and keep the rows.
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
    return session_.prompts().confirmLoss(parts_.mainWindow, InfoTitle, ExistingRowsQuestion);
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
    // One command at a time, and none while the session runs another job.
    if (running_ || session_.running())
        return;
    running_ = true;
    abandoned_ = false;
    *abandon_ = false;

    form_ = std::make_unique<FormOption>(parts_.mainWindow, session_.currentPeriod(), session_.windowHold(),
                                         session_.store().game());
    FormOption* form = form_.get();
    // Queued so that answered, which destroys the dialog, runs after the dialog's accept or reject
    // has returned, not inside its own signal.
    connect(form, &FormOption::answeredWith, this, &GoCommand::answered, Qt::QueuedConnection);
    form->open();
    // Announced on the next event-loop turn, and only if this same dialog is still up and
    // unanswered; an abandon() before then suppresses it.
    QTimer::singleShot(0, this, [this, form] {
        if (form_.get() == form && !form->answered())
            Q_EMIT formOptionShown(form);
    });
}

void GoCommand::answered(int mode)
{
    if (!form_)
        return;
    // Copied before reset deletes the dialog.
    const FormOption::Choice choice = form_->choice();
    form_.reset();

    bool started = false;
    if (abandoned_) {
        // The window closed while the dialog was up.
    } else if (mode == FormOption::ModeSelected) {
        // A period below 1 from the box falls back to the session's current one.
        started = CombineSelected(choice.period < 1 ? session_.currentPeriod() : choice.period);
    } else if (mode == FormOption::ModeSearch) {
        // A search always takes the current period.
        const int period = session_.currentPeriod();
        session_.prepareForPeriod(period);
        started = SearchTickets(period);
    }
    // When a job started, its completion handler calls end instead.
    if (!started)
        end();
}

void GoCommand::end()
{
    running_ = false;
    Q_EMIT finished();
}

bool GoCommand::SearchTickets(int period)
{
    if (session_.running())
        return false;
    // The question comes first: while it is open no search runs, so nothing
    // brings the progress window up over it and no picture moves.
    const bool removeOld = deleteExistingRows(period);
    if (abandoned_)
        return false;

    // The run writes on its own thread through its own connection; what it
    // reports comes here as queued calls, where the counter and the signal live.
    const FilterSettings settings = session_.settings();
    // Shared between the worker lambda, which writes it, and the completion lambda, which reads it
    // after the job.
    auto run = std::make_shared<log::GenerationRun>();
    const auto abandon = abandon_;
    // Made here: a guard is only sound on the thread its object lives on.
    const QPointer<GoCommand> self(this);
    // began is false when the session refuses the job; the caller then ends the command.
    const bool began = session_.runJob(
        Session::Run::Search, this,
        [self, run, settings, window = session_.historyWindow(), period, removeOld,
         abandon](const WorkContext& work) mutable {
            ReportPacer pacer;
            const GenerationPoll poll = [&](const GenerationProgress& p) {
                // Progress is posted to this thread only when pacer.ready() allows, not on every
                // poll.
                if (pacer.ready())
                    work.post([self, shown = p.shownCount, written = p.written] {
                        // The object may be gone by the time the posted call runs.
                        if (!self)
                            return;
                        if (shown != self->progress_->count())
                            self->progress_->setCount(shown);
                        Q_EMIT self->searchProgress(written);
                    });
                // Every poll, posted or not, reports whether a stop was asked.
                return work.stopWanted();
            };
            *run = log::RunSearch(work.store(), period, settings, window,
                                  removeOld ? log::ExistingRows::Delete : log::ExistingRows::Keep, poll,
                                  [abandon] { return abandon->load(); });
        },
        [this, run, period](const QString& failure) { searchEnded(period, *run, failure); });
    if (!began)
        return false;
    progress_->setCount(0);
    progress_->startAnimation();
    progress_->show();
    progress_->raise();
    progress_->activateWindow();
    return true;
}

void GoCommand::searchEnded(int period, const log::GenerationRun& run, const QString& failure)
{
    // The run is over before any message: nothing brings the progress window
    // back while the user reads it.
    if (run.ok)
        progress_->setCount(run.shownCount);
    // One more step: AnimateProgress hides the picture and stops its timer once actions_.searching
    // reports false.
    progress_->AnimateProgress();
    progress_->hide();
    // Read back from the counter text, so it is the number the user saw.
    lastCount_ = progress_->count();
    if (abandoned_) {
        end();
        return;
    }
    // A failure from the job runner outranks the run's own error.
    const QString error = failure.isEmpty() ? run.error : failure;
    // A run that is not ok but has no error text gets the count message, like a success.
    if (!run.ok && !error.isEmpty()) {
        qCWarning(UiLog, "search for period %d failed: %s", period, qPrintable(error));
        session_.prompts().inform(parts_.mainWindow, InfoTitle, QStringLiteral("搜索没有完成：%1").arg(error),
                                  PromptIcon::Warning);
    } else {
        if (run.outcome == SearchOutcome::LimitReached)
            session_.prompts().inform(parts_.mainWindow, InfoTitle, LimitMessage);
        session_.prompts().ask(parts_.mainWindow, InfoTitle,
                               QStringLiteral("符合条件的号码共有：%1注！！").arg(lastCount_), PromptButtons::Ok,
                               PromptIcon::None);
    }
    showLog(period);
    end();
}

bool GoCommand::CombineSelected(int period)
{
    // A period of 0 or less, no panel, or a busy session means nothing runs.
    if (period <= 0 || !parts_.panel || session_.running())
        return false;
    // Counts not accepted: the grid goes to the log view, the chart takes focus and no job starts.
    if (!parts_.panel->CheckSelectionCounts()) {
        if (parts_.grid)
            parts_.grid->selectView(grid::GridViewList::Log);
        if (parts_.chart)
            parts_.chart->setFocus();
        return false;
    }
    const bool removeOld = deleteExistingRows(period);
    if (abandoned_)
        return false;

    auto run = std::make_shared<log::GenerationRun>();
    const auto abandon = abandon_;
    // No progress window here: the result of runJob is returned as is.
    return session_.runJob(
        Session::Run::Combine, this,
        [run, selection = parts_.panel->selection(), period, removeOld, abandon](const WorkContext& work) {
            // Progress is not reported, only the stop request.
            const GenerationPoll poll = [&](const GenerationProgress&) { return work.stopWanted(); };
            *run = log::RunCombine(work.store(), period, selection,
                                   removeOld ? log::ExistingRows::Delete : log::ExistingRows::Keep, poll,
                                   [abandon] { return abandon->load(); });
        },
        [this, run, period](const QString& failure) { combineEnded(period, *run, failure); });
}

void GoCommand::combineEnded(int period, const log::GenerationRun& run, const QString& failure)
{
    // Abandoned runs show nothing, not even the log.
    if (abandoned_) {
        end();
        return;
    }
    const QString error = failure.isEmpty() ? run.error : failure;
    // Only a failure is told; success goes straight to the log view.
    if (!run.ok && !error.isEmpty()) {
        qCWarning(UiLog, "the combinations for period %d failed: %s", period, qPrintable(error));
        session_.prompts().inform(parts_.mainWindow, InfoTitle, QStringLiteral("生成号码没有完成：%1").arg(error),
                                  PromptIcon::Warning);
    }
    showLog(period);
    end();
}

} // namespace cq::ui
