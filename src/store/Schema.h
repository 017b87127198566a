#pragma once
#include "core/Game.h"

#include <QString>
#include <QStringList>

namespace cq::store {

// File names inside the data folder: 双色球's store files, and the one lock
// that covers every game's files.
inline const QString MainStoreFile = QStringLiteral("chengqiong.db");
inline const QString StoreBackupFile = QStringLiteral("chengqiong.db.bak");
inline const QString DistributionFile = QStringLiteral("号码分布.mdb");
inline const QString LockFile = QStringLiteral("chengqiong.lock");

// A game's own store files: 双色球's keep the names above, every other game's
// carry its key ("chengqiong-dlt.db", "号码分布-dlt.mdb").
struct StoreFiles {
    QString main;
    QString backup;
    QString distribution;
};
StoreFiles StoreFilesOf(const Game& game);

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
QString DefaultQueryAddress(const Game& game = SsqGame());

// The columns of a ticket's numbers in the history and the log: 红球A …
// 红球F, 蓝球 for 双色球; 前区A … 前区E, 后区A, 后区B for 大乐透.
QStringList NumberColumns(const Game& game = SsqGame());
// The log's columns of front and back hits (红球中, 蓝球中 for 双色球).
QString FrontHitsColumn(const Game& game = SsqGame());
QString BackHitsColumn(const Game& game = SsqGame());
// Games with 追加 (大乐透) keep, beside each level of a draw's prize table
// (奖级), the tickets bought with 追加 that won it and what 追加 added to each;
// and in the log (日志表) whether the row was checked as bought with 追加
// (1, else 0; empty before any check).
bool HasZhuijia(const Game& game);
inline const QString ZhuijiaWinnersColumn = QStringLiteral("追加注数");
inline const QString ZhuijiaYuanColumn = QStringLiteral("追加每注奖金");
inline const QString LogZhuijiaColumn = QStringLiteral("追加");
// The history columns in their fixed positional order (总期数 0 … 已完成 16).
QStringList HistoryColumns(const Game& game = SsqGame());
// "N01" … "N33", "N01B" … "N16B" for 双色球: number position p is element p − 1.
QStringList DistributionNumberColumns(const Game& game = SsqGame());
QString DistributionColumnName(int position, const Game& game = SsqGame());

// Statements that create the tables of each store file.
QStringList MainStoreSchema(const Game& game = SsqGame());
QStringList DistributionSchema(const Game& game = SsqGame());
// Statements that insert the fixed rows and the default settings.
struct BoundStatement {
    QString sql;
    QVariantList values;
};
QList<BoundStatement> FixedRows(const Game& game = SsqGame());

} // namespace cq::store
