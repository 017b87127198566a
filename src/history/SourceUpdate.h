#pragma once
#include "core/CivilDate.h"
#include "core/DrawSchedule.h"
#include "core/SourceReading.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <functional>

namespace cq::store { class Store; }

namespace cq::history {

// What one source gave an update or an import.
struct SourceOutcome {
    int position = 0; // in the list of sources; 0 for a source named directly
    QString address;
    bool served = false; // held the last complete draw (or the history was empty), nothing disagreed
    int added = 0;       // draws after the last complete one now stored
    int completed = 0;   // stored draws whose date, sales, pool or prize table it filled in
    int firstLabel = 0;
    int lastLabel = 0;
    QString reason;        // when not served: one line
    QStringList conflicts; // "期号 L：已存 …，来源 …"
    QStringList gaps;      // labels missing between the history and the newest draw read
    QStringList rejected;  // records the source held that could not be true (the first few, then a count)
    int rejectedCount = 0; // every such record
    QStringList notes;     // fields of stored records taken as unknown: "where：what"
    int stillMissing = 0;  // draws the schedule says are probably still missing afterwards

    // Something of the answer was left out: records, a run broken off, or values that differ.
    bool leftSomethingOut() const { return rejectedCount > 0 || !gaps.isEmpty() || !conflicts.isEmpty(); }

    // One line: what came of asking the source.
    QString summary() const;
};

// Beijing's time and date now: no draw of the game can be dated later.
BeijingTime NowInBeijing();
CivilDate TodayInBeijing();

// Reads a source's answer, whatever its format, and stores it by the rule
// every format follows (StoreSourceDraws). Does not rebuild the
// distribution table.
SourceOutcome ImportSourceBytes(store::Store& store, const QByteArray& bytes, const CivilDate& today);

// Fetches one source (the issuer's endpoint page by page, asked from the last
// complete draw on) and stores what it holds. stop, when given, may be set
// from any thread: the transfer in flight is aborted and nothing is stored.
SourceOutcome ImportFromAddress(store::Store& store, const QUrl& address, int timeoutMs,
                                const std::atomic<bool>* stop = nullptr);

struct UpdateReport {
    bool ok = false;      // a source served
    bool stopped = false; // the caller's stop ended the update
    bool timedOut = false; // the time given ran out before every source was asked
    int sourceCount = 0;   // how many the list holds
    int added = 0;
    QList<SourceOutcome> sources; // every source asked, in order
};

// How the caller of an update, usually on another thread, steers it.
struct UpdateControl {
    // Set from any thread: the update ends between sources and pages, and
    // the transfer in flight is aborted.
    const std::atomic<bool>* stop = nullptr;
    // Called on the update's thread before each source is asked: its
    // position in the list (1 …) and how many the list holds.
    std::function<void(int position, int count)> asking;
};

// Asks the sources of the list in order until one serves having left nothing
// out — or while the schedule says no draw is missing any more; records each
// one's outcome in the list and rebuilds the distribution table when draws
// came in. budgetMs bounds the whole update (0: no bound), perSourceMs each
// source.
UpdateReport UpdateFromSources(store::Store& store, int budgetMs, int perSourceMs, const UpdateControl& control = {});

// One line for the user: how many draws came from which source, or why none did.
QString UpdateSummary(const UpdateReport& report);

} // namespace cq::history
