/*
 * Reads the newest complete draw and its date, estimates how many draws have been held since, and
 * phrases that for the user.
 */
#include "Freshness.h"

#include "core/DrawSchedule.h"
#include "store/Sql.h"

#include <QSqlQuery>
#include <QVariant>

namespace cq::history {

std::optional<Freshness> LoadFreshness(const QSqlDatabase& db, qint64 nowUtcSeconds, const Game& game)
{
    // The LEFT JOIN keeps the draw when 开奖信息 has no row for it, and the date then reads as empty
    // text.
    QSqlQuery q = store::Exec(db, QStringLiteral("SELECT h.期数, i.开奖日期 FROM 历史记录 h LEFT JOIN 开奖信息 i "
                                                 "ON i.期数=h.期数 WHERE h.已完成='Y' ORDER BY h.总期数 DESC LIMIT 1"));
    if (!q.next())
        return std::nullopt;
    Freshness f;
    f.label = q.value(0).toInt();
    f.date = q.value(1).toString();
    if (const auto date = ParseIsoDate(f.date.toStdString()))
        f.missing = ProbablyMissingDraws(game, *date, nowUtcSeconds);
    else
        f.date.clear();
    return f;
}

QString FreshnessText(const Freshness& f)
{
    QString text = f.date.isEmpty() ? QStringLiteral("最新开奖：%1").arg(f.label)
                                    : QStringLiteral("最新开奖：%1（%2）").arg(f.label).arg(f.date);
    // With no draws missing, nothing is added to the text.
    if (f.missing > 0)
        text += QStringLiteral("，可能缺少 %1 期").arg(f.missing);
    return text;
}

} // namespace cq::history
