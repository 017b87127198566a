/*
 * Wraps the source import in the results callers read: each entry point hands the work to the
 * source layer and folds its SourceOutcome into an ImportResult by one rule. Only the import from
 * an address rebuilds the distribution table, and only when draws were added.
 */
#include "HistoryImport.h"

#include "Distribution.h"

#include "store/Sql.h"
#include "store/Store.h"

#include <QVariant>

namespace cq::history {

using store::Exec;

int LastPeriodNo(const QSqlDatabase& db)
{
    const QVariant last = store::Scalar(db, QStringLiteral("SELECT 总期数 FROM 历史记录 ORDER BY 总期数 DESC LIMIT 1"));
    // An empty history yields an invalid QVariant, which reads as 1 rather than 0.
    return last.isValid() ? last.toInt() : 1;
}

namespace {
ImportResult fromOutcome(SourceOutcome outcome)
{
    ImportResult result;
    // An import that only completed the prize tables of draws it agrees on did what it was asked.
    result.ok = outcome.served || (outcome.completed > 0 && outcome.conflicts.isEmpty());
    result.stored = outcome.added;
    result.error = outcome.reason;
    result.outcome = std::move(outcome);
    return result;
}
} // namespace

ImportResult ImportHistoryText(store::Store& store, const QString& text)
{
    return ImportHistoryBytes(store, text.toUtf8());
}

ImportResult ImportHistoryBytes(store::Store& store, const QByteArray& bytes)
{
    return fromOutcome(ImportSourceBytes(store, bytes, TodayInBeijing()));
}

ImportResult ImportHistory(store::Store& store, const QUrl& source, int timeoutMs)
{
    ImportResult result = fromOutcome(ImportFromAddress(store, source, timeoutMs));
    // Rebuilt only when draws were added; a run that only completed prize tables leaves it as it
    // was.
    if (result.stored > 0)
        RebuildDistributionAfterImport(store);
    return result;
}

} // namespace cq::history
