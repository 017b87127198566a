#pragma once
#include <QString>
#include <QUrl>

class QWidget;

namespace cq::ui {

class PromptService;

// Opens a file or an address with the desktop's own program for it (the
// browser, a text viewer). A desktop without one would otherwise do nothing
// visible: the user is then told, with the file's place or the address, so
// that he can open it himself. `what` names the thing ("帮助手册").
void OpenOnDesktop(PromptService& prompts, QWidget* parent, const QUrl& url, const QString& what);

} // namespace cq::ui
