/*
 * Lets any thread end a worker's running statement: attach records the connection's engine handle,
 * stop sets the flag and interrupts whatever handle is recorded, and detach forgets the handle
 * before the connection closes.
 */
#include "StatementStop.h"

#include <QSqlDriver>
#include <QVariant>

namespace cq::store {

bool StatementStop::attach(const QSqlDatabase& db)
{
    const std::lock_guard lock(mutex_);
    // Checked under the same mutex stop takes, so a stop either comes first and is refused here,
    // or finds the handle set.
    if (stopped_)
        return false;
    handle_ = EngineHandle(db);
    return true;
}

void StatementStop::detach()
{
    const std::lock_guard lock(mutex_);
    handle_ = nullptr;
}

void StatementStop::stop()
{
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    if (handle_)
        InterruptEngine(handle_);
}

void* EngineHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The variant holds the sqlite3 pointer; its data points at that pointer.
    return *static_cast<void* const*>(handle.data());
}

} // namespace cq::store
