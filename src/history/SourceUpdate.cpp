/*
 * Asks the stored list of draw sources in order, within an overall budget and a per-source
 * timeout, until one serves and leaves nothing still missing. An address with an issueStart query
 * is read as up to three pages of the issuer's endpoint merged into one reading. Any other address
 * is fetched as one body and read through the mirror-text normaliser, and StoreSourceDraws stores
 * either. Each outcome is recorded against its list position, and the distribution table is
 * rebuilt once at the end when draws were added. A stop flag, checked between sources and pages
 * and during pauses, ends the run.
 */
#include "SourceUpdate.h"

#include "Distribution.h"
#include "HistoryLog.h"
#include "MirrorFetch.h"
#include "SourceChain.h"
#include "SourceStore.h"

#include "core/DrawSchedule.h"
#include "store/Sql.h"
#include "store/Store.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QThread>
#include <QUrlQuery>
#include <QVariant>

#include <algorithm>
#include <iterator>

namespace cq::history {

using store::Exec;

namespace {

// Mirror text as the history-text parser reads it, whatever its encoding.
MirrorNormaliser mirrorNormaliser()
{
    // fromRawData wraps the bytes without copying, so they must outlive each call of the returned
    // function.
    return [](std::string_view bytes, const MirrorPieces& take) {
        NormaliseMirrorBytes(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), take);
    };
}

// Waits on the update's own thread; a stop ends the wait early. False when stopped.
bool pause(int ms, const std::atomic<bool>* stop)
{
    const QDeadlineTimer until(ms);
    while (!until.hasExpired()) {
        if (stop && stop->load())
            return false;
        // Sleeps in slices of at most 20 ms so that a stop is seen within about that long; a 1000
        // ms pause makes some 50 checks.
        QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(until.remainingTime(), 0, 20)));
    }
    // A stop set during the last slice still counts as stopped.
    return !(stop && stop->load());
}

RequestHeaders headersFor(const QUrl& url)
{
    RequestHeaders headers{
        {"User-Agent", "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36"},
        {"Accept", "application/json, text/javascript, */*; q=0.01"},
    };
    if (url.host().endsWith(QLatin1String("cwl.gov.cn"))) {
        headers.append(qMakePair(QByteArray("Referer"), QByteArray("https://www.cwl.gov.cn/ygkj/wqkjgg/ssq/")));
        headers.append(qMakePair(QByteArray("X-Requested-With"), QByteArray("XMLHttpRequest")));
    }
    return headers;
}

std::int32_t lastCompleteLabel(const QSqlDatabase& db)
{
    // The label of the latest complete draw by period; the caller treats 0 or less as no complete
    // draw.
    return store::Scalar(db, QStringLiteral("SELECT 期数 FROM 历史记录 WHERE 已完成='Y' ORDER BY 总期数 DESC LIMIT 1"))
        .toInt();
}

constexpr int MinSourceMs = 1000;      // a source is not asked with less time than this
constexpr int IssuerPages = 3;         // at most this many pages a time
constexpr int IssuerPagePauseMs = 1000; // between two pages: a polite pace

// The issuer's endpoint, asked for the labels from the last complete draw
// on, one page at a time; the pages' draws read as one answer.
SourceReading fetchIssuerPages(store::Store& store, const QUrl& address, QDeadlineTimer deadline,
                               const std::atomic<bool>* stop, QString& error)
{
    SourceReading all;
    QUrlQuery query(address);
    const std::int32_t last = lastCompleteLabel(store.main());
    if (last > 0) {
        // Any issueStart already in the address is replaced, so the answer starts at the last
        // stored draw.
        query.removeAllQueryItems(QStringLiteral("issueStart"));
        // From the last complete draw on, so that the answer holds it.
        query.addQueryItem(QStringLiteral("issueStart"), QString::number(last));
    }
    // The address's own pageSize, at least 1, is used with the answer's total to tell when the
    // last page has been read.
    const int pageSize = std::max(1, query.queryItemValue(QStringLiteral("pageSize")).toInt());
    for (int page = 1; page <= IssuerPages; ++page) {
        query.removeAllQueryItems(QStringLiteral("pageNo"));
        query.addQueryItem(QStringLiteral("pageNo"), QString::number(page));
        QUrl url = address;
        url.setQuery(query);
        // Each page gets what is left of the whole deadline, at least 1 ms.
        const int remaining = static_cast<int>(std::max<qint64>(1, deadline.remainingTime()));
        const FetchResult fetched = FetchBytes(url, remaining, headersFor(url), stop);
        if (!fetched.ok) {
            error = fetched.error;
            return {};
        }
        SourceReading reading = ReadSourceDraws(store.game(),
                                                std::string_view(fetched.bytes.constData(), fetched.bytes.size()),
                                                TodayInBeijing());
        if (!reading.ok) {
            error = QString::fromStdString(reading.error);
            return {};
        }
        all.format = reading.format;
        all.total = reading.total;
        std::move(reading.draws.begin(), reading.draws.end(), std::back_inserter(all.draws));
        std::move(reading.suspects.begin(), reading.suspects.end(), std::back_inserter(all.suspects));
        for (std::string& r : reading.repeatConflicts)
            all.repeatConflicts.push_back(std::move(r));
        for (std::string& r : reading.rejected)
            all.rejected.push_back(std::move(r));
        all.rejectedCount += reading.rejectedCount;
        for (std::string& n : reading.notes)
            all.notes.push_back(std::move(n));
        // Paging ends when the answer is not issuer JSON, gives no total, or the pages so far
        // cover the total: a total of 50 at pageSize 30 ends after page 2, since 50 <= 2 × 30.
        const bool lastPage = reading.format != SourceFormat::IssuerJson || !reading.total
                              || *reading.total <= static_cast<std::int64_t>(page) * pageSize;
        // No pause is started when less than one pause's worth of the deadline is left.
        if (lastPage || deadline.remainingTime() < IssuerPagePauseMs)
            break;
        if (!pause(IssuerPagePauseMs, stop)) {
            error = QStringLiteral("已停止");
            return {};
        }
    }
    all.ok = true;
    // A label on two pages is a repeat like one within a page: disagreeing, the answer is unused.
    std::vector<std::string> withinPages = std::move(all.repeatConflicts);
    all.repeatConflicts.clear();
    MergeRepeats(store.game(), all);
    for (std::string& r : withinPages) {
        if (std::find(all.repeatConflicts.begin(), all.repeatConflicts.end(), r) == all.repeatConflicts.end())
            all.repeatConflicts.push_back(std::move(r));
    }
    return all;
}

bool asksIssuerPages(const QUrl& url)
{
    // Only non-file addresses with an issueStart query item are paged.
    return !url.isLocalFile() && QUrlQuery(url).hasQueryItem(QStringLiteral("issueStart"));
}

} // namespace

QString SourceOutcome::summary() const
{
    // A failed source reads as the failure and its reason; a served one lists additions,
    // conflicts, gaps and skipped records, joined by semicolons.
    if (!served)
        return QStringLiteral("失败：%1").arg(reason);
    QString text = added == 0 ? QStringLiteral("没有新的开奖")
                              : QStringLiteral("新增 %1 期（%2–%3）").arg(added).arg(firstLabel).arg(lastLabel);
    if (!conflicts.isEmpty())
        text += QStringLiteral("；%1 处与已存的不同，保留已存的").arg(conflicts.size());
    if (!gaps.isEmpty())
        text += QStringLiteral("；") + gaps.join(QStringLiteral("；"));
    if (rejectedCount > 0)
        text += QStringLiteral("；跳过 %1 条无效记录").arg(rejectedCount);
    return text;
}

BeijingTime NowInBeijing()
{
    return BeijingTimeFromUtc(QDateTime::currentSecsSinceEpoch());
}

CivilDate TodayInBeijing()
{
    return NowInBeijing().date;
}

SourceOutcome ImportSourceBytes(store::Store& store, const QByteArray& bytes, const CivilDate& today)
{
    SourceOutcome o;
    const SourceReading reading = ReadSourceDraws(store.game(), std::string_view(bytes.constData(), bytes.size()),
                                                  today, mirrorNormaliser());
    if (!reading.ok) {
        o.reason = QString::fromStdString(reading.error);
        return o;
    }
    return StoreSourceDraws(store, reading, NowInBeijing());
}

SourceOutcome ImportFromAddress(store::Store& store, const QUrl& address, int timeoutMs, const std::atomic<bool>* stop)
{
    SourceOutcome o;
    // Set first so that early failure outcomes carry the address; it is set again below because
    // the stored outcome replaces o.
    o.address = address.toString();
    if (asksIssuerPages(address)) {
        QString error;
        // The per-source timeout becomes one deadline shared by all pages and the pauses between
        // them.
        const SourceReading reading = fetchIssuerPages(store, address, QDeadlineTimer(timeoutMs), stop, error);
        if (!reading.ok) {
            o.reason = error;
            return o;
        }
        o = StoreSourceDraws(store, reading, NowInBeijing());
    } else {
        FetchResult fetched = FetchBytes(address, timeoutMs, headersFor(address), stop);
        if (!fetched.ok) {
            o.reason = fetched.error;
            return o;
        }
        o = ImportSourceBytes(store, std::exchange(fetched.bytes, {}), TodayInBeijing());
    }
    o.address = address.toString();
    return o;
}

UpdateReport UpdateFromSources(store::Store& store, int budgetMs, int perSourceMs, const UpdateControl& control)
{
    const auto stopAsked = [&] { return control.stop && control.stop->load(); };
    UpdateReport report;
    // A budget of 0 or less means no overall limit; remainingTime then returns a negative value,
    // which the loop reads as no limit.
    const QDeadlineTimer deadline = budgetMs > 0 ? QDeadlineTimer(budgetMs) : QDeadlineTimer(QDeadlineTimer::Forever);
    QList<SourceEntry> sources;
    try {
        // A list that cannot be read yields a report holding one failed outcome, with sourceCount
        // left at zero.
        sources = LoadSources(store.main());
    } catch (const store::SqlFailure& failure) {
        SourceOutcome o;
        o.reason = failure.message;
        report.sources << o;
        return report;
    }
    report.sourceCount = static_cast<int>(sources.size());
    bool finished = false; // a source served and left nothing to the next one
    for (const SourceEntry& entry : sources) {
        if (stopAsked()) {
            report.stopped = true;
            break;
        }
        const qint64 left = deadline.remainingTime();
        // The first source asked gets a chance however little budget is left; later ones need at
        // least MinSourceMs.
        if (!report.sources.isEmpty() && left >= 0 && left < MinSourceMs) {
            report.timedOut = true; // what is left of the budget gives a further source no real chance
            break;
        }

        // Each source gets the smaller of what is left and perSourceMs: 45000 ms left with 98000
        // per source gives 45000; with no budget it gets perSourceMs.
        const int timeout =
            left < 0 ? perSourceMs : static_cast<int>(std::clamp<qint64>(left, 1, perSourceMs));
        if (control.asking)
            control.asking(entry.position, static_cast<int>(sources.size()));
        SourceOutcome o = ImportFromAddress(store, QUrl(entry.address), timeout, control.stop);
        o.position = entry.position;
        // A source that served before the stop was seen is still recorded and counted.
        if (stopAsked() && !o.served) {
            // A source cut off by the stop has not failed: its record stays as it was.
            report.stopped = true;
            break;
        }
        try {
            // Recording runs after the import has committed its transaction, so a failure here
            // does not undo the stored draws.
            RecordOutcome(store.main(), entry.position, o.summary());
        } catch (const store::SqlFailure& failure) {
            // The outcome is still reported; only its record in the list is missing.
            qCWarning(HistoryLog, "the outcome of source %d was not recorded: %s", entry.position,
                      qPrintable(failure.message));
        }
        report.added += o.added;
        report.sources << o;
        if (o.served) {
            report.ok = true;
            // A source that left something out leaves what is still missing to the next one.
            if (!o.leftSomethingOut() || o.stillMissing == 0) {
                finished = true;
                break;
            }
        }
    }
    if (!report.stopped && !finished && report.sources.size() < report.sourceCount && deadline.hasExpired())
        report.timedOut = true;
    // The distribution table is rebuilt once for the whole update, and only when draws were added.
    if (report.added > 0)
        RebuildDistributionAfterImport(store);
    return report;
}

QString UpdateSummary(const UpdateReport& report)
{
    if (report.sources.isEmpty())
        return report.stopped ? QStringLiteral("更新已停止") : QStringLiteral("没有可以询问的数据来源");
    const SourceOutcome& last = report.sources.back();
    // Without a success, a stop takes precedence over a timeout, which takes precedence over plain
    // failure; the last source's reason is the one shown.
    if (!report.ok && report.stopped)
        return QStringLiteral("更新已停止");
    if (!report.ok && report.timedOut)
        return QStringLiteral("时间已到：共 %1 个数据来源，只问了 %2 个，都没有成功；最后一个：%3")
            .arg(report.sourceCount)
            .arg(report.sources.size())
            .arg(last.reason);
    if (!report.ok)
        return QStringLiteral("所有数据来源都失败了，最后一个：%1").arg(last.reason);
    // Each source that served, in the order asked.
    QStringList served;
    for (const SourceOutcome& o : report.sources) {
        // Failed sources, even those asked before the one that served, are left out of the success
        // text.
        if (o.served)
            served << QStringLiteral("来源 %1（%2）：%3").arg(o.position).arg(o.address, o.summary());
    }
    QString text = served.join(QStringLiteral("；"));
    if (report.timedOut)
        text +=
            QStringLiteral("；时间已到，%1 个数据来源中问了 %2 个").arg(report.sourceCount).arg(report.sources.size());
    return text;
}

} // namespace cq::history
