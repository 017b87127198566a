#include "FileSafety.h"
#include "SystemFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <io.h>
#include <string>
#include <windows.h>

// On Windows the files of the data folder and the temporary folder live in the
// user's profile (%APPDATA%, %TEMP%), whose access list already keeps other
// users out; files made there inherit it. So "private" needs nothing more here,
// and the rights of one file are never copied to another by hand. Paths go to
// the system as UTF-16, so folders with Chinese names work.

namespace cq::store {

namespace {
std::wstring native(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

int errnoOf(DWORD error)
{
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    default: return EIO;
    }
}

// A handle for reading a file's identity or flushing it; INVALID_HANDLE_VALUE
// when it cannot be opened.
HANDLE openShared(const QString& path, DWORD access)
{
    return ::CreateFileW(native(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}
} // namespace

bool SyncFile(const QString& path)
{
    const HANDLE file = openShared(path, GENERIC_WRITE);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool ok = ::FlushFileBuffers(file);
    ::CloseHandle(file);
    return ok;
}

bool SyncFolder(const QString& path)
{
    // A folder's entries cannot be flushed on their own here; the renames
    // that change them are written through (RenameOver).
    return QFileInfo(path).isDir();
}

QString MakePrivateFolder(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.isDir() ? QString() : QStringLiteral("%1 不是文件夹").arg(path);
    if (!QDir().mkpath(path))
        return QStringLiteral("无法创建数据文件夹 %1").arg(path);
    return {};
}

void MakePrivateFile(const QString&)
{
}

QString FolderWriteProblem(const QString& path)
{
    const QStorageInfo volume(path);
    if (volume.isValid()) {
        if (volume.isReadOnly())
            return QStringLiteral("数据文件夹 %1 无法写入：所在的文件系统是只读的").arg(path);
        if (volume.bytesAvailable() < 64 * 1024)
            return QStringLiteral("数据文件夹 %1 所在的磁盘已满，请先腾出空间").arg(path);
    }
    // Access lists decide, and only trying tells what they allow.
    QTemporaryFile probe(QDir(path).filePath(QStringLiteral(".write-check.XXXXXX")));
    if (!probe.open())
        return QStringLiteral("数据文件夹 %1 无法写入：权限不足").arg(path);
    return {};
}

QString TempDirPath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    const QString dir = QDir(base).filePath(QStringLiteral("chengqiong"));
    if (!QDir().mkpath(dir))
        return {};
    const QFileInfo info(dir);
    if (!info.isDir() || info.isSymLink() || info.isJunction())
        return {};
    return dir + QLatin1Char('/');
}

namespace system {

bool RenameOver(const QString& from, const QString& to)
{
    if (::MoveFileExW(native(from).c_str(), native(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = errnoOf(::GetLastError());
    return false;
}

bool SyncDescriptor(int descriptor)
{
    return ::_commit(descriptor) == 0;
}

bool SameFile(const QString& a, const QString& b)
{
    auto identity = [](const QString& path, BY_HANDLE_FILE_INFORMATION& info) {
        const HANDLE file = openShared(path, 0);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        const bool ok = ::GetFileInformationByHandle(file, &info);
        ::CloseHandle(file);
        return ok;
    };
    BY_HANDLE_FILE_INFORMATION ia{};
    BY_HANDLE_FILE_INFORMATION ib{};
    return identity(a, ia) && identity(b, ib) && ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
           ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

bool LinkFile(const QString& existing, const QString& newName)
{
    return ::CreateHardLinkW(native(newName).c_str(), native(existing).c_str(), nullptr);
}

bool CopyAccess(const QString&, const QString& to)
{
    return QFileInfo::exists(to);
}

bool IsQuotaError(int)
{
    return false;
}

} // namespace system
} // namespace cq::store
