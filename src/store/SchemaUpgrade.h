#pragma once
#include "core/Game.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace cq::store {

// The version of a game's main store this program writes, kept in SQLite's
// user_version. Version 0 is the first store (history, log, settings);
// version 1 adds the draw dates and prize tables (开奖信息, 奖级) and the
// ordered list of draw sources (数据源); version 2 clears the flags of the
// slots a parameter kind does not have; version 3 records the last complete
// draw at the last change of the filter settings (程序设置). Version 4, for
// games with 追加 only, keeps what 追加 won in the prize tables (奖级) and
// whether each log row was checked with 追加 (日志表). 双色球's store stays
// at version 3.
int CurrentSchemaVersion(const Game& game = SsqGame());

int SchemaVersion(const QSqlDatabase& db); // throws SqlFailure

// Brings a store of an older version up to the current one, every step in
// the caller's transaction; rows already there are kept as they are.
// Throws SqlFailure.
void UpgradeSchema(const QSqlDatabase& db, const Game& game = SsqGame());

// The draw sources a new or upgraded store of the game starts with, asked in this order.
QStringList ShippedSources(const Game& game = SsqGame());

} // namespace cq::store
