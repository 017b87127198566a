/*
 * Defines the HistoryLog category declared in HistoryLog.h, named chengqiong.history.
 */
#include "HistoryLog.h"

namespace cq::history {
Q_LOGGING_CATEGORY(HistoryLog, "chengqiong.history")
} // namespace cq::history
