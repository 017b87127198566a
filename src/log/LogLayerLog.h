#pragma once
#include <QLoggingCategory>

namespace cq::log {
// What this layer logs: failures it passes over without failing its caller.
Q_DECLARE_LOGGING_CATEGORY(LogLayerLog)
} // namespace cq::log
