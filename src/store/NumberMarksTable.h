#pragma once
#include "core/FilterSettings.h"

#include <QSqlDatabase>
#include <QString>

namespace cq::store {

// One stored character as a mark: the first character of the text, a blank
// when the text is empty or Null.
char32_t MarkCharacter(const QString& text);
QString MarkText(char32_t c);

// The number marks of 号码特性 (zone letters and option marks). Throws SqlFailure.
NumberMarks LoadNumberMarks(const QSqlDatabase& db);

} // namespace cq::store
