/*
 * Loads the history's 总期数 in ascending order and moves a position over them. It starts on the
 * complete draws only and widens to every draw once forward runs past the end.
 */
#include "CompletedPeriods.h"

#include "Sql.h"

#include <QVariant>

namespace cq::store {

void CompletedPeriods::load(const QSqlDatabase& db, bool completeOnly)
{
    QSqlQuery q = Exec(db, completeOnly
                               ? QStringLiteral("SELECT 总期数 FROM 历史记录 WHERE 已完成='Y' ORDER BY 总期数 ASC")
                               : QStringLiteral("SELECT 总期数 FROM 历史记录 ORDER BY 总期数 ASC"));
    periods_.clear();
    while (q.next())
        periods_.push_back(q.value(0).toInt());
    position_ = periods_.empty() ? 0 : periods_.size() - 1;
    completeOnly_ = completeOnly;
}

void CompletedPeriods::open(const QSqlDatabase& db)
{
    load(db, true);
}

void CompletedPeriods::back()
{
    if (position_ > 0)
        --position_;
}

void CompletedPeriods::forward(const QSqlDatabase& db)
{
    if (position_ + 1 < periods_.size()) {
        ++position_;
        return;
    }
    // Reloading also picks up rows added since the last load. With complete draws ending at 100
    // and draw 101 incomplete, forward from 100 lands on 101.
    load(db, false);
}

} // namespace cq::store
