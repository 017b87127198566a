#pragma once
#include "core/CivilDate.h"
#include "core/SourceReading.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace cq::store { class Store; }

namespace cq::history {

// What one source gave an update or an import.
struct SourceOutcome {
    int position = 0; // in the list of sources; 0 for a source named directly
    QString address;
    bool served = false; // read as a whole, and nothing in it disagreed with the history
    int added = 0;       // draws after the last complete one now stored (mirror text: every draw it wrote)
    int firstLabel = 0;
    int lastLabel = 0;
    QString reason;        // when not served: one line
    QStringList conflicts; // "期号 L：已存 …，来源 …"
    QStringList gaps;      // labels missing between the history and the newest draw read
    QStringList rejected;  // records the source held that could not be true (the first few, then a count)
    int rejectedCount = 0; // every such record
    QStringList notes;     // fields of stored records taken as unknown: "where：what"

    // One line: what came of asking the source.
    QString summary() const;
};

// Beijing's date now: no draw of the game can be dated later.
CivilDate TodayInBeijing();

// Stores what a source's answer holds, whatever its format: the program's
// own mirror text by its own rules; any other format by label: draws after
// the last complete one are numbered on from it as long as their labels
// follow one another, a draw the history already holds must agree with it
// (otherwise nothing of the source is used), and dates, sales and prize
// tables are kept for every draw of the history the source names. One
// transaction. Does not rebuild the distribution table.
SourceOutcome ImportSourceBytes(store::Store& store, const QByteArray& bytes, const CivilDate& today);

// Fetches one source (the issuer's endpoint page by page, asked only for the
// labels after the last complete draw) and stores what it holds.
SourceOutcome ImportFromAddress(store::Store& store, const QUrl& address, int timeoutMs);

struct UpdateReport {
    bool ok = false; // a source served
    int added = 0;
    QList<SourceOutcome> sources; // every source asked, in order
};

// Asks the sources of the list in order until one serves, after deleting the
// history's incomplete rows; records each one's outcome in the list and
// rebuilds the distribution table when draws came in. budgetMs bounds the
// whole update (0: no bound), perSourceMs each source.
UpdateReport UpdateFromSources(store::Store& store, int budgetMs, int perSourceMs);

// One line for the user: how many draws came from which source, or why none did.
QString UpdateSummary(const UpdateReport& report);

} // namespace cq::history
