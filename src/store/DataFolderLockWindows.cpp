#include "DataFolderLock.h"

#include "FileSafety.h"

#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace cq::store {

// The same lock as flock gives on Linux: LockFileEx on the open file, which
// the system drops when the handle closes, and so when its holder ends,
// however it ends. The file is opened sharing reads and writes, so that a
// second program can open it and find the lock taken.

DataFolderLock::DataFolderLock(QString path) : path_(std::move(path))
{
}

DataFolderLock::~DataFolderLock()
{
    // The file stays: removing it would let a program that opened it a moment
    // ago lock a file nobody else can see any more.
    if (fd_ >= 0)
        ::_close(fd_);
}

DataFolderLock::Outcome DataFolderLock::tryLock()
{
    const std::wstring native = QDir::toNativeSeparators(path_).toStdWString();
    fd_ = ::_wopen(native.c_str(), _O_RDWR | _O_CREAT | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd_ < 0) {
        const int error = errno;
        const DWORD attributes = ::GetFileAttributesW(native.c_str());
        reason_ = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
                      ? QStringLiteral("锁文件 %1 是一个文件夹，请删除它后再试").arg(path_)
                      : FileErrorText(error, path_);
        return Outcome::Failed;
    }
    OVERLAPPED from{};
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd_));
    if (!::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &from)) {
        const DWORD error = ::GetLastError();
        ::_close(fd_);
        fd_ = -1;
        if (error == ERROR_LOCK_VIOLATION || error == ERROR_SHARING_VIOLATION)
            return Outcome::InUse;
        reason_ = FileErrorText(EACCES, path_);
        return Outcome::Failed;
    }
    return Outcome::Locked;
}

} // namespace cq::store
