/*
 * POSIX versions of the store's system-bound file operations: syncing files and folders through
 * fsync, making the data folder and files owner-only, checking that a folder can be written,
 * finding a per-user temporary folder, and the system namespace's rename, link, file identity,
 * access-rights and quota helpers. Most are thin calls into the C library. Failures come back as
 * false, an empty string or a Chinese message, as each signature allows.
 */
#include "FileSafety.h"
#include "SystemFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace cq::store {

namespace {
bool syncPath(const QString& path, int flags)
{
    // fsync needs an open descriptor, and read-only access is enough for it. O_CLOEXEC keeps the
    // descriptor out of any child process started meanwhile.
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The descriptor is closed whatever fsync returned, and only fsync's result is reported.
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
    // Syncing the folder makes created or renamed entries in it durable. O_DIRECTORY makes the
    // open fail when the path is not a folder.
    return syncPath(path, O_RDONLY | O_DIRECTORY);
}

QString MakePrivateFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // A path that already exists is accepted only as a folder, and its rights are left as they
    // are.
    if (::stat(native.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? QString() : QStringLiteral("%1 不是文件夹").arg(path);
    const QString parent = QFileInfo(path).absolutePath();
    // For the root folder the parent is the path itself, so it is not created first.
    if (parent != path && !QDir().mkpath(parent))
        return QStringLiteral("无法创建数据文件夹 %1").arg(path);
    // EEXIST covers a folder made by another process between the stat and this mkdir.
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
        // Free space for unprivileged users is f_bavail blocks of f_frsize bytes, widened before
        // multiplying. For example, 10 blocks of 4096 bytes is 40960, below 65536, so the disk
        // counts as full. If statvfs fails, only the access test runs.
        if (static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < 64 * 1024)
            return QStringLiteral("数据文件夹 %1 所在的磁盘已满，请先腾出空间").arg(path);
    }
    // W_OK is needed to create entries in the folder, and X_OK to reach names inside it.
    if (::access(native.constData(), W_OK | X_OK) != 0)
        return QStringLiteral("数据文件夹 %1 无法写入：权限不足").arg(path);
    return {};
}

QString TempDirPath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    // The user id in the name gives each user a separate folder under a shared temporary location,
    // such as chengqiong-1000.
    const QString dir = QStringLiteral("%1/chengqiong-%2").arg(base).arg(::getuid());
    const QByteArray native = QFile::encodeName(dir);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat st {};
    // lstat refuses a symbolic link put at this name instead of following it, and a folder owned
    // by someone else is refused too.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return {};
    if ((st.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return {};
    // The trailing slash lets callers append a file name directly.
    return dir + QLatin1Char('/');
}

namespace system {

bool RenameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool SyncDescriptor(int descriptor)
{
    return ::fsync(descriptor) == 0;
}

bool SameFile(const QString& a, const QString& b)
{
    struct stat sa {};
    struct stat sb {};
    // The same device and inode means the same file. A path that cannot be stat'ed gives false.
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool LinkFile(const QString& existing, const QString& newName)
{
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(newName).constData()) == 0;
}

bool CopyAccess(const QString& from, const QString& to)
{
    struct stat st {};
    // Only the permission bits, including setuid, setgid and sticky, are copied; the owner is not.
    return ::stat(QFile::encodeName(from).constData(), &st) == 0 &&
           ::chmod(QFile::encodeName(to).constData(), st.st_mode & 07777) == 0;
}

bool IsQuotaError(int error)
{
    return error == EDQUOT;
}

} // namespace system
} // namespace cq::store
