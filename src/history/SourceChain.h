#pragma once
#include "core/Game.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace cq::history {

// One entry of the ordered list of draw sources an update asks.
struct SourceEntry {
    int position = 0; // 1, 2, 3 … in the order asked
    QString address;
    QString lastOutcome; // what the last update that asked it found, one line
    QString lastTime;    // when (local time, yyyy-MM-dd HH:mm)
};

// Every function throws SqlFailure; changes are one transaction each.
QList<SourceEntry> LoadSources(const QSqlDatabase& db);
// The list replaced by the given addresses, in order (outcomes dropped).
void SetSources(const QSqlDatabase& db, const QStringList& addresses);
// Appends an address (already checked with SourceAddressProblem); an address
// already listed is left where it is. Returns its position.
int AddSource(const QSqlDatabase& db, const QString& address);
// False when there is no such position.
bool RemoveSource(const QSqlDatabase& db, int position);
bool MoveSource(const QSqlDatabase& db, int from, int to);
// The list as a new store has it.
void ResetSources(const QSqlDatabase& db, const Game& game = SsqGame());
void RecordOutcome(const QSqlDatabase& db, int position, const QString& outcome);

} // namespace cq::history
