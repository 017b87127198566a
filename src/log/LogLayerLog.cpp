/*
 * Defines the log layer's Qt logging category under the name chengqiong.log.
 */
#include "LogLayerLog.h"

namespace cq::log {
Q_LOGGING_CATEGORY(LogLayerLog, "chengqiong.log")
} // namespace cq::log
