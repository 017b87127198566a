#pragma once
#include <QSqlDatabase>

#include <atomic>
#include <mutex>

namespace cq::store {

// Stops, from any thread, the statement a worker's connection is running (a
// backup's check and copy, a compaction): it ends at once with an error and
// leaves the files as they were. A stop asked before the worker attaches its
// connection stops it as soon as it does.
class StatementStop {
public:
    // On the worker, its connection open: false when a stop came already.
    bool attach(const QSqlDatabase& db);
    // On the worker, before its connection closes.
    void detach();
    // Any thread.
    void stop();
    bool stopped() const { return stopped_.load(); }

private:
    std::mutex mutex_;
    void* handle_ = nullptr;
    std::atomic<bool> stopped_{false};
};

// The engine's handle behind the connection, to interrupt it from another
// thread; nullptr where there is none.
void* EngineHandle(const QSqlDatabase& db);
// Makes the statement running on the engine's handle end at once; false where
// the engine offers no such call (the statement then runs to its end).
bool InterruptEngine(void* handle);

} // namespace cq::store
