/*
 * Counts distinct holders by pointer, each with a destroyed connection; heldChanged fires only
 * when the set turns from empty to non-empty or back.
 */
#include "WindowHold.h"

namespace cq::ui {

void WindowHold::hold(const QObject* by)
{
    if (!by || holders_.contains(by))
        return;
    // A holder destroyed while it holds lets go.
    holders_.insert(by, connect(by, &QObject::destroyed, this, [this, by] { release(by); }));
    if (holders_.size() == 1)
        Q_EMIT heldChanged(true);
}

void WindowHold::release(const QObject* by)
{
    const auto it = holders_.find(by);
    if (it == holders_.end())
        return;
    // Without this, a released holder's later destruction would reach release again.
    disconnect(it.value());
    holders_.erase(it);
    if (holders_.isEmpty())
        Q_EMIT heldChanged(false);
}

} // namespace cq::ui
