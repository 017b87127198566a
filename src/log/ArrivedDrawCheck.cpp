/*
 * Reads and writes the setting for checking logged tickets once their draw arrives. It also checks
 * each logged period whose complete draw lies past a given period and turns each result into one
 * line.
 */
#include "ArrivedDrawCheck.h"

#include "WinningsText.h"

#include "store/Schema.h"
#include "store/Sql.h"
#include "store/Store.h"

#include <QVariant>

namespace cq::log {

bool CheckArrivedDrawsEnabled(const QSqlDatabase& db)
{
    // Only the stored value N turns the check off; any other value leaves it on.
    return store::Scalar(db, QStringLiteral("SELECT 值 FROM 程序设置 WHERE 名称=?"), {store::SettingCheckArrivedDraws})
               .toString() != QLatin1String("N");
}

void SetCheckArrivedDraws(const QSqlDatabase& db, bool on)
{
    store::Exec(db, QStringLiteral("INSERT OR REPLACE INTO 程序设置 (名称, 值) VALUES (?, ?)"),
                {store::SettingCheckArrivedDraws, on ? QStringLiteral("Y") : QStringLiteral("N")});
}

int LastCompletePeriod(const QSqlDatabase& db)
{
    // MAX over no complete rows is NULL, which toInt reads as 0.
    return store::Scalar(db, QStringLiteral("SELECT MAX(总期数) FROM 历史记录 WHERE 已完成='Y'")).toInt();
}

QList<ArrivedDrawCheck> CheckArrivedDraws(store::Store& store, int before)
{
    QList<ArrivedDrawCheck> checks;
    QList<int> periods;
    {
        QSqlQuery q = store::Exec(store.main(),
                                  QStringLiteral("SELECT DISTINCT 日志表.总期数 FROM 日志表 JOIN 历史记录 "
                                                 "ON 历史记录.总期数=日志表.总期数 AND 历史记录.已完成='Y' "
                                                 "WHERE 日志表.总期数>? ORDER BY 日志表.总期数"),
                                  {before});
        while (q.next())
            periods << q.value(0).toInt();
    }
    for (const int period : periods)
        checks.append({period, CheckDraw(store, period)});
    return checks;
}

QString ArrivedCheckText(const ArrivedDrawCheck& c)
{
    // A failed run shows the store's message with its whitespace collapsed onto one line.
    if (!c.run.ok)
        return QStringLiteral("第 %1 期的日志没能核对：%2").arg(c.period).arg(c.run.error.simplified());
    return QStringLiteral("第 %1 期开奖已到，核对日志 %2 注：中奖 %3；%4")
        .arg(c.period)
        .arg(c.run.scored)
        .arg(c.run.rule ? WinnersText(c.run.summary.winners, *c.run.rule) : WinnersText(c.run.summary.winners),
             c.run.rule ? PrizeTotalText(c.run.summary, *c.run.rule) : PrizeTotalText(c.run.summary));
}

} // namespace cq::log
