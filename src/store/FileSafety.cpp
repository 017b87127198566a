#include "FileSafety.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace cq::store {

namespace {
bool syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
} // namespace

bool SyncFile(const QString& path)
{
    return syncPath(path, O_RDONLY);
}

bool SyncFolder(const QString& path)
{
    return syncPath(path, O_RDONLY | O_DIRECTORY);
}

bool ReplaceFile(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    SyncFolder(QFileInfo(to).absolutePath());
    return true;
}

bool CopyFileAtomically(const QString& from, const QString& to)
{
    const QString part = to + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(from, part))
        return false;
    if (!SyncFile(part) || !ReplaceFile(part, to)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    const QFileInfo target(path);
    QTemporaryFile work(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    work.setAutoRemove(true);
    if (!work.open() || work.write(bytes) != bytes.size() || !work.flush() || ::fsync(work.handle()) != 0) {
        if (error)
            *error = work.errorString();
        return false;
    }
    work.close();
    if (!ReplaceFile(work.fileName(), path)) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    work.setAutoRemove(false);
    return true;
}

void RemoveStaleWorkFiles(const QString& path)
{
    const QFileInfo target(path);
    QDir dir(target.absolutePath());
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
    if (QFileInfo(target.absolutePath()).canonicalFilePath() == home)
        return true;
    if (!target.exists())
        return false;
    if (QFileInfo(target.canonicalFilePath()).absolutePath() == home)
        return true;
    // Another name of one of the folder's files (a hard link).
    struct stat st {};
    if (::stat(QFile::encodeName(target.absoluteFilePath()).constData(), &st) != 0)
        return false;
    for (const QFileInfo& own : QDir(home).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        struct stat o {};
        if (::stat(QFile::encodeName(own.absoluteFilePath()).constData(), &o) == 0 && o.st_dev == st.st_dev
            && o.st_ino == st.st_ino)
            return true;
    }
    return false;
}

QString FileErrorText(int error, const QString& path)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("无法读写 %1：权限不足").arg(path);
    case EROFS:
        return QStringLiteral("无法写入 %1：所在的文件系统是只读的").arg(path);
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("无法写入 %1：磁盘已满").arg(path);
    default:
        return QStringLiteral("无法使用 %1：%2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString MakePrivateFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? QString() : QStringLiteral("%1 不是文件夹").arg(path);
    const QString parent = QFileInfo(path).absolutePath();
    if (parent != path && !QDir().mkpath(parent))
        return QStringLiteral("无法创建数据文件夹 %1").arg(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return FileErrorText(errno, path);
    ::chmod(native.constData(), 0700); // the umask may have taken bits away, never added them; be exact
    return {};
}

void MakePrivateFile(const QString& path)
{
    ::chmod(QFile::encodeName(path).constData(), 0600);
}

QString FolderWriteProblem(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct statvfs fs {};
    if (::statvfs(native.constData(), &fs) == 0) {
        if (fs.f_flag & ST_RDONLY)
            return QStringLiteral("数据文件夹 %1 无法写入：所在的文件系统是只读的").arg(path);
        if (static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < 64 * 1024)
            return QStringLiteral("数据文件夹 %1 所在的磁盘已满，请先腾出空间").arg(path);
    }
    if (::access(native.constData(), W_OK | X_OK) != 0)
        return QStringLiteral("数据文件夹 %1 无法写入：权限不足").arg(path);
    return {};
}

QString TempDirPath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    const QString dir = QStringLiteral("%1/chengqiong-%2").arg(base).arg(::getuid());
    const QByteArray native = QFile::encodeName(dir);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return {};
    if ((st.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return {};
    return dir + QLatin1Char('/');
}

} // namespace cq::store
