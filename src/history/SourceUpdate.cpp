#include "SourceUpdate.h"

#include "Distribution.h"
#include "DrawWriter.h"
#include "HistoryImport.h"
#include "HistoryLog.h"
#include "MirrorFetch.h"
#include "SourceChain.h"

#include "core/DrawSchedule.h"
#include "core/DrawText.h"
#include "store/ShippedHistory.h"
#include "store/Sql.h"
#include "store/Store.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QUrlQuery>
#include <QVariant>

#include <array>
#include <map>
#include <unordered_map>

namespace cq::history {

using store::Exec;

namespace {

QString drawText(const std::int16_t numbers[7])
{
    QStringList reds;
    for (int c = 0; c < 6; ++c)
        reds << QStringLiteral("%1").arg(numbers[c], 2, 10, QLatin1Char('0'));
    return reds.join(QLatin1Char(' ')) + QStringLiteral("+%1").arg(numbers[6], 2, 10, QLatin1Char('0'));
}

// The label that may follow another: the next draw of its year, or the first
// draw of the next year.
bool follows(std::int32_t previous, std::int32_t next)
{
    return next == previous + 1 || (next % 1000 == 1 && next / 1000 == previous / 1000 + 1);
}

void storeDrawInfo(const QSqlDatabase& db, const SourceDraw& d)
{
    const auto orNull = [](const std::optional<std::int64_t>& v) { return v ? QVariant(qint64(*v)) : QVariant(); };
    Exec(db,
         QStringLiteral("INSERT INTO 开奖信息 (期数, 开奖日期, 销售额, 奖池) VALUES (?,?,?,?) ON CONFLICT(期数) DO UPDATE "
                        "SET 开奖日期=COALESCE(excluded.开奖日期, 开奖日期), 销售额=COALESCE(excluded.销售额, 销售额), "
                        "奖池=COALESCE(excluded.奖池, 奖池)"),
         {d.label, d.date.empty() ? QVariant() : QVariant(QString::fromStdString(d.date)), orNull(d.sales),
          orNull(d.pool)});
    for (const PrizeTier& p : d.prizes) {
        Exec(db,
             QStringLiteral("INSERT INTO 奖级 (期数, 奖级, 中奖注数, 每注奖金) VALUES (?,?,?,?) ON CONFLICT(期数, 奖级) "
                            "DO UPDATE SET 中奖注数=excluded.中奖注数, 每注奖金=COALESCE(excluded.每注奖金, 每注奖金)"),
             {d.label, p.level, qint64(p.winners), orNull(p.yuanPerTicket)});
    }
}

struct StoredDraw {
    std::int32_t period = 0;
    std::int16_t numbers[7] = {};
};

SourceOutcome storeReading(store::Store& store, const SourceReading& reading)
{
    SourceOutcome o;
    for (const std::string& r : reading.rejected)
        o.rejected << QString::fromStdString(r);
    o.rejectedCount = static_cast<int>(reading.rejectedCount);
    for (const std::string& n : reading.notes)
        o.notes << QString::fromStdString(n);
    const QSqlDatabase db = store.main();
    store::Transaction tx(db);

    std::unordered_map<std::int32_t, StoredDraw> stored;
    std::int32_t lastLabel = 0;
    std::int32_t lastPeriod = 0;
    QSqlQuery q = Exec(db, QStringLiteral("SELECT 期数,总期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球 FROM 历史记录 "
                                          "WHERE 已完成='Y' ORDER BY 总期数"));
    while (q.next()) {
        StoredDraw s;
        s.period = q.value(1).toInt();
        for (int c = 0; c < 7; ++c)
            s.numbers[c] = static_cast<std::int16_t>(q.value(c + 2).toInt());
        lastLabel = q.value(0).toInt();
        lastPeriod = s.period;
        stored[lastLabel] = s;
    }

    std::vector<const SourceDraw*> known;
    for (const SourceDraw& d : reading.draws) {
        const auto found = stored.find(d.label);
        if (found == stored.end())
            continue;
        if (!store::SameDraw(found->second.numbers, d.numbers))
            o.conflicts << QStringLiteral("期号 %1：已存 %2，来源 %3")
                               .arg(d.label)
                               .arg(drawText(found->second.numbers), drawText(d.numbers));
        else
            known.push_back(&d);
    }
    if (!o.conflicts.isEmpty()) {
        o.reason = QStringLiteral("有 %1 期与已存的开奖号码不一致，此来源的数据一概未用").arg(o.conflicts.size());
        return o;
    }

    DrawWriter writer(db);
    std::int32_t previous = lastLabel;
    std::int32_t period = lastPeriod;
    for (const SourceDraw& d : reading.draws) {
        if (d.label <= lastLabel)
            continue;
        if (previous == 0) {
            // An empty history starts at the first draw of a year whose
            // predecessors' counts are known.
            const auto before = DrawsBeforeYear(d.label / 1000);
            if (d.label % 1000 != 1 || !before)
                continue;
            period = *before;
        } else if (!follows(previous, d.label)) {
            o.gaps << QStringLiteral("缺少 %1 与 %2 之间的开奖").arg(previous).arg(d.label);
            break;
        }
        writer.write(++period, d.label, d.numbers);
        known.push_back(&d);
        if (o.added++ == 0)
            o.firstLabel = d.label;
        o.lastLabel = d.label;
        previous = d.label;
    }
    for (const SourceDraw* d : known)
        storeDrawInfo(db, *d);
    tx.commit();
    o.served = true;
    return o;
}

// storeReading, with a store failure turned into the source's reason.
SourceOutcome storeGuarded(store::Store& store, const SourceReading& reading, const QByteArray& mirrorBytes = {})
{
    try {
        if (reading.format == SourceFormat::MirrorText) {
            const ImportResult mirror = ImportHistoryBytes(store, mirrorBytes);
            SourceOutcome o;
            o.served = mirror.ok;
            o.added = mirror.stored;
            o.reason = mirror.error;
            return o;
        }
        return storeReading(store, reading);
    } catch (const store::SqlFailure& failure) {
        SourceOutcome o;
        o.reason = failure.message;
        return o;
    }
}

// Waits without blocking the events of the program.
void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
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
    return store::Scalar(db, QStringLiteral("SELECT 期数 FROM 历史记录 WHERE 已完成='Y' ORDER BY 总期数 DESC LIMIT 1"))
        .toInt();
}

constexpr int MinSourceMs = 1000;      // a source is not asked with less time than this
constexpr int IssuerPages = 3;         // at most this many pages a time
constexpr int IssuerPagePauseMs = 1000; // between two pages: a polite pace

// The issuer's endpoint, asked for the labels after the last complete draw
// only, one page at a time; the pages' draws read as one answer.
SourceReading fetchIssuerPages(store::Store& store, const QUrl& address, QDeadlineTimer deadline, QString& error)
{
    SourceReading all;
    QUrlQuery query(address);
    const std::int32_t last = lastCompleteLabel(store.main());
    if (last > 0) {
        query.removeAllQueryItems(QStringLiteral("issueStart"));
        query.addQueryItem(QStringLiteral("issueStart"), QString::number(last + 1));
    }
    const int pageSize = std::max(1, query.queryItemValue(QStringLiteral("pageSize")).toInt());
    std::map<std::int32_t, SourceDraw> draws;
    for (int page = 1; page <= IssuerPages; ++page) {
        query.removeAllQueryItems(QStringLiteral("pageNo"));
        query.addQueryItem(QStringLiteral("pageNo"), QString::number(page));
        QUrl url = address;
        url.setQuery(query);
        const int remaining = static_cast<int>(std::max<qint64>(1, deadline.remainingTime()));
        const FetchResult fetched = FetchBytes(url, remaining, headersFor(url));
        if (!fetched.ok) {
            error = fetched.error;
            return {};
        }
        SourceReading reading = ReadSourceDraws(std::string_view(fetched.bytes.constData(), fetched.bytes.size()),
                                                TodayInBeijing());
        if (!reading.ok) {
            error = QString::fromStdString(reading.error);
            return {};
        }
        all.format = reading.format;
        all.total = reading.total;
        for (SourceDraw& d : reading.draws)
            draws[d.label] = std::move(d);
        for (std::string& r : reading.rejected)
            all.rejected.push_back(std::move(r));
        all.rejectedCount += reading.rejectedCount;
        for (std::string& n : reading.notes)
            all.notes.push_back(std::move(n));
        const bool lastPage = reading.format != SourceFormat::IssuerJson || !reading.total
                              || *reading.total <= static_cast<std::int64_t>(page) * pageSize;
        if (lastPage || deadline.remainingTime() < IssuerPagePauseMs)
            break;
        pause(IssuerPagePauseMs);
    }
    all.ok = true;
    for (auto& [label, d] : draws)
        all.draws.push_back(std::move(d));
    return all;
}

bool asksIssuerPages(const QUrl& url)
{
    return !url.isLocalFile() && QUrlQuery(url).hasQueryItem(QStringLiteral("issueStart"));
}

} // namespace

QString SourceOutcome::summary() const
{
    if (!served)
        return QStringLiteral("失败：%1").arg(reason);
    QString text = added == 0 ? QStringLiteral("没有新的开奖")
                  : firstLabel == 0 ? QStringLiteral("导入 %1 期").arg(added)
                                    : QStringLiteral("新增 %1 期（%2–%3）").arg(added).arg(firstLabel).arg(lastLabel);
    if (!gaps.isEmpty())
        text += QStringLiteral("；") + gaps.join(QStringLiteral("；"));
    if (rejectedCount > 0)
        text += QStringLiteral("；跳过 %1 条无效记录").arg(rejectedCount);
    return text;
}

CivilDate TodayInBeijing()
{
    return BeijingTimeFromUtc(QDateTime::currentSecsSinceEpoch()).date;
}

SourceOutcome ImportSourceBytes(store::Store& store, const QByteArray& bytes, const CivilDate& today)
{
    SourceOutcome o;
    const SourceReading reading = ReadSourceDraws(std::string_view(bytes.constData(), bytes.size()), today);
    if (!reading.ok) {
        o.reason = QString::fromStdString(reading.error);
        return o;
    }
    return storeGuarded(store, reading, bytes);
}

SourceOutcome ImportFromAddress(store::Store& store, const QUrl& address, int timeoutMs)
{
    SourceOutcome o;
    o.address = address.toString();
    if (asksIssuerPages(address)) {
        QString error;
        const SourceReading reading = fetchIssuerPages(store, address, QDeadlineTimer(timeoutMs), error);
        if (!reading.ok) {
            o.reason = error;
            return o;
        }
        o = storeGuarded(store, reading);
    } else {
        FetchResult fetched = FetchBytes(address, timeoutMs, headersFor(address));
        if (!fetched.ok) {
            o.reason = fetched.error;
            return o;
        }
        o = ImportSourceBytes(store, std::exchange(fetched.bytes, {}), TodayInBeijing());
    }
    o.address = address.toString();
    return o;
}

UpdateReport UpdateFromSources(store::Store& store, int budgetMs, int perSourceMs)
{
    UpdateReport report;
    const QDeadlineTimer deadline = budgetMs > 0 ? QDeadlineTimer(budgetMs) : QDeadlineTimer(QDeadlineTimer::Forever);
    QList<SourceEntry> sources;
    try {
        Exec(store.main(), QStringLiteral("DELETE FROM 历史记录 WHERE 已完成<>'Y'"));
        sources = LoadSources(store.main());
    } catch (const store::SqlFailure& failure) {
        SourceOutcome o;
        o.reason = failure.message;
        report.sources << o;
        return report;
    }
    for (const SourceEntry& entry : sources) {
        const qint64 left = deadline.remainingTime();
        if (left >= 0 && left < MinSourceMs)
            break; // what is left of the budget gives no source a real chance

        const int timeout = left < 0 ? perSourceMs : static_cast<int>(std::min<qint64>(perSourceMs, left));
        SourceOutcome o = ImportFromAddress(store, QUrl(entry.address), timeout);
        o.position = entry.position;
        try {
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
            break;
        }
    }
    if (report.added > 0)
        RebuildDistributionAfterImport(store);
    return report;
}

QString UpdateSummary(const UpdateReport& report)
{
    if (report.sources.isEmpty())
        return QStringLiteral("没有可以询问的数据来源");
    const SourceOutcome& last = report.sources.back();
    if (!report.ok)
        return QStringLiteral("所有数据来源都失败了，最后一个：%1").arg(last.reason);
    return QStringLiteral("来源 %1（%2）：%3").arg(last.position).arg(last.address, last.summary());
}

} // namespace cq::history
