#pragma once
#include <QObject>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

class QThread;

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
    const std::atomic<bool>& stopFlag() const { return stop_; }
    // Runs the call on the thread that started the work, after every call
    // posted before it; dropped when the job is gone before serving it.
    void post(std::function<void()> call) const;

private:
    store::Store& store_;
    const std::atomic<bool>& stop_;
    QObject& home_;
};

// A job against the store on a thread of its own, with its own connections
// to the same files. The thread that starts it never waits for it: what the
// job posts and its end arrive as queued calls, and the caller goes on
// serving its events meanwhile.
class StoreJob : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(const WorkContext&)>;

    StoreJob(store::Store& store, Work work, QObject* parent = nullptr);
    // Asks the work to stop and waits for its thread.
    ~StoreJob() override;

    void start();
    // Asks the work to stop; it ends at its next look.
    void stop() { stop_ = true; }
    // Asks the work to stop and waits for it; what went wrong, as finished
    // would tell it (which it then never does once this is destroyed).
    QString finish();
    bool stopWanted() const { return stop_.load(); }

Q_SIGNALS:
    // The work has ended, after every call it posted: failure is empty, or
    // what went wrong in words for the user (anything the work threw).
    void finished(const QString& failure);

private:
    store::Store& store_;
    Work work_;
    std::atomic<bool> stop_{false};
    QString failure_;
    std::unique_ptr<QThread> thread_;
};

// What a failure of any kind says to the user, in Chinese: a store failure
// its own message, anything else what it was.
QString FailureText(std::exception_ptr failure);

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
