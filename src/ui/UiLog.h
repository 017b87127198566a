#pragma once
#include <QLoggingCategory>
#include <QString>

#include <exception>

namespace cq::ui {
// What the windows log: failures the user is not shown a message for.
Q_DECLARE_LOGGING_CATEGORY(UiLog)

// What a caught failure says: a store failure's message, an exception's
// text, or that it said nothing.
QString FailureReason(const std::exception_ptr& failure);
} // namespace cq::ui
