#pragma once
#include <QString>
#include <QUrl>

#include <atomic>

namespace cq::history {

inline constexpr int VersionCheckTimeoutMs = 15'000;

struct VersionNotice {
    bool newVersion = false; // the reply names the maker: a newer release exists
    QUrl openUrl;            // the reply as an address, only when it is http or https
};

// The text of an HTML page's body with the tags removed, blanks trimmed.
QString PageBodyText(const QString& html);

// The product name sent with the query: the caption trimmed, cut at its first blank.
QString ProductNameOf(const QString& caption);

// Asks the update address whether a newer release exists. Only an http or
// https update address is asked; any failure means "no notice". Blocks its
// thread (run it on a worker); stop, set from any thread, ends the fetch.
VersionNotice CheckNewVersion(const QString& updateAddress, int revision, const QString& caption,
                              int timeoutMs = VersionCheckTimeoutMs, const std::atomic<bool>* stop = nullptr);

} // namespace cq::history
