/*
 * Hands a file or address to the desktop opener program in a separate process. When the opener is
 * not found, fails to start, crashes or exits with a nonzero code, the user is told where the
 * thing is. A missing opener is reported at once; any other failure is reported later, from the
 * process's signals, after this function has returned.
 */
#include "DesktopOpen.h"

#include "ui/PromptService.h"

#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

namespace cq::ui {

void OpenOnDesktop(PromptService& prompts, QWidget* parent, const QUrl& url, const QString& what,
                   const QString& opener)
{
    const QString where = url.isLocalFile() ? url.toLocalFile() : url.toString();
    // The window is held as a QPointer: if the parent is gone when the opener answers, the message
    // comes up without a parent.
    auto tell = [&prompts, window = QPointer<QWidget>(parent), where, what] {
        prompts.inform(window.data(), InfoTitle,
                       QStringLiteral("这台电脑上没有找到可以打开%1的程序，请自己打开它：\n%2").arg(what, where));
    };
    const QString program = QStandardPaths::findExecutable(opener);
    if (program.isEmpty()) {
        tell();
        return;
    }
    // No parent: the opener (and the browser it may start) must never be
    // ended with this program; it is deleted once it has answered.
    auto* process = new QProcess;
    QObject::connect(process, &QProcess::finished, process, [process, tell](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            tell();
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, tell](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            tell();
            process->deleteLater();
        }
    });
    process->start(program, {url.toString(QUrl::FullyEncoded)});
}

} // namespace cq::ui
