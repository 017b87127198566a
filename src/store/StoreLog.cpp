/*
 * Defines the store layer's logging category under the name chengqiong.store.
 */
#include "StoreLog.h"

namespace cq::store {
Q_LOGGING_CATEGORY(StoreLog, "chengqiong.store")
} // namespace cq::store
