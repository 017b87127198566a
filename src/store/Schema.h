#pragma once
#include <QString>
#include <QStringList>

namespace cq::store {

// File names inside the data folder.
inline const QString MainStoreFile = QStringLiteral("chengqiong.db");
inline const QString StoreBackupFile = QStringLiteral("chengqiong.db.bak");
inline const QString DistributionFile = QStringLiteral("号码分布.mdb");
inline const QString LockFile = QStringLiteral("chengqiong.lock");

// Keys of the program's own settings table 程序设置.
inline const QString SettingMirror1 = QStringLiteral("镜像1");
inline const QString SettingMirror2 = QStringLiteral("镜像2");
inline const QString SettingUpdateAddress = QStringLiteral("更新地址");
inline const QString SettingQueryAddress = QStringLiteral("网上查询地址");
// Present while 号码分布 may lag behind the history: set in the transaction
// that writes draws into the history, removed once the table is rebuilt from
// it. Its value is "Y", or why the last rebuild failed.
inline const QString SettingDistributionStale = QStringLiteral("号码分布待重建");
// 'N' when the log is not to be checked as soon as an update brings its draw.
inline const QString SettingCheckArrivedDraws = QStringLiteral("开奖后自动核对");
// The folder the player last saved an export to (导出数据, 保存到…).
inline const QString SettingExportFolder = QStringLiteral("导出文件夹");
// The 总期数 of the last complete draw when the filter settings were last
// changed: the draws up to it may have been looked at while choosing them,
// the draws after it cannot have been.
inline const QString SettingSettingsChangedAfter = QStringLiteral("设置更改时的最后一期");
// The web page of the options menu's online query when the store names none.
inline const QString DefaultQueryAddress = QStringLiteral("https://www.cwl.gov.cn/ygkj/wqkjgg/ssq/");

// The history columns in their fixed positional order (总期数 0 … 已完成 16).
QStringList HistoryColumns();
// "N01" … "N33", "N01B" … "N16B": number position p (1..49) is element p − 1.
QStringList DistributionNumberColumns();
QString DistributionColumnName(int position);

// Statements that create the tables of each store file.
QStringList MainStoreSchema();
QStringList DistributionSchema();
// Statements that insert the fixed rows and the default settings.
struct BoundStatement {
    QString sql;
    QVariantList values;
};
QList<BoundStatement> FixedRows();

} // namespace cq::store
