#pragma once
#include "PromptService.h"

#include "core/CaiPiao.h"
#include "core/FilterSettings.h"
#include "core/HistoryWindow.h"
#include "store/CompletedPeriods.h"

#include <QObject>

namespace cq::store { class Store; }

namespace cq::ui {

// What the main window and its parts share for the whole run: the store, the
// prompt service, the current and default settings, the shared history
// window, the current draw number and the two "something is running" flags.
class Session : public QObject {
    Q_OBJECT
public:
    Session(store::Store& store, PromptService& prompts, QObject* parent = nullptr)
        : QObject(parent), store_(store), prompts_(prompts)
    {
    }

    store::Store& store() const { return store_; }
    PromptService& prompts() const { return prompts_; }

    FilterSettings settings;     // the settings in use
    FilterSettings defaults;     // as last loaded or saved
    HistoryWindow sharedWindow;  // loaded by every caller of the calculator
    store::CompletedPeriods completedPeriods; // the cursor behind the current draw number
    bool searching = false;      // a search run is in progress
    bool logTaskRunning = false; // a selected-numbers run or a shrink run is in progress

    int currentPeriod() const { return currentPeriod_; }
    void setCurrentPeriod(int period)
    {
        if (period == currentPeriod_)
            return;
        currentPeriod_ = period;
        Q_EMIT currentPeriodChanged(period);
    }

Q_SIGNALS:
    void currentPeriodChanged(int period);
    // The history table changed outside the history view (a draw typed, an import).
    void historyChanged();

private:
    store::Store& store_;
    PromptService& prompts_;
    int currentPeriod_ = 1;
};

} // namespace cq::ui
