#pragma once

#include <QString>

namespace cq::ui {

// The manual travels inside the program with its pictures. This writes the
// page and the pictures under dir (in "chengqiong-help/") so that the
// desktop's browser opens them from one folder; returns the page's path, or
// an empty text when something could not be written.
QString WriteHelpFolder(const QString& dir);

} // namespace cq::ui
