/*
 * Defines the UI logging category and turns a caught exception into reason text for the log.
 */
#include "UiLog.h"

#include "store/Sql.h"

namespace cq::ui {
Q_LOGGING_CATEGORY(UiLog, "chengqiong.ui")

QString FailureReason(const std::exception_ptr& failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const store::SqlFailure& f) {
        return f.message;
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    return QStringLiteral("(no reason given)");
}
} // namespace cq::ui
