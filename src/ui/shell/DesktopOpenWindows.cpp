#include "DesktopOpen.h"

#include "ui/PromptService.h"

#include <QDesktopServices>
#include <QDir>
#include <QWidget>

namespace cq::ui {

// On Windows the shell opens files and addresses itself (the program the
// user chose for them); there is no opener program to look for. When the
// shell has none, the user is told where the thing is, as on Linux.
void OpenOnDesktop(PromptService& prompts, QWidget* parent, const QUrl& url, const QString& what, const QString&)
{
    if (QDesktopServices::openUrl(url))
        return;
    const QString where = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
    prompts.inform(parent, InfoTitle,
                   QStringLiteral("这台电脑上没有找到可以打开%1的程序，请自己打开它：\n%2").arg(what, where));
}

} // namespace cq::ui
