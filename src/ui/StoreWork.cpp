/*
 * Runs one piece of store work on a QThread of its own, with a store connection opened on that
 * thread, and brings its results back to the starting thread. WorkContext::post queues calls onto
 * the StoreJob's thread. The end of the thread emits finished, queued after those calls, carrying
 * any failure as user text made by FailureText. ReportPacer limits progress reports by a steady
 * clock.
 */
#include "StoreWork.h"

#include "store/Sql.h"
#include "store/Store.h"

#include <QMetaObject>
#include <QThread>

#include <chrono>
#include <new>

namespace cq::ui {

void WorkContext::post(std::function<void()> call) const
{
    // home_ is the StoreJob, so the call runs on the thread it lives in and is dropped if the job
    // is destroyed first.
    QMetaObject::invokeMethod(&home_, std::move(call), Qt::QueuedConnection);
}

QString FailureText(std::exception_ptr failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const store::SqlFailure& f) {
        return f.message.isEmpty() ? QStringLiteral("数据库出错了") : f.message;
    } catch (const std::bad_alloc&) {
        return QStringLiteral("内存不够了，操作没有完成");
    } catch (const std::exception& e) {
        const QString what = QString::fromLocal8Bit(e.what()).trimmed();
        return what.isEmpty() ? QStringLiteral("操作出错了，没有完成") : QStringLiteral("操作出错了：%1").arg(what);
    } catch (...) {
    }
    return QStringLiteral("操作出错了，没有完成");
}

StoreJob::StoreJob(store::Store& store, Work work, QObject* parent)
    : QObject(parent), store_(store), work_(std::move(work))
{
}

StoreJob::~StoreJob()
{
    // The wait keeps the worker lambda's this valid until the work has returned.
    if (thread_) {
        stop_ = true;
        thread_->wait();
    }
}

QString StoreJob::finish()
{
    stop_ = true;
    if (thread_)
        thread_->wait();
    // failure_ is read after the wait, once the worker has finished writing it.
    return failure_;
}

void StoreJob::start()
{
    // A second start does nothing.
    if (thread_)
        return;
    thread_.reset(QThread::create([this] {
        try {
            // The thread's own connection is destroyed on the worker thread when the work returns
            // or throws.
            const std::unique_ptr<store::Store> own = store_.openForThisThread();
            work_(WorkContext(*own, stop_, *this));
        } catch (...) {
            failure_ = FailureText(std::current_exception());
        }
    }));
    // Queued: the end comes after every call the work posted.
    connect(
        thread_.get(), &QThread::finished, this, [this] { Q_EMIT finished(failure_); }, Qt::QueuedConnection);
    thread_->start();
}

// Computed in 64 bits, so 10 ms becomes 10,000,000 ns without int overflow.
ReportPacer::ReportPacer(int intervalMs) : intervalNs_(std::int64_t{intervalMs} * 1'000'000) {}

bool ReportPacer::ready()
{
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    // last_ starts at zero, so the first call is always ready. With 10 ms, calls at t, t+4 and
    // t+12 ms give true, false, true; only a true updates last_.
    if (last_ != 0 && now - last_ < intervalNs_)
        return false;
    last_ = now;
    return true;
}

} // namespace cq::ui
