#pragma once
#include "PromptService.h"

#include "core/CaiPiao.h"
#include "core/FilterSettings.h"
#include "core/HistoryWindow.h"
#include "store/CompletedPeriods.h"

#include <QObject>

#include <functional>

namespace cq::store { class Store; }

namespace cq::ui {

// The one owner of what the main window's parts share for the whole run: the
// current draw and the cursor behind it, the history window loaded for it,
// the settings in use and the defaults, and which long run is in progress.
// They change only through its methods, and every change is announced; the
// views subscribe instead of being called.
class Session : public QObject {
    Q_OBJECT
public:
    enum class Run { None, Search, LogTask };

    Session(store::Store& store, PromptService& prompts, QObject* parent = nullptr);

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

    // --- the long runs: one at a time
    // Starts a run; false when one is already in progress.
    bool beginRun(Run run);
    void endRun();
    Run run() const { return run_; }
    // The user asked the search to stop.
    void stopSearch() { stopWanted_ = true; }
    // A search runs and nobody asked it to stop.
    bool searching() const { return run_ == Run::Search && !stopWanted_; }
    bool logTaskRunning() const { return run_ == Run::LogTask; }
    bool stopWanted() const { return stopWanted_; }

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

private:
    store::Store& store_;
    PromptService& prompts_;
    FilterSettings settings_;
    FilterSettings defaults_;
    HistoryWindow window_;
    store::CompletedPeriods cursor_;
    int currentPeriod_ = 1;
    Run run_ = Run::None;
    bool stopWanted_ = false;
};

} // namespace cq::ui
