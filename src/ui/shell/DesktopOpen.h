#pragma once
#include <QString>
#include <QUrl>

class QWidget;

namespace cq::ui {

class PromptService;

// Opens a file or an address with the desktop's own program for it (the
// browser, a text viewer) through `opener` (xdg-open). A desktop without one
// would otherwise do nothing visible: when the opener is missing or reports
// failure, the user is told, with the file's place or the address, so that
// he can open it himself. `what` names the thing ("帮助手册"). The opener
// runs on its own; its answer may come after this returns.
void OpenOnDesktop(PromptService& prompts, QWidget* parent, const QUrl& url, const QString& what,
                   const QString& opener = QStringLiteral("xdg-open"));

} // namespace cq::ui
