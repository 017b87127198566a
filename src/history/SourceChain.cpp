/*
 * Keeps the ordered list of draw sources in one table, which LoadSources reads back in position
 * order. Every change loads the list inside a transaction, edits it in memory and hands it to
 * writeAll. writeAll deletes every row and inserts the list again numbered from 1, so positions
 * stay 1 … n without gaps after any removal or move.
 */
#include "SourceChain.h"

#include "store/SchemaUpgrade.h"
#include "store/Sql.h"

#include <QDateTime>
#include <QVariant>

namespace cq::history {

using store::Exec;

QList<SourceEntry> LoadSources(const QSqlDatabase& db)
{
    QList<SourceEntry> entries;
    QSqlQuery q = Exec(db, QStringLiteral("SELECT 序号, 地址, 上次结果, 上次时间 FROM 数据源 ORDER BY 序号"));
    while (q.next())
        entries.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return entries;
}

namespace {
// Rewrites the list with positions 1 … n, keeping each entry's last outcome.
void writeAll(const QSqlDatabase& db, const QList<SourceEntry>& entries)
{
    Exec(db, QStringLiteral("DELETE FROM 数据源"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO 数据源 (序号, 地址, 上次结果, 上次时间) VALUES (?,?,?,?)"));
    for (int i = 0; i < entries.size(); ++i) {
        const SourceEntry& e = entries[i];
        // Positions come from the list index, not from e.position, so a removal or move renumbers
        // the rest; an empty outcome or time is stored as NULL.
        Exec(insert, {i + 1, e.address, e.lastOutcome.isEmpty() ? QVariant() : QVariant(e.lastOutcome),
                      e.lastTime.isEmpty() ? QVariant() : QVariant(e.lastTime)});
    }
}
} // namespace

void SetSources(const QSqlDatabase& db, const QStringList& addresses)
{
    QList<SourceEntry> entries;
    for (const QString& a : addresses)
        entries.append({0, a, {}, {}});
    store::Transaction tx(db);
    writeAll(db, entries);
    tx.commit();
}

int AddSource(const QSqlDatabase& db, const QString& address)
{
    store::Transaction tx(db);
    QList<SourceEntry> entries = LoadSources(db);
    for (const SourceEntry& e : entries) {
        // An address already listed returns its position and writes nothing.
        if (e.address == address)
            return e.position;
    }
    entries.append({0, address, {}, {}});
    writeAll(db, entries);
    tx.commit();
    // The appended entry is last, so its position is the new count: with 3 listed it gets 4.
    return static_cast<int>(entries.size());
}

bool RemoveSource(const QSqlDatabase& db, int position)
{
    store::Transaction tx(db);
    QList<SourceEntry> entries = LoadSources(db);
    if (position < 1 || position > entries.size())
        return false;
    entries.removeAt(position - 1);
    writeAll(db, entries);
    tx.commit();
    return true;
}

bool MoveSource(const QSqlDatabase& db, int from, int to)
{
    store::Transaction tx(db);
    QList<SourceEntry> entries = LoadSources(db);
    if (from < 1 || from > entries.size() || to < 1 || to > entries.size())
        return false;
    // Positions are 1-based: moving 3 to 1 in [a, b, c] gives [c, a, b], and writeAll renumbers
    // them.
    entries.move(from - 1, to - 1);
    writeAll(db, entries);
    tx.commit();
    return true;
}

void ResetSources(const QSqlDatabase& db, const Game& game)
{
    SetSources(db, store::ShippedSources(game));
}

void RecordOutcome(const QSqlDatabase& db, int position, const QString& outcome)
{
    // A position not in the table updates no row.
    Exec(db, QStringLiteral("UPDATE 数据源 SET 上次结果=?, 上次时间=? WHERE 序号=?"),
         {outcome, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")), position});
}

} // namespace cq::history
