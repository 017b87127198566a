#pragma once
#include <QLoggingCategory>

namespace cq::store {
// What this layer logs: failures it passes over without failing its caller.
Q_DECLARE_LOGGING_CATEGORY(StoreLog)
} // namespace cq::store
