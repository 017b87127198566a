#pragma once
// A ticket's numbers as the log and the history store them: one column per
// number, named by the game (红球A … 蓝球, 前区A … 后区B). Statements name the
// columns only from this fixed list; values are always bound.
#include "core/FilterSettings.h"
#include "core/Game.h"

#include <QSqlQuery>
#include <QString>

namespace cq::log {

// "红球A,红球B,…,蓝球": the game's number columns for a statement.
QString NumberColumnList(const Game& game);
// "红球A=?,…,蓝球=?": the same for an UPDATE's SET.
QString NumberAssignments(const Game& game);
// A ticket from the game's columns() columns of the row, from firstColumn on;
// NULL reads as 0.
Combination ReadTicket(const QSqlQuery& q, int firstColumn, const Game& game);

} // namespace cq::log
