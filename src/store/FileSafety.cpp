/*
 * Keeps each file whole: new contents go to a work file beside the target, reach the disk, and are
 * renamed over the target, and then the folder is synced. Other functions clear work files left by
 * a killed write, decide whether a path belongs to a folder, and word a failure for the user.
 */
#include "FileSafety.h"
#include "SystemFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

namespace cq::store {

bool ReplaceFile(const QString& from, const QString& to)
{
    if (!system::RenameOver(from, to))
        return false;
    // Syncing the folder makes the renamed entry itself durable, not only the file's contents.
    SyncFolder(QFileInfo(to).absolutePath());
    return true;
}

bool CopyFileAtomically(const QString& from, const QString& to)
{
    const QString part = to + QStringLiteral(".part");
    // QFile::copy does not overwrite, so a part file left from an earlier try would make the copy
    // fail.
    QFile::remove(part);
    if (!QFile::copy(from, part))
        return false;
    // The copy reaches the disk before the rename points the target at it.
    if (!SyncFile(part) || !ReplaceFile(part, to)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    const QFileInfo target(path);
    QString workName;
    {
        // QTemporaryFile::close() only rewinds; the handle is let go when the
        // object goes, and Windows renames no file that is still open.
        QTemporaryFile work(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
        // The work file is kept when the object goes, so it can still be renamed afterwards.
        work.setAutoRemove(false);
        if (!work.open() || work.write(bytes) != bytes.size() || !work.flush() ||
            !system::SyncDescriptor(work.handle())) {
            if (error)
                *error = work.errorString();
            if (work.isOpen())
                work.remove();
            return false;
        }
        workName = work.fileName();
    }
    // The work file sits in the target's own folder, so the rename stays on one file system.
    if (!ReplaceFile(workName, path)) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(workName);
        return false;
    }
    return true;
}

void RemoveStaleWorkFiles(const QString& path)
{
    const QFileInfo target(path);
    QDir dir(target.absolutePath());
    // Matches the six characters QTemporaryFile puts in place of XXXXXX. QDir::Hidden is needed
    // because the names start with a dot.
    const QString pattern = QStringLiteral(".") + target.fileName() + QStringLiteral(".??????");
    for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(name);
}

bool IsFileOfFolder(const QString& path, const QString& folder)
{
    const QString home = QFileInfo(folder).canonicalFilePath();
    if (home.isEmpty())
        return false;
    const QFileInfo target(path);
    // A path whose parent folder resolves to the folder belongs to it, even before the file
    // exists.
    if (QFileInfo(target.absolutePath()).canonicalFilePath() == home)
        return true;
    if (!target.exists())
        return false;
    // An existing path that is a link into the folder also belongs to it.
    if (QFileInfo(target.canonicalFilePath()).absolutePath() == home)
        return true;
    // Another name of one of the folder's files (a hard link).
    for (const QFileInfo& own : QDir(home).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (system::SameFile(own.absoluteFilePath(), target.absoluteFilePath()))
            return true;
    }
    return false;
}

QString FileErrorText(int error, const QString& path)
{
    // Both permission errors give the same sentence. The final case falls back to the system's own
    // error text.
    if (error == EACCES || error == EPERM)
        return QStringLiteral("无法读写 %1：权限不足").arg(path);
    if (error == EROFS)
        return QStringLiteral("无法写入 %1：所在的文件系统是只读的").arg(path);
    if (error == ENOSPC || system::IsQuotaError(error))
        return QStringLiteral("无法写入 %1：磁盘已满").arg(path);
    return QStringLiteral("无法使用 %1：%2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace cq::store
