#include "HistoryImport.h"

#include "Distribution.h"
#include "DrawWriter.h"

#include "core/CaiPiao.h"
#include "core/DrawText.h"
#include "store/HistoryWindowLoader.h"
#include "store/Schema.h"
#include "store/Sql.h"
#include "store/Store.h"

#include <QDate>
#include <QVariant>

namespace cq::history {

using store::Exec;

int LastPeriodNo(const QSqlDatabase& db)
{
    const QVariant last = store::Scalar(db, QStringLiteral("SELECT 总期数 FROM 历史记录 ORDER BY 总期数 DESC LIMIT 1"));
    return last.isValid() ? last.toInt() : 1;
}

namespace {

// Where the import starts: the label before the first one to read, its
// period number, and the year of the first run.
struct ImportStart {
    std::int32_t label = 0;
    std::int32_t period = 0;
    int year = 0;
};

std::optional<ImportStart> chooseStart(const QSqlDatabase& db, int latestYear, QString& error)
{
    QSqlQuery last = Exec(db, QStringLiteral(
        "SELECT 期数,总期数 FROM 历史记录 WHERE 已完成='Y' ORDER BY 总期数 DESC LIMIT 1"));
    ImportStart s;
    if (!last.next()) {
        s.year = latestYear - 1;
        s.label = s.year * 1000;
        const auto before = DrawsBeforeYear(s.year);
        if (!before) {
            error = QStringLiteral("不知道 %1 年以前的开奖期数，无法从空的历史开始导入").arg(s.year);
            return std::nullopt;
        }
        s.period = *before;
        return s;
    }
    const std::int32_t lastLabel = last.value(0).toInt();
    const std::int32_t lastPeriod = last.value(1).toInt();
    s.year = lastLabel / 1000;
    s.label = std::max(lastLabel - 10, s.year * 1000);
    s.period = lastPeriod - (lastLabel - s.label);
    if (latestYear - s.year > 1) {
        s.year = latestYear - 1;
        s.label = s.year * 1000;
        s.period = LastPeriodNo(db);
    }
    return s;
}

// A body cut off in the middle of a number would otherwise yield a wrong
// last number ("12" read as "1"): a number must be followed by a separator.
std::string withoutTrailingPartialNumber(std::string normalised)
{
    const std::size_t lastSeparator = normalised.find_last_of('#');
    normalised.resize(lastSeparator == std::string::npos ? 0 : lastSeparator + 1);
    return normalised;
}

} // namespace

static ImportResult importNormalised(store::Store& store, std::string normalisedText);

ImportResult ImportHistoryText(store::Store& store, const QString& text)
{
    return importNormalised(store, NormaliseDrawTextNarrow(text.toStdU32String()));
}

ImportResult ImportHistoryBytes(store::Store& store, const QByteArray& bytes)
{
    return importNormalised(store, NormaliseMirrorBytes(bytes));
}

static ImportResult importNormalised(store::Store& store, std::string normalisedText)
{
    ImportResult result;
    const std::string normalised = withoutTrailingPartialNumber(std::move(normalisedText));
    if (normalised.find_first_not_of('#') == std::string::npos) {
        result.error = QStringLiteral("下载的开奖数据是空的");
        return result;
    }
    const auto latestYear = LatestYear(normalised, QDate::currentDate().year(), 2000);
    if (!latestYear) {
        result.error = QStringLiteral("下载的内容中找不到任何年份的第一期开奖号码");
        return result;
    }
    try {
        const QSqlDatabase db = store.main();
        store::Transaction tx(db);
        const auto start = chooseStart(db, *latestYear, result.error);
        if (!start)
            return result;
        DrawWriter writer(db);
        const LabelIndex index(normalised);
        std::int32_t period = start->period;
        const auto run = [&](std::int32_t from, std::int32_t to) {
            for (std::int32_t label = from; label <= to; ++label) {
                std::int16_t numbers[7];
                if (!ParseDrawAt(index.find(label), normalised, numbers))
                    return;
                writer.write(++period, label, numbers);
                ++result.stored;
            }
        };
        run(start->label + 1, start->year * 1000 + 999);
        run((start->year + 1) * 1000 + 1, (start->year + 1) * 1000 + 999);
        tx.commit();
        result.ok = true;
    } catch (const store::SqlFailure& failure) {
        result = {};
        result.error = failure.message;
    }
    return result;
}

ImportResult ImportHistory(store::Store& store, const QUrl& source, int timeoutMs)
{
    ImportResult result;
    try {
        Exec(store.main(), QStringLiteral("DELETE FROM 历史记录 WHERE 已完成<>'Y'"));
    } catch (const store::SqlFailure& failure) {
        result.error = failure.message;
        return result;
    }
    result.outcome = ImportFromAddress(store, source, timeoutMs);
    result.ok = result.outcome.served;
    result.stored = result.outcome.added;
    result.error = result.outcome.reason;
    if (result.ok)
        RebuildDistributionAfterImport(store);
    return result;
}

} // namespace cq::history
