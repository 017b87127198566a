#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <string>
#include <string_view>

namespace cq::history {

inline constexpr int StartupTimeoutMs = 30'000;  // the update behind the splash window, all sources together
inline constexpr int DefaultTimeoutMs = 98'000;  // every later update, per source
inline constexpr int UpdateBudgetMs = 120'000;   // every later update, all sources together
inline constexpr qint64 MaxBodyBytes = 64 * 1024 * 1024;

struct FetchResult {
    bool ok = false;
    QByteArray bytes; // the body as sent
    QString text;     // the body decoded (FetchText only)
    QString error;    // one line, when not ok
    bool stopped = false; // ended by the caller's stop
};

using RequestHeaders = QList<QPair<QByteArray, QByteArray>>;

// Why the text cannot name a draw source, or empty when it can: one line, an
// absolute http, https or file address, without control or invisible format
// characters (bidirectional controls …) or others drawn as nothing (fillers,
// variation selectors …), written plainly or percent-encoded.
QString SourceAddressProblem(const QString& address);
// A source address the import may read (SourceAddressProblem is empty).
bool IsAllowedSourceUrl(const QUrl& url);
// A command-line source: text that looks like an address ("scheme://…", or
// starting "http:", "https:" or "file:") is taken as one, even an invalid
// one; anything else is a file path.
QUrl SourceUrlFromUserInput(const QString& source);
// Why a command-line source cannot be read (SourceAddressProblem for an
// address), or empty.
QString SourceInputProblem(const QString& source);

// Fetches a whole body. Blocks its thread (the update runs on a worker, never
// on the window's thread). timeoutMs bounds the whole transfer, not only a
// silence; stop, when given and set from any thread, aborts the transfer
// within a few tens of milliseconds; bodies beyond MaxBodyBytes are refused;
// a file source must be a regular file; an https address redirected to plain
// http is refused.
FetchResult FetchBytes(const QUrl& url, int timeoutMs, const RequestHeaders& headers = {},
                       const std::atomic<bool>* stop = nullptr);
// FetchBytes, then the body decoded as mirror text.
FetchResult FetchText(const QUrl& url, int timeoutMs);

// UTF-8 when the bytes are valid UTF-8, else GB18030 when they are valid
// there, else UTF-8 with replacement characters.
QString DecodeMirrorText(const QByteArray& bytes);
// The same decoding, normalised for the history-text parser piece by piece
// at one byte a character (NormaliseDrawTextNarrow) and handed on to `take`
// a piece at a time until it returns false, so that a large body never
// stands in memory decoded or normalised as a whole.
void NormaliseMirrorBytes(const QByteArray& bytes, const std::function<bool(std::string_view)>& take);

} // namespace cq::history
