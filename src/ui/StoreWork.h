#pragma once
#include <QObject>

#include <atomic>
#include <functional>

namespace cq::store { class Store; }

namespace cq::ui {

// What a job sees on its worker thread.
class WorkContext {
public:
    WorkContext(store::Store& store, const std::atomic<bool>& stop, QObject& home)
        : store_(store), stop_(stop), home_(home)
    {
    }
    // The worker's own connections to the data folder's store files.
    store::Store& store() const { return store_; }
    // The thread that started the work asked it to stop.
    bool stopWanted() const { return stop_.load(std::memory_order_relaxed); }
    // Runs the call on the thread that started the work, after every call
    // posted before it; dropped when the work ended without serving it.
    void post(std::function<void()> call) const;

private:
    store::Store& store_;
    const std::atomic<bool>& stop_;
    QObject& home_;
};

// Runs a job against the store on a thread of its own, with its own
// connections to the same files, while the calling thread goes on serving
// its events (its windows repaint, its timers fire, its stop buttons work).
// Returns when the job has ended; an exception the job threw is thrown here.
// When this thread's event loops are told to end (the program quits), stop
// is set and the job is waited for.
void RunStoreWork(store::Store& store, std::atomic<bool>& stop, const std::function<void(const WorkContext&)>& job);
// The same for a job nobody stops.
void RunStoreWork(store::Store& store, const std::function<void(const WorkContext&)>& job);

// Paces a worker's reports: ready() at most once per interval.
class ReportPacer {
public:
    static constexpr int DefaultIntervalMs = 10;
    explicit ReportPacer(int intervalMs = DefaultIntervalMs);
    bool ready();

private:
    std::int64_t intervalNs_;
    std::int64_t last_ = 0;
};

} // namespace cq::ui
