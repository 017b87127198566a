#include "MirrorFetch.h"

#include "core/DrawText.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringDecoder>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cq::history {

QString SourceAddressProblem(const QString& address)
{
    for (const QChar c : address) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("地址只能有一行，不能含控制字符");
    }
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return QStringLiteral("不是有效的地址：%1").arg(address);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("file")) {
        if (!url.isLocalFile() || !url.path().startsWith(QLatin1Char('/')))
            return QStringLiteral("file 地址必须是绝对路径（file:///…）：%1").arg(address);
        return {};
    }
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QStringLiteral("只接受 http、https 或 file 地址：%1").arg(address);
    if (url.host().isEmpty())
        return QStringLiteral("地址缺少主机名：%1").arg(address);
    return {};
}

bool IsAllowedSourceUrl(const QUrl& url)
{
    return SourceAddressProblem(url.toString(QUrl::FullyEncoded)).isEmpty();
}

QUrl SourceUrlFromUserInput(const QString& source)
{
    const QUrl url(source, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(QFileInfo(source).absoluteFilePath());
}

QString DecodeMirrorText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gb("GB18030");
    if (gb.isValid()) {
        QString other = gb.decode(bytes);
        if (!gb.hasError())
            return other;
    }
    return text;
}

namespace {
constexpr qsizetype DecodePiece = 1 << 20;

bool decodesCleanly(const QByteArray& bytes, QStringDecoder decoder)
{
    for (qsizetype at = 0; at < bytes.size() && !decoder.hasError(); at += DecodePiece)
        decoder.decode(QByteArrayView(bytes).sliced(at, std::min(DecodePiece, bytes.size() - at)));
    return !decoder.hasError();
}
} // namespace

std::u32string NormaliseMirrorBytes(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    if (!decodesCleanly(bytes, QStringDecoder(QStringDecoder::Utf8))) {
        QStringDecoder gb("GB18030");
        if (gb.isValid() && decodesCleanly(bytes, QStringDecoder("GB18030")))
            decoder = std::move(gb);
    }
    std::u32string normalised;
    for (qsizetype at = 0; at < bytes.size(); at += DecodePiece) {
        const QString piece = decoder.decode(QByteArrayView(bytes).sliced(at, std::min(DecodePiece, bytes.size() - at)));
        std::u32string part = NormaliseDrawText(piece.toStdU32String());
        // A run of other characters split between two pieces is still one "#".
        const std::size_t skip = !part.empty() && part.front() == U'#' && !normalised.empty() && normalised.back() == U'#';
        normalised.append(part, skip, std::u32string::npos);
    }
    return normalised;
}

namespace {
constexpr int StopLookMs = 50;

// A local file: only a regular file is read (a pipe or a device would block
// or never end), and only up to the same size as a download.
FetchResult readLocalFile(const QString& path)
{
    FetchResult result;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.error = QStringLiteral("无法打开 %1：%2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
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
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        result.error = file.errorString();
        return result;
    }
    result.bytes = file.read(MaxBodyBytes + 1);
    if (result.bytes.size() > MaxBodyBytes) {
        result.bytes.clear();
        result.error = QStringLiteral("文件过大（超过 %1 MB）：%2").arg(MaxBodyBytes >> 20).arg(path);
        return result;
    }
    result.ok = true;
    return result;
}

QString replyError(QNetworkReply* reply, const QUrl& url)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 403)
        return QStringLiteral("服务器拒绝访问（HTTP 403）：%1").arg(url.host());
    if (status >= 400)
        return QStringLiteral("服务器回答 HTTP %1：%2").arg(status).arg(url.toDisplayString());
    switch (reply->error()) {
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("拒绝从 https 转到不安全的地址：%1").arg(url.toDisplayString());
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("找不到服务器 %1").arg(url.host());
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("服务器 %1 拒绝连接").arg(url.host());
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return QStringLiteral("连接超时：%1 没有及时回答").arg(url.host());
    default:
        return reply->errorString();
    }
}
} // namespace

FetchResult FetchBytes(const QUrl& url, int timeoutMs, const RequestHeaders& headers, const std::atomic<bool>* stop)
{
    FetchResult result;
    if (!IsAllowedSourceUrl(url)) {
        result.error = QStringLiteral("不支持的地址：%1").arg(url.toDisplayString());
        return result;
    }
    if (url.isLocalFile())
        return readLocalFile(url.toLocalFile());

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    bool tooLarge = false;
    bool timedOut = false;
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        if (received > MaxBodyBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    // The limit is on the whole transfer: a server that trickles a byte now
    // and then never ends it.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    // A stop asked for from another thread is seen at the next look.
    bool stopped = false;
    QTimer stopLook;
    if (stop) {
        QObject::connect(&stopLook, &QTimer::timeout, &loop, [&] {
            if (stop->load()) {
                stopped = true;
                reply->abort();
            }
        });
    }
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished() && !(stop && stop->load())) {
        deadline.start(timeoutMs);
        if (stop)
            stopLook.start(StopLookMs);
        loop.exec();
    } else if (!reply->isFinished()) {
        stopped = true;
        reply->abort();
    }
    if (stopped) {
        result.error = QStringLiteral("已停止");
        result.stopped = true;
    } else if (tooLarge) {
        result.error = QStringLiteral("下载内容过大（超过 %1 MB）").arg(MaxBodyBytes >> 20);
    } else if (timedOut) {
        result.error = QStringLiteral("连接超时：%1 秒内没有下载完 %2").arg(timeoutMs / 1000.0).arg(url.toDisplayString());
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = replyError(reply, url);
    } else {
        result.ok = true;
        result.bytes = reply->readAll();
    }
    reply->deleteLater();
    return result;
}

FetchResult FetchText(const QUrl& url, int timeoutMs)
{
    FetchResult result = FetchBytes(url, timeoutMs);
    if (result.ok) {
        result.text = DecodeMirrorText(result.bytes);
        result.bytes.clear();
    }
    return result;
}

} // namespace cq::history
