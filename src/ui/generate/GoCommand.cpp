#include "GoCommand.h"

#include "EventPacer.h"
#include "FormOption.h"
#include "frmTip_ro.h"

#include "log/LogGeneration.h"
#include "log/LogTable.h"
#include "store/Sql.h"
#include "store/Store.h"
#include "ui/PromptService.h"
#include "ui/Session.h"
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
    actions.searching = [this] { return session_.searching; };
    actions.stop = [this] { session_.searching = false; };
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
        case QEvent::Close: abandoned_ = true; break;
        case QEvent::Paint:
            // A repaint during a search brings back a progress window that was lost.
            if (session_.searching && !progress_->isVisible())
                QTimer::singleShot(0, this, &GoCommand::showProgressAgain);
            break;
        case QEvent::Show:
        case QEvent::WindowStateChange:
            if (session_.searching)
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
    if (!session_.searching || !parts_.mainWindow || !parts_.mainWindow->isVisible()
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
    } catch (const store::SqlFailure&) {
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
        if (parts_.chart)
            parts_.chart->RefreshZoneSlots();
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
    session_.searching = true;
    progress_->setCount(0);
    progress_->startAnimation();
    progress_->show();
    progress_->raise();
    progress_->activateWindow();

    EventPacer pacer;
    pacer.serveNow();
    std::int32_t shown = 0;
    const GenerationPoll poll = [&](const GenerationProgress& p) {
        if (p.shownCount != shown) {
            shown = p.shownCount;
            progress_->setCount(shown);
        }
        pacer.serve();
        Q_EMIT searchProgress(p.written);
        return !session_.searching || abandoned_;
    };
    const log::GenerationRun run =
        log::RunSearch(session_.store(), period, session_.settings, session_.sharedWindow,
                       removeOld ? log::ExistingRows::Delete : log::ExistingRows::Keep, poll);
    if (run.ok)
        progress_->setCount(run.shownCount);
    else
        qWarning("search for period %d failed: %s", period, qPrintable(run.error));

    // The run is over before any message: nothing may bring the progress
    // window back while the user reads it.
    session_.searching = false;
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
    if (parts_.busy)
        parts_.busy->BusyNotice(true);
    session_.logTaskRunning = true;

    EventPacer pacer;
    const GenerationPoll poll = [&](const GenerationProgress&) {
        pacer.serve();
        return abandoned_;
    };
    const log::GenerationRun run =
        log::RunCombine(session_.store(), period, parts_.panel->selection(),
                        removeOld ? log::ExistingRows::Delete : log::ExistingRows::Keep, poll);
    if (!abandoned_)
        showLog(period);

    session_.logTaskRunning = false;
    if (parts_.busy)
        parts_.busy->BusyNotice(false);
    return run.ok ? run.periodRows : 0;
}

} // namespace cq::ui
