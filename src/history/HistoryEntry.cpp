#include "HistoryEntry.h"

#include "Distribution.h"
#include "HistoryLog.h"

#include "core/CaiPiao.h"
#include "store/HistoryWindowLoader.h"
#include "store/Schema.h"
#include "store/Sql.h"
#include "store/Store.h"

#include <QVariant>

#include <algorithm>
#include <cstdint>

namespace cq::history {

using store::Exec;

double LeadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('+') || t[end] == QLatin1Char('-')))
        ++end;
    bool digits = false;
    while (end < t.size() && t[end].isDigit() && t[end].unicode() < 128) {
        ++end;
        digits = true;
    }
    if (end < t.size() && t[end] == QLatin1Char('.')) {
        ++end;
        while (end < t.size() && t[end].isDigit() && t[end].unicode() < 128) {
            ++end;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    return ok ? value : 0;
}

std::int32_t WholeNumber(const QString& text)
{
    const double x = LeadingNumber(text);
    // Anything beyond the 32-bit range cannot be a cell value; clamp rather than wrap.
    if (x >= 2147483647.0)
        return 2147483647;
    if (x <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<std::int32_t>(RoundHalfEven(x));
}

QString NumberRangeMessage(const Game& game, bool front)
{
    if (game.id == GameId::Ssq)
        return front ? RedRangeMessage : BlueRangeMessage;
    const std::string_view name = front ? game.frontName : game.backName;
    return QStringLiteral("%1号码为：01-%2 !!")
        .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))
        .arg(front ? game.shape.frontMax : game.shape.backMax, 2, 10, QLatin1Char('0'));
}

QString NumberRepeatedMessage(const Game& game, bool front)
{
    if (game.id == GameId::Ssq)
        return RedRepeatedMessage;
    const std::string_view name = front ? game.frontName : game.backName;
    return QStringLiteral("同一期的%1号码不能重复 !!").arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

CellVerdict ValidateHistoryCell(const QSqlDatabase& db, int column, const QString& text, const HistoryRow* row,
                                const Game& game)
{
    CellVerdict v;
    const double number = LeadingNumber(text);
    v.value = WholeNumber(text);
    const int firstBack = ColRedA + game.shape.frontCount;
    const bool isNumber = column >= ColRedA && column <= ColBlue;
    const bool front = column < firstBack;
    const int max = front ? game.shape.frontMax : game.shape.backMax;
    // 双色球's one blue has no other of its kind to repeat.
    const int kindFirst = front ? ColRedA : firstBack;
    const int kindLast = front ? firstBack - 1 : ColBlue;
    if (isNumber && (number > max || number < 0)) {
        v = {false, 0, QString::number(max), NumberErrorTitle, NumberRangeMessage(game, front)};
    } else if (isNumber && v.value >= 1 && row && kindLast > kindFirst) {
        // A draw never holds a ball twice; such a row has no meaningful parameters.
        for (int c = kindFirst; c <= kindLast; ++c) {
            if (c != column && row->read(c) == v.value)
                return {false, 0, {}, NumberErrorTitle, NumberRepeatedMessage(game, front)};
        }
    } else if (column == ColLabel) {
        if (v.value < MinLabel || v.value > MaxLabel)
            v = {false, 0, {}, PeriodErrorTitle, LabelRangeMessage};
    } else if (column == ColPeriod) {
        // A draw is numbered from 1; nothing else can be a key of the history.
        if (v.value < 1 || v.value > MaxPeriod)
            return {false, 0, {}, PeriodErrorTitle, PeriodRangeMessage};
        const QVariant found =
            store::Scalar(db, QStringLiteral("SELECT 总期数 FROM 历史记录 WHERE 总期数=?"), {v.value});
        if (found.isValid())
            v = {false, 0, {}, PeriodErrorTitle, PeriodExistsMessage};
    }
    return v;
}

namespace {

// The last stored row at or above the draw before the current one: a new
// row continues its numbering.
void numberNewRow(const QSqlDatabase& db, HistoryRow& row, int column, int currentDraw)
{
    QSqlQuery last = Exec(db, QStringLiteral(
        "SELECT 总期数,期数 FROM 历史记录 WHERE 总期数>=? ORDER BY 总期数 DESC LIMIT 1"), {currentDraw - 1});
    std::int64_t lastPeriod = 0, lastLabel = 0;
    if (last.next()) {
        lastPeriod = last.value(0).toLongLong();
        lastLabel = last.value(1).toLongLong();
    }
    // A store written before values were checked may hold the largest 32-bit
    // number: the next one stays there (and the store refuses a repeated
    // 总期数) rather than wrapping round to a negative one.
    const auto next = [](std::int64_t x) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(x + 1, 0, INT32_MAX));
    };
    if (column != ColPeriod)
        row.cell[ColPeriod] = next(lastPeriod);
    if (column != ColLabel)
        row.cell[ColLabel] = next(lastLabel);
}

bool isComplete(const HistoryRow& row)
{
    for (int c = ColRedA; c <= ColBlue; ++c) {
        if (row.read(c) <= 0)
            return false;
    }
    return true;
}

void measure(const QSqlDatabase& db, HistoryRow& row, const Game& game)
{
    // A fresh window: a draw's parameters depend on its own predecessors only,
    // never on what an earlier measurement left in rows this one does not fill.
    HistoryWindow window{};
    store::LoadHistoryWindow(db, window, row.read(ColPeriod), game);
    std::int16_t fronts[HistoryWindow::Cols] = {};
    for (int c = 0; c < game.shape.frontCount; ++c)
        fronts[c] = static_cast<std::int16_t>(row.read(ColRedA + c));
    window.setCandidate(fronts, game.shape);
    const DrawParameters p = ComputeParameters(window, game.shape);
    row.cell[ColMaHe] = p.maHe;
    row.cell[ColMaHe + 1] = p.maJu;
    row.cell[ColMaHe + 2] = p.jiShu;
    row.cell[ColMaHe + 3] = p.zhiLuo;
    row.cell[ColMaHe + 4] = p.xieXian;
    row.cell[ColMaHe + 5] = p.temperatureI;
    row.cell[ColMaHe + 6] = p.temperatureII;
}

QVariantList rowValues(const HistoryRow& row)
{
    QVariantList values;
    for (int c = 0; c < ColDone; ++c)
        values << (row.cell[c] ? QVariant(*row.cell[c]) : QVariant());
    values << row.done;
    return values;
}

void storeRow(const QSqlDatabase& db, const HistoryRow& row, const Game& game)
{
    const QStringList columns = store::HistoryColumns(game);
    store::Transaction tx(db);
    bool updated = false;
    if (row.storedPeriod) {
        QString assignments;
        for (const QString& name : columns)
            assignments += (assignments.isEmpty() ? QString() : QStringLiteral(",")) + name + QStringLiteral("=?");
        QVariantList values = rowValues(row);
        values << *row.storedPeriod;
        QSqlQuery q = Exec(db, QStringLiteral("UPDATE 历史记录 SET %1 WHERE 总期数=?").arg(assignments), values);
        updated = q.numRowsAffected() > 0;
    }
    // A row the store lost meanwhile (an online update removes unfinished
    // rows) is written anew.
    if (!updated) {
        QString placeholders = QStringLiteral("?");
        for (int i = 1; i < columns.size(); ++i)
            placeholders += QStringLiteral(",?");
        Exec(db, QStringLiteral("INSERT INTO 历史记录 (%1) VALUES (%2)").arg(columns.join(QLatin1Char(',')), placeholders),
             rowValues(row));
    }
    tx.commit();
}

// The draw's row of 号码分布: one per complete draw, the drawn numbers in
// their columns. An unfinished draw has none, and a draw that moved to
// another 总期数 leaves none behind under the old one.
void rewriteDistributionRow(const QSqlDatabase& second, const HistoryRow& row, std::optional<std::int32_t> previous,
                            const Game& game)
{
    const std::int32_t period = row.read(ColPeriod);
    store::Transaction tx(second);
    const QString remove = QStringLiteral("DELETE FROM 号码分布 WHERE CAST(总期数 AS INTEGER)=? AND 总期数<>'本期' "
                                          "AND 总期数<>'区间'");
    if (previous && *previous != period)
        Exec(second, remove, {*previous});
    Exec(second, remove, {period});
    if (row.done == QLatin1String("Y")) {
        std::array<int, 7> numbers{};
        for (int c = ColRedA; c <= ColBlue; ++c)
            numbers[static_cast<std::size_t>(c - ColRedA)] = row.read(c);
        DrawRowWriter(second, game).write(period, numbers);
    }
    tx.commit();
}

} // namespace

std::vector<HistoryRow> LoadHistoryRows(const QSqlDatabase& db, const Game& game)
{
    std::vector<HistoryRow> rows;
    QSqlQuery q = Exec(db, QStringLiteral("SELECT %1 FROM 历史记录  ORDER BY 总期数 ASC")
                               .arg(store::HistoryColumns(game).join(QLatin1Char(','))));
    q.setForwardOnly(true);
    while (q.next()) {
        HistoryRow row;
        for (int c = 0; c < ColDone; ++c) {
            if (!q.isNull(c))
                row.cell[c] = q.value(c).toInt();
        }
        row.done = q.value(ColDone).toString();
        row.storedPeriod = row.read(ColPeriod);
        rows.push_back(std::move(row));
    }
    return rows;
}

EditOutcome CommitHistoryEdit(store::Store& store, HistoryRow& row, int column, std::int32_t value, int currentDraw)
{
    EditOutcome outcome;
    const QSqlDatabase db = store.main();
    HistoryRow edited = row;
    try {
        edited.cell[column] = value;
        // Only a row the store does not hold yet is numbered; a stored row
        // whose 总期数 is corrected keeps its label.
        if (!edited.storedPeriod && (column == ColPeriod || edited.read(ColPeriod) == 0))
            numberNewRow(db, edited, column, currentDraw);
        if (isComplete(edited)) {
            measure(db, edited, store.game());
            edited.done = QStringLiteral("Y");
        } else {
            edited.done = QStringLiteral("N");
        }
        storeRow(db, edited, store.game());
    } catch (const store::SqlFailure& failure) {
        // The row keeps what was typed so that the user can correct it.
        row.cell[column] = value;
        if (edited.read(ColPeriod) != 0)
            row.cell[ColPeriod] = edited.cell[ColPeriod];
        if (edited.cell[ColLabel])
            row.cell[ColLabel] = edited.cell[ColLabel];
        outcome.storeError = failure.message;
        return outcome;
    }
    const std::optional<std::int32_t> previous = row.storedPeriod;
    row = edited;
    row.storedPeriod = row.read(ColPeriod);
    outcome.stored = true;
    try {
        rewriteDistributionRow(store.second(), row, previous, store.game());
    } catch (const store::SqlFailure& failure) {
        // The history row stands; the distribution table is rebuilt at the next start.
        outcome.distributionError = failure.message;
        qCWarning(HistoryLog, "draw %d: its distribution row was not written: %s", row.read(ColPeriod),
                  qPrintable(failure.message));
    }
    try {
        outcome.currentDraw = CurrentDrawAfterWrite(db);
    } catch (const store::SqlFailure& failure) {
        // The caller keeps its current draw.
        qCWarning(HistoryLog, "the current draw could not be read after a write: %s", qPrintable(failure.message));
    }
    return outcome;
}

std::optional<int> CurrentDrawAfterWrite(const QSqlDatabase& db)
{
    const QVariant last = store::Scalar(
        db, QStringLiteral("SELECT 总期数 FROM 历史记录 WHERE 已完成='Y' ORDER BY 总期数 DESC LIMIT 1"));
    if (!last.isValid())
        return std::nullopt;
    return last.toInt() + 1;
}

} // namespace cq::history
