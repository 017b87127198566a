#pragma once
#include <QLoggingCategory>

namespace cq::history {
// What this layer logs: failures it passes over without failing its caller.
Q_DECLARE_LOGGING_CATEGORY(HistoryLog)
} // namespace cq::history
