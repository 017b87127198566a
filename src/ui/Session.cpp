/*
 * Holds the state the main window's views share: the settings in use and the defaults, the current
 * draw with its cursor and history window, and the one long run on a worker thread. Every change
 * goes out as a signal. Saving the defaults goes through a local copy that is stored and read
 * back, so a failure leaves memory as it was. runJob hands work to a StoreJob and holds the main
 * window for the runs that need it. When the job finishes, the run state is cleared before the
 * caller's done is called; a yielding run is instead finished on the spot by giveWay.
 */
#include "Session.h"

#include "StoreWork.h"
#include "UiLog.h"

#include "analysis/PeriodSettings.h"
#include "analysis/Settings.h"
#include "store/HistoryWindowLoader.h"
#include "store/Sql.h"
#include "store/Store.h"

#include <QMetaObject>
#include <QPointer>

#include <utility>

namespace cq::ui {

Session::Session(store::Store& store, PromptService& prompts, QObject* parent)
    : QObject(parent), store_(store), prompts_(prompts)
{
}

Session::~Session()
{
    // Setting the stop flag first lets the work end at its next look, so the wait in the reset is
    // short.
    if (job_)
        job_->stop();
    job_.reset(); // waits for the worker
}

bool Session::settingsChanged() const
{
    return analysis::SettingsChanged(settings_, defaults_);
}

void Session::replaceSettings(const FilterSettings& settings, bool asDefaults)
{
    settings_ = settings;
    // The copy runs after the assignment, so the defaults become the new settings.
    if (asDefaults)
        analysis::CopySettings(settings_, defaults_);
    Q_EMIT settingsReplaced();
}

void Session::editSettings(const std::function<void(FilterSettings&)>& edit)
{
    edit(settings_);
    Q_EMIT settingsEdited();
}

void Session::restoreDefaults()
{
    // This counts as a whole replacement, so settingsReplaced fires rather than settingsEdited.
    analysis::CopySettings(defaults_, settings_);
    Q_EMIT settingsReplaced();
}

void Session::saveAsDefaults()
{
    // Only this copy changes while the store is written and read, so a SqlFailure from either call
    // leaves settings_ and defaults_ untouched.
    FilterSettings stored = settings_;
    analysis::SaveSettings(store_.main(), stored);
    analysis::LoadSettings(store_.main(), stored, store_.game());
    settings_ = stored;
    analysis::CopySettings(settings_, defaults_);
    Q_EMIT settingsReplaced();
}

void Session::prepareForPeriod(int period)
{
    try {
        // Only the zones of the computed settings are taken; the rest of settings_ stays. Going
        // through editSettings makes settingsEdited fire.
        const FilterSettings prepared = analysis::SettingsForPeriod(store_, settings_, period);
        editSettings([&](FilterSettings& f) { f.zones = prepared.zones; });
    } catch (const store::SqlFailure& failure) {
        qCWarning(UiLog, "the zones were not prepared for period %d: %s", period, qPrintable(failure.message));
    }
}

void Session::saveSettings() const
{
    analysis::SaveSettings(store_.main(), settings_);
}

void Session::setCurrentPeriod(int period)
{
    // No signal is sent when the period is the same.
    if (period == currentPeriod_)
        return;
    currentPeriod_ = period;
    Q_EMIT currentPeriodChanged(period);
}

void Session::openCursor()
{
    cursor_.open(store_.main());
    // The period signal is sent before the history window is loaded for the new period.
    setCurrentPeriod(cursor_.currentPeriod());
    store::LoadHistoryWindow(store_.main(), window_, currentPeriod_);
}

void Session::step(int direction)
{
    const QSqlDatabase db = store_.main();
    // A closed cursor, for example after closeCursor, is opened on demand.
    if (!cursor_.isOpen())
        cursor_.open(db);
    // A direction of zero counts as forward.
    if (direction < 0)
        cursor_.back();
    else
        cursor_.forward(db);
    const int period = cursor_.currentPeriod();
    setCurrentPeriod(period);
    // periodStepped is sent on every step, even when setCurrentPeriod found no change.
    Q_EMIT periodStepped(period);
    // Loaded last: if this throws, the period has already moved and its signals have gone out.
    store::LoadHistoryWindow(db, window_, period);
}

void Session::historyWritten(int currentDraw)
{
    // The period moves and historyChanged is sent even when rereading the cursor fails.
    setCurrentPeriod(currentDraw);
    try {
        cursor_.open(store_.main());
    } catch (const store::SqlFailure& failure) {
        // The cursor keeps its rows; the next step reads them again.
        qCWarning(UiLog, "the draw cursor could not be read again: %s", qPrintable(failure.message));
    }
    Q_EMIT historyChanged();
}

void Session::historyUpdated()
{
    try {
        openCursor();
    } catch (const store::SqlFailure& failure) {
        qCWarning(UiLog, "the draw cursor could not be read after an update: %s", qPrintable(failure.message));
    }
    Q_EMIT historyChanged();
}

bool Session::runJob(Run run, QObject* context, std::function<void(const WorkContext&)> work,
                     std::function<void(const QString& failure)> done)
{
    // Run::None never starts. A run in progress refuses the new one unless it yields; of all runs,
    // only ShowLog yields. So a Search asked for during ShowLog replaces it, while a ShowLog asked
    // for during Search gets false.
    if (run == Run::None || (run_ != Run::None && !Yields(run_)))
        return false;
    // stayHeld keeps the hold when the new run holds the window too, so heldChanged does not go
    // false and then true.
    if (job_)
        giveWay(HoldsMainWindow(run));
    run_ = run;
    stopWanted_ = false;
    // bound records that a context was given, so a null QPointer later means that context was
    // destroyed.
    ending_ = Ending{std::move(done), context, context != nullptr};
    job_ = std::make_unique<StoreJob>(store_, std::move(work));
    connect(job_.get(), &StoreJob::finished, this, [this](const QString& failure) {
        // The job object goes after this call returns: the signal came from it.
        job_.release()->deleteLater();
        run_ = Run::None;
        stopWanted_ = false;
        hold_.release(this);
        Q_EMIT runChanged(Run::None);
        if (!failure.isEmpty())
            qCWarning(UiLog, "a job failed: %s", qPrintable(failure));
        // ending_ is cleared and run_ is already None before done runs, so a done that starts
        // another run is accepted and keeps its own ending.
        tellEnd(std::exchange(ending_, {}), failure);
    });
    if (HoldsMainWindow(run))
        hold_.hold(this);
    Q_EMIT runChanged(run);
    job_->start();
    return true;
}

void Session::giveWay(bool stayHeld)
{
    // The run stops at its next look and is waited for here; its end is told
    // once the run that takes its place has begun. The window stays held if
    // that run holds it too.
    const QString failure = job_->finish();
    job_.reset();
    if (!stayHeld)
        hold_.release(this);
    // Queued, so the ended run's done comes after this runJob has returned and the new run is in
    // place.
    QMetaObject::invokeMethod(
        this, [this, ending = std::exchange(ending_, {}), failure]() mutable { tellEnd(std::move(ending), failure); },
        Qt::QueuedConnection);
}

void Session::tellEnd(Ending ending, const QString& failure)
{
    // Nothing is called without a done, or when a context was given and has since been destroyed.
    if (!ending.done || (ending.bound && !ending.context))
        return;
    try {
        ending.done(failure);
    } catch (...) {
        // A throwing done is logged and shown to the user with no parent window, never rethrown.
        const QString text = FailureText(std::current_exception());
        qCWarning(UiLog, "a job's end failed: %s", qPrintable(text));
        prompts_.inform(nullptr, InfoTitle, text, PromptIcon::Warning);
    }
}

void Session::stopRun()
{
    if (run_ == Run::None)
        return;
    // searching() reads this flag, so a search asked to stop stops counting as searching at once.
    stopWanted_ = true;
    if (job_)
        job_->stop();
}

bool Session::ShowsBusyNotice(Run run)
{
    switch (run) {
    case Run::Combine:
    case Run::Shrink:
    case Run::DeleteRemoved:
    case Run::Check:
    case Run::Export:
    case Run::Update: return true;
    default: return false;
    }
}

bool Session::HoldsMainWindow(Run run)
{
    // The backtest window holds the main window by its own modality, and the
    // start-up update runs before there is one.
    return run != Run::None && run != Run::Backtest && run != Run::StartupUpdate;
}

bool Session::Stoppable(Run run)
{
    // DeleteRemoved and DeleteLog each run as one transaction and are not stopped.
    return run != Run::None && run != Run::DeleteRemoved && run != Run::DeleteLog;
}

bool Session::Yields(Run run)
{
    // Reading what a view shows changes nothing: a command started meanwhile
    // goes first, and shows its own view after it.
    return run == Run::ShowLog;
}

} // namespace cq::ui
