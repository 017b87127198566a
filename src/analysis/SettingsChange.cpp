/*
 * Stores and reads the settings-change moment in 程序设置 as the 总期数 of the last complete draw; it is
 * written as text and cast back to an integer when read.
 */
#include "SettingsChange.h"

#include "store/Schema.h"
#include "store/Sql.h"

#include <QVariant>

namespace cq::analysis {

int SettingsChangedAfter(const QSqlDatabase& db)
{
    return store::Scalar(db, QStringLiteral("SELECT CAST(值 AS INTEGER) FROM 程序设置 WHERE 名称=?"),
                         {store::SettingSettingsChangedAfter})
        .toInt();
}

void RecordSettingsChange(const QSqlDatabase& db)
{
    store::Exec(db, QStringLiteral("INSERT OR REPLACE INTO 程序设置 VALUES (?, ?)"),
                {store::SettingSettingsChangedAfter, QString::number(LastCompletePeriod(db))});
}

int LastCompletePeriod(const QSqlDatabase& db)
{
    // COALESCE turns an empty history into 0.
    return store::Scalar(db, QStringLiteral("SELECT COALESCE(MAX(总期数), 0) FROM 历史记录 WHERE 已完成='Y'")).toInt();
}

} // namespace cq::analysis
