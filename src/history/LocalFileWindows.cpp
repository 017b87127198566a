/*
 * Reads a local history file on Windows with Qt's file classes. It refuses a missing path,
 * anything that is not a regular file, and a file above the download limit. Each failure is
 * reported with the path and its cause.
 */
#include "LocalFile.h"

#include <QFile>
#include <QFileInfo>

namespace cq::history {

// Windows has no pipes or devices under ordinary paths; QFile opens the
// path as UTF-16, so Chinese folder names work.
FetchResult ReadLocalFile(const QString& path)
{
    FetchResult result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.error = QStringLiteral("无法打开 %1：文件不存在").arg(path);
        return result;
    }
    if (!info.isFile()) {
        result.error = QStringLiteral("%1 不是普通文件").arg(path);
        return result;
    }
    if (info.size() > MaxBodyBytes) {
        result.error = QStringLiteral("文件过大（超过 %1 MB）：%2").arg(MaxBodyBytes >> 20).arg(path);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("无法打开 %1：%2").arg(path, file.errorString());
        return result;
    }
    // One byte past the limit is requested, so a file that grew after the size check is still
    // caught below.
    QByteArray bytes = file.read(MaxBodyBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = QStringLiteral("读取 %1 失败：%2").arg(path, file.errorString());
        return result;
    }
    if (bytes.size() > MaxBodyBytes) {
        result.error = QStringLiteral("文件过大（超过 %1 MB）：%2").arg(MaxBodyBytes >> 20).arg(path);
        return result;
    }
    result.bytes = std::move(bytes);
    result.ok = true;
    return result;
}

} // namespace cq::history
