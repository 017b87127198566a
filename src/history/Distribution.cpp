/*
 * Keeps the 号码分布 table in the second store in step with the history and builds the view queries
 * over it. DrawRowWriter prepares one insert and reuses one value list for every draw.
 * RebuildDistribution empties the table in one transaction, writes each complete draw through the
 * writer and then the two special rows. Only after the commit does it clear the stale mark in the
 * main store. RebuildDistributionAfterImport turns a failure into that mark carrying the cause,
 * which DistributionRebuildProblem reads back as a sentence. Captions and column names are derived
 * from positions, so the view queries, PositionOfCaption and the special-row edits agree.
 */
#include "Distribution.h"

#include "HistoryLog.h"

#include "store/NumberMarksTable.h"
#include "store/Schema.h"
#include "store/Sql.h"
#include "store/Store.h"

#include <QSqlError>
#include <QVariant>

namespace cq::history {

using store::Exec;

// One value slot per placeholder: 0 is 总期数, 1..positions the number cells, then ID and 已完成.
DrawRowWriter::DrawRowWriter(const QSqlDatabase& second, const Game& game)
    : game_(game), insert_(second), values_(game.shape.positions() + 3)
{
    QString placeholders = QStringLiteral("?");
    for (int i = 1; i < values_.size(); ++i)
        placeholders += QStringLiteral(",?");
    if (!insert_.prepare(QStringLiteral("INSERT INTO 号码分布 (总期数,%1,ID,已完成) VALUES (%2)")
                             .arg(store::DistributionNumberColumns(game).join(QLatin1Char(',')), placeholders)))
        throw store::FailureOf(insert_.lastError());
}

void DrawRowWriter::write(int period, const std::array<int, 7>& numbers)
{
    // Every slot is cleared first, so a number cell set by the previous draw does not carry over
    // into this one.
    for (QVariant& v : values_)
        v = QVariant();
    const GameShape& shape = game_.shape;
    // 总期数 is stored as text while ID gets the integer period; the view filters on the cast 总期数 and
    // orders by ID.
    values_[0] = QString::number(period);
    for (int c = 0; c < shape.columns(); ++c) {
        const int n = numbers[static_cast<std::size_t>(c)];
        const bool front = c < shape.frontCount;
        // Fronts go to slot n and backs to backPosition(n). A 0 (a null history cell) or an
        // out-of-range number leaves its cell null.
        if (n >= 1 && n <= (front ? shape.frontMax : shape.backMax))
            values_[front ? n : shape.backPosition(n)] = QString::number(n);
    }
    values_[shape.positions() + 1] = period;
    values_[shape.positions() + 2] = QStringLiteral("Y");
    Exec(insert_, values_);
}

bool RebuildDistribution(store::Store& store, const NumberMarks& marks, const std::function<bool()>& stopped)
{
    const Game& game = store.game();
    const int positions = game.shape.positions();
    QSqlQuery history = Exec(store.main(), QStringLiteral("SELECT 总期数,%1 FROM 历史记录 WHERE 已完成='Y' ORDER BY 总期数 ASC")
                                               .arg(store::NumberColumns(game).join(QLatin1Char(','))));
    const QSqlDatabase db = store.second();
    // The delete and every insert share this transaction, so a throw or a stop that returns before
    // commit leaves the previous table.
    store::Transaction tx(db);
    Exec(db, QStringLiteral("DELETE  FROM 号码分布 "));

    DrawRowWriter draws(db, game);
    while (history.next()) {
        if (stopped && stopped())
            return false;
        std::array<int, 7> numbers{};
        // Query column 0 is 总期数, so column c holds number c-1 of the array; a null number becomes
        // 0, which write leaves empty.
        for (int c = 1; c <= game.shape.columns(); ++c)
            numbers[static_cast<std::size_t>(c - 1)] = history.isNull(c) ? 0 : history.value(c).toInt();
        draws.write(history.value(0).toInt(), numbers);
    }

    QString columns = QStringLiteral("总期数");
    QString placeholders = QStringLiteral("?");
    for (const QString& name : store::DistributionNumberColumns(game)) {
        columns += QLatin1Char(',') + name;
        placeholders += QStringLiteral(",?");
    }
    QSqlQuery insert(db);
    // The special rows carry no 已完成, so this insert has one value fewer than the draw rows: key,
    // the positions and ID.
    insert.prepare(QStringLiteral("INSERT INTO 号码分布 (%1,ID) VALUES (%2,?)").arg(columns, placeholders));
    QVariantList values(positions + 2);
    // Both special rows reuse the one prepared insert and value list, and each call overwrites
    // every slot.
    const auto special = [&](const QString& key, int id, auto markOf) {
        values[0] = key;
        for (int p = 1; p <= positions; ++p)
            values[p] = store::MarkText(markOf(marks.number[static_cast<std::size_t>(p)]));
        values[positions + 1] = id;
        Exec(insert, values);
    };
    special(CurrentRowKey, CurrentRowId, [](const NumberMark& m) { return m.option; });
    special(ZoneRowKey, ZoneRowId, [](const NumberMark& m) { return m.zone; });
    tx.commit();
    // The stale mark lives in the main store, so it is cleared only once the second store's commit
    // has gone through.
    try {
        Exec(store.main(), QStringLiteral("DELETE FROM 程序设置 WHERE 名称=?"), {store::SettingDistributionStale});
    } catch (const store::SqlFailure&) {
        // The mark stays: the table is only rebuilt once more than needed.
    }
    return true;
}

namespace {
// A store failure's message already names its cause in the user's words.
QString failureCause(const QString& message)
{
    return message.simplified();
}

QString staleSentence(const QString& cause)
{
    return QStringLiteral("号码分布表没有按新的开奖历史重建（%1），下次启动或运行命令时会再重建。").arg(cause);
}
} // namespace

QString RebuildDistributionAfterImport(store::Store& store)
{
    try {
        // The result is ignored: without a stop function the rebuild either completes or throws.
        RebuildDistribution(store, store::LoadNumberMarks(store.main()));
        return {};
    } catch (const store::SqlFailure& failure) {
        const QString cause = failureCause(failure.message);
        try {
            // Replaces the plain 'Y' mark with the cause, so that DistributionRebuildProblem can
            // report it after a restart.
            Exec(store.main(), QStringLiteral("INSERT OR REPLACE INTO 程序设置 (名称, 值) VALUES (?, ?)"),
                 {store::SettingDistributionStale, cause});
        } catch (const store::SqlFailure&) {
            // The mark set with the draws stays; only the cause is not kept.
        }
        qCWarning(HistoryLog, "%s", qPrintable(staleSentence(cause)));
        return staleSentence(cause);
    }
}

QString DistributionRebuildFailure(const QString& storeMessage)
{
    return staleSentence(failureCause(storeMessage));
}

QString DistributionRebuildProblem(const QSqlDatabase& main)
{
    const QVariant value =
        store::Scalar(main, QStringLiteral("SELECT 值 FROM 程序设置 WHERE 名称=?"), {store::SettingDistributionStale});
    // No row means the table is current. 'Y' is the plain mark set while draws are written and has
    // no failure behind it, so only a stored cause yields a sentence.
    if (!value.isValid() || value.toString() == QLatin1String("Y"))
        return {};
    return staleSentence(value.toString());
}

QString DistributionCaption(int position, const Game& game)
{
    // Positions past frontMax are backs: with 33 fronts, position 34 reads "01B".
    const int fronts = game.shape.frontMax;
    return position <= fronts ? QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0'))
                              : QStringLiteral("%1B").arg(position - fronts, 2, 10, QLatin1Char('0'));
}

QString DistributionColumnList(const ColumnOrder& order, const Game& game)
{
    QString list = QStringLiteral("总期数 AS 总期数 , ");
    for (int i = 1; i <= game.shape.positions(); ++i) {
        const int p = order[i];
        // Captions that start with a digit must be quoted to be column names here.
        list += QStringLiteral("%1 AS \"%2\" , ").arg(store::DistributionColumnName(p, game), DistributionCaption(p, game));
    }
    // Removes the comma and space after the last column, leaving one space.
    list.chop(2);
    return list;
}

QString DistributionViewQuery(const ColumnOrder& order, const Game& game)
{
    // 总期数<>'0' skips a row keyed 0. In SQLite the special rows' text keys cast to integer 0, so
    // they pass the period test. Their IDs 629144 and 629145 sort them after draws with smaller
    // IDs.
    return QStringLiteral("SELECT %1 FROM 号码分布 WHERE 总期数<>'0' AND CAST(总期数 AS INTEGER)<? ORDER BY ID ASC")
        .arg(DistributionColumnList(order, game));
}

QString ZoneLetterQuery(const ColumnOrder& order, const Game& game)
{
    return QStringLiteral("SELECT %1 FROM 号码分布 WHERE 总期数='区间'").arg(DistributionColumnList(order, game));
}

std::vector<DistributionViewRow> LoadDistributionView(const QSqlDatabase& second, const ColumnOrder& order, int period,
                                                      const Game& game)
{
    QSqlQuery q(second);
    q.setForwardOnly(true);
    if (!q.prepare(DistributionViewQuery(order, game)))
        throw store::FailureOf(q.lastError());
    Exec(q, {period});
    std::vector<DistributionViewRow> rows;
    rows.reserve(4096);
    const int positions = game.shape.positions();
    while (q.next()) {
        DistributionViewRow row;
        row.key = q.value(0).toString();
        for (int i = 1; i <= positions; ++i) {
            // Query column 0 is the key, so view column i fills cell i-1; null cells stay empty
            // strings.
            if (!q.isNull(i))
                row.cells[static_cast<std::size_t>(i - 1)] = q.value(i).toString();
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

QStringList SpecialRowChoices(const QSqlDatabase& main, const QString& rowKey)
{
    QSqlQuery q = Exec(main, rowKey.trimmed() == ZoneRowKey ? QStringLiteral("select 区间名称 from 区间名称")
                                                            : QStringLiteral("select 号码选项 from 号码选项"));
    QStringList items;
    while (q.next())
        items << q.value(0).toString();
    return items;
}

int PositionOfCaption(const QString& caption, const Game& game)
{
    const GameShape& shape = game.shape;
    const QString c = caption.trimmed();
    bool ok = false;
    // Two characters make a front caption and three ending in B a back one; "7" or "007" give 0.
    if (c.size() == 2) {
        const int n = c.toInt(&ok);
        return ok && n >= 1 && n <= shape.frontMax ? n : 0;
    }
    if (c.size() == 3 && c.endsWith(QLatin1Char('B'))) {
        const int n = c.left(2).toInt(&ok);
        // "03B" maps to the same position that DrawRowWriter::write uses for back number 3.
        return ok && n >= 1 && n <= shape.backMax ? shape.backPosition(n) : 0;
    }
    return 0;
}

bool ApplySpecialRowEdit(const QString& rowKey, const QString& caption, const QString& text, NumberMarks& marks,
                         ZoneSettings& zones, const Game& game)
{
    const int p = PositionOfCaption(caption, game);
    // An unknown caption changes no mark and needs no refill.
    if (p == 0)
        return false;
    const char32_t mark = store::MarkCharacter(text.trimmed());
    if (rowKey.trimmed() == CurrentRowKey) {
        marks.number[p].option = mark;
        // Option marks do not touch zones, so the zone list stays as it is.
        return false;
    }
    marks.number[p].zone = mark;
    RecomputeZoneEnabled(marks, zones);
    return true;
}

void WriteSpecialCell(const QSqlDatabase& db, const QString& rowKey, int position, const QString& text,
                      const QString& schema, const Game& game)
{
    // A position outside the game writes nothing, instead of being turned into a column name.
    if (position < 1 || position > game.shape.positions())
        return;
    // The schema picks which database on the connection holds 号码分布, and the trimmed key matches
    // the stored 本期 or 区间 row.
    Exec(db,
         QStringLiteral("UPDATE %1.号码分布 SET %2=? WHERE 总期数=?")
             .arg(schema, store::DistributionColumnName(position, game)),
         {text, rowKey.trimmed()});
}

} // namespace cq::history
