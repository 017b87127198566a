#include "StoreWork.h"

#include "store/Store.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

#include <chrono>
#include <exception>
#include <memory>

namespace cq::ui {

void WorkContext::post(std::function<void()> call) const
{
    QMetaObject::invokeMethod(&home_, std::move(call), Qt::QueuedConnection);
}

void RunStoreWork(store::Store& store, std::atomic<bool>& stop, const std::function<void(const WorkContext&)>& job)
{
    QObject home; // posted calls go to this thread and die with it
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            const std::unique_ptr<store::Store> own = store.openForThisThread();
            job(WorkContext(*own, stop, home));
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    // Queued: it comes after every call the job posted.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    loop.exec();
    if (!thread->isFinished()) {
        // The loop was ended from outside: the program is going away.
        stop = true;
        thread->wait();
    }
    thread.reset();
    if (failure)
        std::rethrow_exception(failure);
}

void RunStoreWork(store::Store& store, const std::function<void(const WorkContext&)>& job)
{
    std::atomic<bool> stop{false};
    RunStoreWork(store, stop, job);
}

ReportPacer::ReportPacer(int intervalMs) : intervalNs_(std::int64_t{intervalMs} * 1'000'000) {}

bool ReportPacer::ready()
{
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    if (last_ != 0 && now - last_ < intervalNs_)
        return false;
    last_ = now;
    return true;
}

} // namespace cq::ui
