#include "DataFolderLock.h"

#include "FileSafety.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cq::store {

DataFolderLock::DataFolderLock(QString path) : path_(std::move(path)) {}

DataFolderLock::~DataFolderLock()
{
    // The file stays: removing it would let a program that opened it a moment
    // ago lock a file nobody else can see any more.
    if (fd_ >= 0)
        ::close(fd_);
}

DataFolderLock::Outcome DataFolderLock::tryLock()
{
    const QByteArray native = QFile::encodeName(path_);
    fd_ = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        const int error = errno;
        reason_ = error == EISDIR  ? QStringLiteral("锁文件 %1 是一个文件夹，请删除它后再试").arg(path_)
                  : error == ELOOP ? QStringLiteral("锁文件 %1 是一个链接，请删除它后再试").arg(path_)
                                   : FileErrorText(error, path_);
        return Outcome::Failed;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        if (error == EWOULDBLOCK)
            return Outcome::InUse;
        reason_ = FileErrorText(error, path_);
        return Outcome::Failed;
    }
    ::fchmod(fd_, 0600);
    return Outcome::Locked;
}

} // namespace cq::store
