#include "ChartSeries.h"

#include "store/Sql.h"

#include <QSqlQuery>
#include <QVariant>

namespace cq::analysis {

QString ChartColumn(int kind)
{
    static const char* const columns[] = {"码和", "码距", "奇数", "数字斜线", "直落号码", "温参I", "温参II", "蓝球"};
    if (kind < 1 || kind > 8)
        return {};
    return QString::fromUtf8(columns[kind - 1]);
}

std::vector<std::int32_t> LoadChartSeries(const QSqlDatabase& db, int kind, int period)
{
    std::vector<std::int32_t> v(1, 0);
    const QString column = ChartColumn(kind);
    if (column.isEmpty())
        return v;
    QSqlQuery q = store::Exec(db, QStringLiteral("SELECT %1 FROM 历史记录 WHERE 总期数<? ORDER BY 总期数 ASC").arg(column),
                              {period});
    while (q.next())
        v.push_back(q.isNull(0) ? 0 : q.value(0).toInt());
    return v;
}

} // namespace cq::analysis
