#include "Session.h"

#include "StoreWork.h"
#include "UiLog.h"

#include "analysis/PeriodSettings.h"
#include "analysis/Settings.h"
#include "store/HistoryWindowLoader.h"
#include "store/Sql.h"
#include "store/Store.h"

#include <QPointer>

namespace cq::ui {

Session::Session(store::Store& store, PromptService& prompts, QObject* parent)
    : QObject(parent), store_(store), prompts_(prompts)
{
}

Session::~Session()
{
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
    analysis::CopySettings(defaults_, settings_);
    Q_EMIT settingsReplaced();
}

void Session::saveAsDefaults()
{
    FilterSettings stored = settings_;
    analysis::SaveSettings(store_.main(), stored);
    analysis::LoadSettings(store_.main(), stored);
    settings_ = stored;
    analysis::CopySettings(settings_, defaults_);
    Q_EMIT settingsReplaced();
}

void Session::prepareForPeriod(int period)
{
    try {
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
    if (period == currentPeriod_)
        return;
    currentPeriod_ = period;
    Q_EMIT currentPeriodChanged(period);
}

void Session::openCursor()
{
    cursor_.open(store_.main());
    setCurrentPeriod(cursor_.currentPeriod());
    store::LoadHistoryWindow(store_.main(), window_, currentPeriod_);
}

void Session::step(int direction)
{
    const QSqlDatabase db = store_.main();
    if (!cursor_.isOpen())
        cursor_.open(db);
    if (direction < 0)
        cursor_.back();
    else
        cursor_.forward(db);
    const int period = cursor_.currentPeriod();
    setCurrentPeriod(period);
    Q_EMIT periodStepped(period);
    store::LoadHistoryWindow(db, window_, period);
}

void Session::historyWritten(int currentDraw)
{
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
    if (run_ != Run::None || run == Run::None)
        return false;
    run_ = run;
    stopWanted_ = false;
    job_ = std::make_unique<StoreJob>(store_, std::move(work));
    connect(job_.get(), &StoreJob::finished, this,
            [this, done = std::move(done), context = QPointer<QObject>(context),
             bound = context != nullptr](const QString& failure) {
                // The job object goes after this call returns: the signal came from it.
                job_.release()->deleteLater();
                run_ = Run::None;
                stopWanted_ = false;
                hold_.release(this);
                Q_EMIT runChanged(Run::None);
                if (!failure.isEmpty())
                    qCWarning(UiLog, "a job failed: %s", qPrintable(failure));
                if (!done || (bound && !context))
                    return;
                try {
                    done(failure);
                } catch (...) {
                    const QString text = FailureText(std::current_exception());
                    qCWarning(UiLog, "a job's end failed: %s", qPrintable(text));
                    prompts_.inform(nullptr, InfoTitle, text, PromptIcon::Warning);
                }
            });
    if (HoldsMainWindow(run))
        hold_.hold(this);
    Q_EMIT runChanged(run);
    job_->start();
    return true;
}

void Session::stopRun()
{
    if (run_ == Run::None)
        return;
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
    return run != Run::None && run != Run::DeleteRemoved;
}

} // namespace cq::ui
