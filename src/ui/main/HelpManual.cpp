/*
 * Copies every file under the resource folder :/chengqiong/help, subfolders included, into
 * dir/chengqiong-help, writing each file atomically; the first step that fails stops the copy.
 */
#include "HelpManual.h"

#include "store/FileSafety.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace cq::ui {

namespace {
const QString ShippedHelp = QStringLiteral(":/chengqiong/help");
} // namespace

QString WriteHelpFolder(const QString& dir)
{
    // An empty dir returns at once and touches nothing.
    if (dir.isEmpty())
        return {};
    const QString folder = QDir(dir).filePath(QStringLiteral("chengqiong-help"));
    const QDir shipped(ShippedHelp);
    bool written = false;
    QDirIterator files(ShippedHelp, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        // The relative path keeps subfolders: :/chengqiong/help/img/a.png becomes
        // chengqiong-help/img/a.png.
        const QString to = QDir(folder).filePath(shipped.relativeFilePath(from));
        QFile in(from);
        if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !in.open(QIODevice::ReadOnly)
            || !store::WriteFileAtomically(to, in.readAll()))
            return {};
        written = true;
    }
    // A resource folder with no files also gives an empty result.
    return written ? QDir(folder).filePath(QStringLiteral("index.html")) : QString();
}

} // namespace cq::ui
