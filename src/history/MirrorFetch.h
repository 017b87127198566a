#pragma once
#include <QString>
#include <QUrl>

namespace cq::history {

inline constexpr int StartupTimeoutMs = 30'000;  // the update behind the splash window
inline constexpr int DefaultTimeoutMs = 98'000;  // every later update

struct FetchResult {
    bool ok = false;
    QString text;   // the body, decoded
    QString error;  // one line, when not ok
};

// A mirror address the import may read: http, https or file.
bool IsAllowedSourceUrl(const QUrl& url);
// A command-line source: an address with one of those schemes, or a file path.
QUrl SourceUrlFromUserInput(const QString& source);

// Fetches a whole body synchronously (serving events while it waits), giving
// up after timeoutMs without progress or when the body grows beyond a sane size.
FetchResult FetchText(const QUrl& url, int timeoutMs);

// UTF-8 when the bytes are valid UTF-8, else GB18030 when they are valid
// there, else UTF-8 with replacement characters.
QString DecodeMirrorText(const QByteArray& bytes);

} // namespace cq::history
