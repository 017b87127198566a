#pragma once
#include "PromptService.h"
#include "WindowHold.h"

#include "core/CaiPiao.h"
#include "core/FilterSettings.h"
#include "core/HistoryWindow.h"
#include "store/CompletedPeriods.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>

namespace cq::store { class Store; }

namespace cq::ui {

class StoreJob;
class WorkContext;

// The one owner of what the main window's parts share for the whole run: the
// current draw and the cursor behind it, the history window loaded for it,
// the settings in use and the defaults, and which long run is in progress.
// They change only through its methods, and every change is announced; the
// views subscribe instead of being called.
class Session : public QObject {
    Q_OBJECT
public:
    Session(store::Store& store, PromptService& prompts, QObject* parent = nullptr);
    // A run still in progress is stopped and waited for.
    ~Session() override;

    store::Store& store() const { return store_; }
    PromptService& prompts() const { return prompts_; }

    // --- the settings
    const FilterSettings& settings() const { return settings_; }
    const FilterSettings& defaults() const { return defaults_; }
    // The settings in use differ from the defaults.
    bool settingsChanged() const;
    // The settings in use (and, when asked, the defaults too) replaced as a whole.
    void replaceSettings(const FilterSettings& settings, bool asDefaults = false);
    // A change inside the settings in use (a slot flag, a zone's values, a number's marks).
    void editSettings(const std::function<void(FilterSettings&)>& edit);
    // The defaults become the settings in use again.
    void restoreDefaults();
    // Stores the settings in use and reads them back as the defaults. Throws
    // store::SqlFailure; on a failure nothing in memory changes.
    void saveAsDefaults();
    // Stores the settings in use. Throws store::SqlFailure.
    void saveSettings() const;
    // Every zone's slot values in the settings in use computed for the
    // period. A failure leaves them as they were (and is logged).
    void prepareForPeriod(int period);

    // --- the current draw
    int currentPeriod() const { return currentPeriod_; }
    void setCurrentPeriod(int period);
    // Places the cursor on the last complete draw and the current draw one
    // after it; loads the history window for it. Throws store::SqlFailure.
    void openCursor();
    // One complete draw back (direction < 0) or forward. Throws store::SqlFailure.
    void step(int direction);
    // A draw was written: the current draw moves to currentDraw and the
    // cursor is read again.
    void historyWritten(int currentDraw);
    // Draws were added from outside the window (an update): the current draw
    // becomes the one after the last complete draw, its history window is
    // loaded and the change announced.
    void historyUpdated();
    void closeCursor() { cursor_.close(); }
    const store::CompletedPeriods& cursor() const { return cursor_; }
    const HistoryWindow& historyWindow() const { return window_; }

    // --- the long runs: one at a time, each on a worker thread
    enum class Run {
        None,
        Search,        // Go: the whole ticket space, with the progress window
        Combine,       // Go: the ticked numbers, under the busy notice
        Shrink,        // 号码缩水 in order
        DeleteRemoved, // deleting what a 号码缩水 removed: one transaction, not stopped
        LeastShrink,   // 号码缩水 to the fewest tickets, with its own progress window
        Check,         // 开奖核对
        Export,        // 导出数据
        Update,        // 自动更新 from the options menu
        StartupUpdate, // the update behind the splash window
        Backtest,      // the backtest window's replay
        ShowLog,       // the log view's rows counted and ordered, its first page read
        DeleteLog,     // 删除记录: the rows the log view shows deleted, one transaction, not stopped
        Rebuild,       // the distribution table rebuilt from the history after the window is up
    };
    Q_ENUM(Run)
    // Starts work on a worker thread with its own store connections; false
    // (and nothing runs) when a run is already in progress, unless that run
    // gives way (Yields): it is then stopped and waited for (it stops within
    // a few milliseconds) and its done is called after this call has
    // returned, as for a stop. When the work
    // has ended the run is over (runChanged), then done is called here with
    // empty failure, or what went wrong in words for the user; not when
    // context (when given) has gone meanwhile. Whatever done throws is told to the user,
    // never passed on. What the work posts (WorkContext::post) comes before.
    bool runJob(Run run, QObject* context, std::function<void(const WorkContext&)> work,
                std::function<void(const QString& failure)> done);
    Run run() const { return run_; }
    bool running() const { return run_ != Run::None; }
    // Asks the run in progress to stop (the search's 停止, the splash's 取消,
    // the main window closing). It ends at its next look.
    void stopRun();
    bool stopWanted() const { return stopWanted_; }
    // A search runs and nobody asked it to stop.
    bool searching() const { return run_ == Run::Search && !stopWanted_; }
    // A selected-numbers or shrink run is in progress.
    bool logTaskRunning() const
    {
        return run_ == Run::Combine || run_ == Run::Shrink || run_ == Run::LeastShrink || run_ == Run::DeleteRemoved;
    }
    // The runs that show the busy notice over the main window.
    static bool ShowsBusyNotice(Run run);
    // The runs during which the main window takes no input.
    static bool HoldsMainWindow(Run run);
    // The runs a stop ends early (the others end soon whatever is asked).
    static bool Stoppable(Run run);
    // The runs that give way to any run started after them.
    static bool Yields(Run run);

    // What keeps the main window from input: the runs that hold it, and the
    // dialogs and notices over it.
    WindowHold& windowHold() { return hold_; }

Q_SIGNALS:
    // The current draw changed, however it changed.
    void currentPeriodChanged(int period);
    // The current draw changed by a step of the period buttons.
    void periodStepped(int period);
    // The history table changed (a draw typed, an import, an update).
    void historyChanged();
    // The settings in use were replaced as a whole.
    void settingsReplaced();
    // Something inside the settings in use changed.
    void settingsEdited();
    // A run began or ended (None): what is enabled and shown follows it.
    void runChanged(cq::ui::Session::Run run);

private:
    // What to call when a run has ended, and on whose behalf.
    struct Ending {
        std::function<void(const QString& failure)> done;
        QPointer<QObject> context;
        bool bound = false;
    };
    void giveWay(bool stayHeld);
    void tellEnd(Ending ending, const QString& failure);

    store::Store& store_;
    PromptService& prompts_;
    FilterSettings settings_;
    FilterSettings defaults_;
    HistoryWindow window_;
    store::CompletedPeriods cursor_;
    int currentPeriod_ = 1;
    Run run_ = Run::None;
    bool stopWanted_ = false;
    std::unique_ptr<StoreJob> job_;
    Ending ending_;
    WindowHold hold_;
};

} // namespace cq::ui
