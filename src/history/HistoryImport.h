#pragma once
#include "MirrorFetch.h"
#include "SourceUpdate.h"

#include <QSqlDatabase>
#include <QString>
#include <QUrl>

namespace cq::store { class Store; }

namespace cq::history {

struct ImportResult {
    bool ok = false;
    int stored = 0;   // draws added after the last complete one
    QString error;    // one line, when not ok
    SourceOutcome outcome; // what the source held: conflicts, gaps, records left out
};

// The largest 总期数 of the history, 1 when it is empty. Throws SqlFailure.
int LastPeriodNo(const QSqlDatabase& db);

// Imports a text in any format a source may have (mirror text above all) by
// the rule every source follows (StoreSourceDraws): it must hold the last
// complete draw with the same numbers, and the draws after it join while
// their labels follow one another. One transaction. Does not rebuild the
// distribution table (ImportHistory does).
ImportResult ImportHistoryText(store::Store& store, const QString& text);
// The same for the body as it came (decoded by DecodeMirrorText's rules).
ImportResult ImportHistoryBytes(store::Store& store, const QByteArray& bytes);

// The whole import from one source in any format it may have: the source
// fetched and stored, the distribution table rebuilt.
ImportResult ImportHistory(store::Store& store, const QUrl& source, int timeoutMs);

} // namespace cq::history
