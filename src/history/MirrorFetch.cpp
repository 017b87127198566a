#include "MirrorFetch.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringDecoder>

namespace cq::history {

namespace {
constexpr qint64 MaxBodyBytes = 64 * 1024 * 1024;
}

bool IsAllowedSourceUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("file"))
        return url.isLocalFile();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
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

FetchResult FetchText(const QUrl& url, int timeoutMs)
{
    FetchResult result;
    if (!IsAllowedSourceUrl(url)) {
        result.error = QStringLiteral("不支持的地址：%1").arg(url.toDisplayString());
        return result;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    bool tooLarge = false;
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        if (received > MaxBodyBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    if (tooLarge) {
        result.error = QStringLiteral("下载内容过大");
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else {
        result.ok = true;
        result.text = DecodeMirrorText(reply->readAll());
    }
    reply->deleteLater();
    return result;
}

} // namespace cq::history
