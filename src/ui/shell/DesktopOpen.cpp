#include "DesktopOpen.h"

#include "ui/PromptService.h"

#include <QDesktopServices>
#include <QStandardPaths>

namespace cq::ui {

void OpenOnDesktop(PromptService& prompts, QWidget* parent, const QUrl& url, const QString& what)
{
    // Without xdg-open the desktop's handler is unknown; Qt would only guess.
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty() && QDesktopServices::openUrl(url))
        return;
    const QString where = url.isLocalFile() ? url.toLocalFile() : url.toString();
    prompts.inform(parent, InfoTitle,
                   QStringLiteral("这台电脑上没有找到可以打开%1的程序，请自己打开它：\n%2").arg(what, where));
}

} // namespace cq::ui
