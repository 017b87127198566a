#include "LocalFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cq::history {

namespace {
// The cause of a failed file operation, in the user's words.
QString systemErrorText(int error)
{
    switch (error) {
    case ENOENT: return QStringLiteral("文件不存在");
    case EACCES:
    case EPERM: return QStringLiteral("没有读取权限");
    case EISDIR: return QStringLiteral("这是文件夹");
    case EIO: return QStringLiteral("读写出错（输入输出错误）");
    case ENOTDIR: return QStringLiteral("路径中有一段不是文件夹");
    case ENAMETOOLONG: return QStringLiteral("路径太长");
    case ELOOP: return QStringLiteral("符号链接层数过多");
    case EMFILE:
    case ENFILE: return QStringLiteral("打开的文件过多");
    case ENOMEM: return QStringLiteral("内存不足");
    case EINVAL: return QStringLiteral("此文件不能这样读取");
    case ENXIO:
    case ENODEV: return QStringLiteral("设备不存在");
    case EAGAIN: return QStringLiteral("暂时没有数据可读");
    default: return QStringLiteral("系统错误 %1").arg(error);
    }
}

// A local file, read through its descriptor so that what is checked is what
// is read; opened without blocking, so a pipe planted at the path cannot
// hold the program.
} // namespace

FetchResult ReadLocalFile(const QString& path)
{
    FetchResult result;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.error = QStringLiteral("无法打开 %1：%2").arg(path, systemErrorText(errno));
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.error = QStringLiteral("%1 不是普通文件").arg(path);
        return result;
    }
    if (st.st_size > MaxBodyBytes) {
        ::close(fd);
        result.error = QStringLiteral("文件过大（超过 %1 MB）：%2").arg(MaxBodyBytes >> 20).arg(path);
        return result;
    }
    // Files whose size says nothing (those of /proc) are read to their end too.
    QByteArray bytes(static_cast<qsizetype>(std::max<off_t>(st.st_size, 0)) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > MaxBodyBytes)
                break;
            bytes.resize(std::min<qsizetype>(bytes.size() * 2 + 4096, MaxBodyBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + filled, static_cast<std::size_t>(bytes.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            result.error = QStringLiteral("读取 %1 失败：%2").arg(path, systemErrorText(error));
            return result;
        }
        if (n == 0)
            break;
        filled += n;
    }
    ::close(fd);
    if (filled > MaxBodyBytes) {
        result.error = QStringLiteral("文件过大（超过 %1 MB）：%2").arg(MaxBodyBytes >> 20).arg(path);
        return result;
    }
    bytes.truncate(filled);
    result.bytes = std::move(bytes);
    result.ok = true;
    return result;
}

} // namespace cq::history
