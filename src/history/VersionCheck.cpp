/*
 * Asks an update address whether a newer release exists. It builds the query from the address,
 * revision and product name, fetches it, decodes the reply and reduces it to body text. That text
 * is then read as a notice.
 */
#include "VersionCheck.h"

#include "MirrorFetch.h"

#include <QRegularExpression>

namespace cq::history {

namespace {
// Needs a valid URL with a non-empty host and an http or https scheme, compared without regard to
// case.
bool isWebUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
} // namespace

QString PageBodyText(const QString& html)
{
    QString body = html;
    static const QRegularExpression bodyPattern(QStringLiteral("<body[^>]*>(.*)</body>"),
                                                QRegularExpression::CaseInsensitiveOption
                                                    | QRegularExpression::DotMatchesEverythingOption);
    if (const auto match = bodyPattern.match(html); match.hasMatch())
        body = match.captured(1);
    // Scripts and styles are removed with their contents before the tags, else their code would
    // stay as text; the backreference makes the closing tag match the opening one.
    static const QRegularExpression scripts(QStringLiteral("<(script|style)[^>]*>.*?</\\1>"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    body.remove(scripts).remove(tags);
    // Only these five named entities are decoded; any other stays as written.
    body.replace(QLatin1String("&amp;"), QLatin1String("&"))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    return body.trimmed();
}

QString ProductNameOf(const QString& caption)
{
    const QString trimmed = caption.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    return blank < 0 ? trimmed : trimmed.left(blank);
}

VersionNotice CheckNewVersion(const QString& updateAddress, int revision, const QString& caption, int timeoutMs,
                              const std::atomic<bool>* stop)
{
    VersionNotice notice;
    // The parameters are appended straight to updateAddress, so it must already end where a
    // parameter can follow; revision 12 and caption "Foo 2.1" add VER=12&NAME=Foo.
    const QUrl address(updateAddress + QStringLiteral("VER=") + QString::number(revision) + QStringLiteral("&NAME=")
                       + ProductNameOf(caption));
    if (!isWebUrl(address))
        return notice;
    const FetchResult page = FetchBytes(address, timeoutMs, {}, stop);
    if (!page.ok)
        return notice;
    const QString reply = PageBodyText(DecodeMirrorText(page.bytes));
    // Any reply without this marker counts as no new version.
    if (!reply.contains(QLatin1String("vexano")))
        return notice;
    notice.newVersion = true;
    // In StrictMode a reply that is not a well-formed address gives an invalid URL, so newVersion
    // is set while openUrl stays empty.
    const QUrl url(reply, QUrl::StrictMode);
    if (isWebUrl(url))
        notice.openUrl = url;
    return notice;
}

} // namespace cq::history
