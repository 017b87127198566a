/*
 * Turns a source the user names into bytes or text. Input is told apart as an address or a file
 * name. It is refused when it holds characters that would make the shown address differ from the
 * fetched one, or when its scheme is not http, https or file with an absolute path. FetchBytes
 * reads a local file or downloads in a private event loop, ending early on a size limit, an
 * overall deadline or a stop flag. Bodies are read as UTF-8, or as GB18030 when only that decodes
 * cleanly.
 */
#include "MirrorFetch.h"

#include "LocalFile.h"

#include "core/DrawText.h"
#include "core/InvisibleCharacters.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>

#include <cstring>

namespace cq::history {

namespace {
// A character that must not stand in an address: a control character, a line
// or paragraph separator, an invisible format character (the bidirectional
// controls among them) or any other character drawn as nothing (a Hangul
// filler, a variation selector …), which would make the address shown differ
// from the one fetched.
bool hiddenCharacter(const QString& text)
{
    // toUcs4 yields whole code points, so a character beyond the basic plane is judged by its own
    // category, not by its surrogate halves.
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_Control || category == QChar::Other_Format || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph || RendersAsNothing(c))
            return true;
    }
    return false;
}
} // namespace

QString SourceAddressProblem(const QString& address)
{
    // A line break or other control character gets its own message before the broader checks
    // below.
    for (const QChar c : address) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("地址只能有一行，不能含控制字符");
    }
    // Also when written percent-encoded: the address is shown decoded.
    if (hiddenCharacter(address) || hiddenCharacter(QUrl::fromPercentEncoding(address.toUtf8())))
        return QStringLiteral("地址含有不可见的格式字符或显示为空白的字符（如改变文字方向的控制符、填充符），"
                              "显示的地址会与实际访问的不同");
    // StrictMode reports a malformed address instead of letting the parser repair it.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return QStringLiteral("不是有效的地址：%1").arg(address);
    const QString scheme = url.scheme().toLower();
    // A file address needs an absolute path: "file:draws.txt" has the path "draws.txt" and is
    // refused.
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
    // Re-encoded fully, a URL built elsewhere meets the same checks as a typed address.
    return SourceAddressProblem(url.toString(QUrl::FullyEncoded)).isEmpty();
}

namespace {
// "scheme://…", or one of the schemes a source may have: an address, not a
// file name (a drive letter "C:" is one letter, no scheme).
bool looksLikeAddress(const QString& source)
{
    // The scheme has at least two characters, so "C:\draws.txt" does not match and stays a file
    // name.
    static const QRegularExpression withScheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]+):(//)?"));
    const QRegularExpressionMatch m = withScheme.match(source);
    if (!m.hasMatch())
        return false;
    const QString scheme = m.captured(1).toLower();
    // Without "//", only the three known schemes count: "file:/tmp/a.txt" is an address, while
    // "notes:draws.txt" is a file name.
    return !m.captured(2).isEmpty() || scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("file");
}
} // namespace

QUrl SourceUrlFromUserInput(const QString& source)
{
    if (looksLikeAddress(source))
        return QUrl(source, QUrl::StrictMode);
    // Anything else is a path, made absolute against the current working directory.
    return QUrl::fromLocalFile(QFileInfo(source).absoluteFilePath());
}

QString SourceInputProblem(const QString& source)
{
    if (source.trimmed().isEmpty())
        return QStringLiteral("没有给出来源");
    if (looksLikeAddress(source))
        return SourceAddressProblem(source);
    // A file name gets only the hidden-character check; a missing file shows up when it is read.
    if (hiddenCharacter(source))
        return QStringLiteral("文件名含有控制字符、不可见的格式字符或显示为空白的字符");
    return {};
}

QString DecodeMirrorText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gb("GB18030");
    // The GB18030 decoder may be unavailable in a Qt build; it is then invalid and the UTF-8
    // reading stands.
    if (gb.isValid()) {
        QString other = gb.decode(bytes);
        if (!gb.hasError())
            return other;
    }
    // When neither decodes cleanly, the UTF-8 reading is returned, replacement characters and all.
    return text;
}

namespace {
// Bytes are decoded one mebibyte (1,048,576 bytes) at a time.
constexpr qsizetype DecodePiece = 1 << 20;

bool decodesCleanly(const QByteArray& bytes, QStringDecoder decoder)
{
    // The decoder's state carries a character cut at a piece boundary into the next piece, and the
    // loop stops at the first error.
    for (qsizetype at = 0; at < bytes.size() && !decoder.hasError(); at += DecodePiece)
        decoder.decode(QByteArrayView(bytes).sliced(at, std::min(DecodePiece, bytes.size() - at)));
    return !decoder.hasError();
}
} // namespace

void NormaliseMirrorBytes(const QByteArray& bytes, const std::function<bool(std::string_view)>& take)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Each test uses its own decoder, so the one decoding below starts fresh. UTF-8 stays unless
    // it fails and GB18030 passes, and it also stays when both fail.
    if (!decodesCleanly(bytes, QStringDecoder(QStringDecoder::Utf8))) {
        QStringDecoder gb("GB18030");
        if (gb.isValid() && decodesCleanly(bytes, QStringDecoder("GB18030")))
            decoder = std::move(gb);
    }
    bool separatorLast = false;
    for (qsizetype at = 0; at < bytes.size(); at += DecodePiece) {
        const QString piece = decoder.decode(QByteArrayView(bytes).sliced(at, std::min(DecodePiece, bytes.size() - at)));
        const std::string part = NormaliseDrawTextNarrow(piece.toStdU32String());
        // An empty part leaves separatorLast unchanged, so a separator run may span it.
        if (part.empty())
            continue;
        // A run of other characters split between two pieces is still one "#".
        const std::size_t skip = part.front() == '#' && separatorLast ? 1 : 0;
        // A piece ending in "#" makes the next piece's leading "#" dropped, so the run reaches
        // take only once.
        separatorLast = part.back() == '#';
        // take returns false to stop; the remaining bytes are then never decoded.
        if (!take(std::string_view(part).substr(skip)))
            return;
    }
}

namespace {
constexpr int StopLookMs = 50;

// Why a transfer failed, in the user's words and naming the server.
QString replyError(QNetworkReply* reply, const QUrl& url)
{
    // With no HTTP answer the attribute reads as 0, so the status tests fall through to Qt's error
    // codes.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString host = url.host();
    if (status == 403)
        return QStringLiteral("服务器拒绝访问（HTTP 403）：%1").arg(host);
    if (status == 404)
        return QStringLiteral("服务器上没有这个地址（HTTP 404）：%1").arg(url.toDisplayString());
    if (status >= 400)
        return QStringLiteral("服务器回答 HTTP %1：%2").arg(status).arg(url.toDisplayString());
    // Qt reports a body that cannot be unpacked (gzip, deflate …) under more
    // than one error code, with this English text.
    if (reply->errorString().contains(QLatin1String("ecompress"), Qt::CaseInsensitive))
        return QStringLiteral("服务器 %1 发来的压缩内容无法解压").arg(host);
    switch (reply->error()) {
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("拒绝从 https 转到不安全的地址：%1").arg(url.toDisplayString());
    case QNetworkReply::TooManyRedirectsError: return QStringLiteral("服务器 %1 的重定向次数过多").arg(host);
    case QNetworkReply::HostNotFoundError: return QStringLiteral("找不到服务器 %1").arg(host);
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("服务器 %1 拒绝连接").arg(host);
    case QNetworkReply::RemoteHostClosedError: return QStringLiteral("服务器 %1 在回答完之前关闭了连接").arg(host);
    // A cancel reads as a timeout here; the aborts that FetchBytes makes itself are told apart by
    // its flags before this is reached.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError: return QStringLiteral("连接超时：%1 没有及时回答").arg(host);
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("与服务器 %1 建立安全连接（SSL/TLS）失败，证书可能无效").arg(host);
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return QStringLiteral("网络暂时不可用，无法连接 %1").arg(host);
    case QNetworkReply::ProxyConnectionRefusedError:
        return QStringLiteral("代理服务器拒绝连接（访问 %1 时）").arg(host);
    case QNetworkReply::ProxyConnectionClosedError:
        return QStringLiteral("代理服务器提前关闭了连接（访问 %1 时）").arg(host);
    case QNetworkReply::ProxyNotFoundError: return QStringLiteral("找不到代理服务器（访问 %1 时）").arg(host);
    case QNetworkReply::ProxyTimeoutError: return QStringLiteral("代理服务器没有及时回答（访问 %1 时）").arg(host);
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("代理服务器要求登录（访问 %1 时）").arg(host);
    case QNetworkReply::UnknownProxyError: return QStringLiteral("代理服务器出错（访问 %1 时）").arg(host);
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::AuthenticationRequiredError: return QStringLiteral("服务器 %1 拒绝访问").arg(host);
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentGoneError: return QStringLiteral("服务器上没有这个地址：%1").arg(url.toDisplayString());
    case QNetworkReply::ProtocolUnknownError:
        // Also a redirect to an address of another kind: the reply then names it.
        return QStringLiteral("不支持的协议 %1（访问 %2 时）").arg(reply->url().scheme(), host);
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure: return QStringLiteral("与服务器 %1 通信时协议出错").arg(host);
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError: return QStringLiteral("服务器 %1 出错").arg(host);
    default: return QStringLiteral("无法从 %1 下载（网络错误 %2）").arg(host).arg(int(reply->error()));
    }
}
} // namespace

// A local file goes to ReadLocalFile. Anything else is a GET on the calling thread, which waits in
// a private event loop until the reply finishes.
FetchResult FetchBytes(const QUrl& url, int timeoutMs, const RequestHeaders& headers, const std::atomic<bool>* stop)
{
    FetchResult result;
    // Checked again here, so a URL that bypassed the input checks is still held to them.
    if (!IsAllowedSourceUrl(url)) {
        result.error = QStringLiteral("不支持的地址：%1").arg(url.toDisplayString());
        return result;
    }
    if (url.isLocalFile())
        return ReadLocalFile(url.toLocalFile());

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // setTransferTimeout ends a transfer that stalls this long; the deadline timer below bounds
    // the whole transfer.
    request.setTransferTimeout(timeoutMs);
    // Redirects are followed, except from https to http, which is reported as
    // InsecureRedirectError.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    bool tooLarge = false;
    bool timedOut = false;
    // received counts the bytes so far, so the transfer is cut once it passes the limit, whatever
    // length the server announced.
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
        // The timer repeats every StopLookMs; without a stop flag it never starts.
        QObject::connect(&stopLook, &QTimer::timeout, &loop, [&] {
            if (stop->load()) {
                stopped = true;
                reply->abort();
            }
        });
    }
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The wait is skipped when the reply has already finished or a stop was requested first. In
    // the latter case the reply is aborted and counts as stopped.
    if (!reply->isFinished() && !(stop && stop->load())) {
        deadline.start(timeoutMs);
        if (stop)
            stopLook.start(StopLookMs);
        loop.exec();
    } else if (!reply->isFinished()) {
        stopped = true;
        reply->abort();
    }
    // The flags are read before reply->error(), since each abort leaves a cancel error that would
    // hide its cause. A stop outranks the rest.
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
        // Bytes are read only on success; every failure leaves them empty.
        result.bytes = reply->readAll();
    }
    reply->deleteLater();
    return result;
}

FetchResult FetchText(const QUrl& url, int timeoutMs)
{
    FetchResult result = FetchBytes(url, timeoutMs);
    if (result.ok) {
        // Decoded text replaces the bytes; a failed result passes through with its error.
        result.text = DecodeMirrorText(result.bytes);
        result.bytes.clear();
    }
    return result;
}

} // namespace cq::history
