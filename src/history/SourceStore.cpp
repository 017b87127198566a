/*
 * Turns one source's reading into stored history. StoreSourceDraws loads the complete draws and
 * asks PlanContinuation which draws to add and which already-stored draws the source names. Then,
 * in one transaction, it adds the new draws through DrawWriter and passes each named draw to
 * DrawInfoWriter. DrawInfoWriter fills only empty date, sales, pool and prize-level fields, and
 * appends a conflict line to the outcome's list whenever a published figure differs from a stored
 * one. Any SqlFailure thrown inside becomes a failed outcome carrying only its message.
 */
#include "SourceStore.h"

#include "DrawWriter.h"

#include "core/Prizes.h"
#include "core/SourceContinuation.h"
#include "store/Schema.h"
#include "store/Sql.h"
#include "store/Store.h"

#include <QVariant>

#include <algorithm>

namespace cq::history {

using store::Exec;

namespace {

std::vector<HistoryDraw> loadHistory(const QSqlDatabase& db, const Game& game)
{
    std::vector<HistoryDraw> history;
    QStringList numbers;
    for (const QString& column : store::NumberColumns(game))
        numbers << QStringLiteral("h.") + column;
    // Only complete draws (flag 'Y') are read, in period order, each joined to its info row for
    // the date; a draw with no info row gets a null date.
    QSqlQuery q = Exec(db, QStringLiteral("SELECT h.期数,h.总期数,%1,i.开奖日期 FROM 历史记录 h LEFT JOIN 开奖信息 i "
                                          "ON i.期数=h.期数 WHERE h.已完成='Y' ORDER BY h.总期数")
                               .arg(numbers.join(QLatin1Char(','))));
    while (q.next()) {
        HistoryDraw d;
        d.label = q.value(0).toInt();
        d.period = q.value(1).toInt();
        // Result columns are label 0, period 1, the numbers 2 to 8 and the date 9.
        for (int c = 0; c < 7; ++c)
            d.numbers[c] = static_cast<std::int16_t>(q.value(c + 2).toInt());
        d.date = ParseIsoDate(q.value(9).toString().toStdString());
        history.push_back(d);
    }
    return history;
}

QVariant orNull(const std::optional<std::int64_t>& v)
{
    // An absent figure becomes SQL NULL, which the writers below treat as not published.
    return v ? QVariant(qint64(*v)) : QVariant();
}

// 双色球's seventh level is a temporary one (福运奖); other games number all their levels.
QString levelName(int level, const Game& game)
{
    static const char* const names[] = {"一等奖", "二等奖", "三等奖", "四等奖", "五等奖",
                                        "六等奖", "七等奖", "八等奖", "九等奖"};
    if (game.id == GameId::Ssq && level == TemporaryPrizeLevel)
        return QStringLiteral("福运奖");
    // Levels 1 to 9 have fixed names; any other, such as 12, reads "12 级奖".
    return level >= 1 && level <= 9 ? QString::fromUtf8(names[level - 1]) : QStringLiteral("%1 级奖").arg(level);
}

QString valueText(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("未公布") : v.toString();
}

// Fills the fields of a draw's date, sales, pool and prize table that hold
// nothing yet; a published value that differs from a stored one (a prize
// level's winners or amount included) is a conflict line, and the stored one
// stays.
class DrawInfoWriter {
public:
    DrawInfoWriter(const QSqlDatabase& db, const Game& game, QStringList& conflicts)
        : db_(db), game_(game), conflicts_(conflicts)
    {
    }

    // True when anything of the draw was filled in.
    bool write(const SourceDraw& d)
    {
        // changed_ is reset for each draw, so each call reports only its own draw.
        changed_ = false;
        const QVariant date = d.date.empty() ? QVariant() : QVariant(QString::fromStdString(d.date));
        QSqlQuery stored = Exec(db_, QStringLiteral("SELECT 开奖日期, 销售额, 奖池 FROM 开奖信息 WHERE 期数=?"), {d.label});
        // With no info row, the draw's figures are inserted as given, nulls included, and this
        // counts as a change.
        if (!stored.next()) {
            Exec(db_, QStringLiteral("INSERT INTO 开奖信息 (期数, 开奖日期, 销售额, 奖池) VALUES (?,?,?,?)"),
                 {d.label, date, orNull(d.sales), orNull(d.pool)});
            changed_ = true;
        } else {
            const QVariant fields[3] = {date, orNull(d.sales), orNull(d.pool)};
            static const char* const columns[3] = {"开奖日期", "销售额", "奖池"};
            // Column names and fields share an index with the SELECT above: 0 date, 1 sales, 2
            // pool.
            for (int f = 0; f < 3; ++f)
                fill(d.label, QString::fromUtf8(columns[f]), stored.value(f), fields[f]);
        }
        for (const PrizeTier& p : d.prizes) {
            // The 追加 figures for a level are matched by level number; a level without them passes
            // null.
            const auto zhuijia = std::find_if(d.zhuijia.begin(), d.zhuijia.end(),
                                              [&](const PrizeTier& z) { return z.level == p.level; });
            writeTier(d.label, p, zhuijia == d.zhuijia.end() ? nullptr : &*zhuijia);
        }
        return changed_;
    }

private:
    void fill(std::int32_t label, const QString& column, const QVariant& stored, const QVariant& source)
    {
        // A value that is not published, or is equal, changes nothing; a differing stored value
        // yields a conflict line and stays; only an empty stored field is written.
        if (source.isNull() || stored == source)
            return;
        if (!stored.isNull()) {
            conflicts_ << QStringLiteral("期号 %1 %2：已存 %3，来源 %4（保留已存的）")
                              .arg(label)
                              .arg(column, valueText(stored), valueText(source));
            return;
        }
        // The column name comes from the fixed list in write, not from the source.
        Exec(db_, QStringLiteral("UPDATE 开奖信息 SET %1=? WHERE 期数=?").arg(column), {source, label});
        changed_ = true;
    }

    // The level's figures, and what 追加 won at it where the game has 追加
    // and the source gives it.
    void writeTier(std::int32_t label, const PrizeTier& p, const PrizeTier* zhuijia)
    {
        // For a game without 追加 columns, the source's 追加 figures are ignored.
        if (!store::HasZhuijia(game_))
            zhuijia = nullptr;
        QSqlQuery stored =
            Exec(db_, QStringLiteral("SELECT 中奖注数, 每注奖金 FROM 奖级 WHERE 期数=? AND 奖级=?"), {label, p.level});
        const QVariant amount = orNull(p.yuanPerTicket);
        // A level not yet stored is inserted whole, with the 追加 columns only when both the game
        // and the source have them.
        if (!stored.next()) {
            if (zhuijia)
                Exec(db_,
                     QStringLiteral("INSERT INTO 奖级 (期数, 奖级, 中奖注数, 每注奖金, %1, %2) VALUES (?,?,?,?,?,?)")
                         .arg(store::ZhuijiaWinnersColumn, store::ZhuijiaYuanColumn),
                     {label, p.level, qint64(p.winners), amount, qint64(zhuijia->winners), orNull(zhuijia->yuanPerTicket)});
            else
                Exec(db_, QStringLiteral("INSERT INTO 奖级 (期数, 奖级, 中奖注数, 每注奖金) VALUES (?,?,?,?)"),
                     {label, p.level, qint64(p.winners), amount});
            changed_ = true;
            return;
        }
        const qint64 storedWinners = stored.value(0).toLongLong();
        const QVariant storedAmount = stored.value(1);
        // Amounts conflict only when both are published. For example, stored 5 winners with no
        // amount against a source's 5 winners at 3000 yuan is no conflict, and the amount is
        // filled below. A source giving 6 winners is a conflict, and nothing is written.
        const bool amountsDiffer =
            !storedAmount.isNull() && !amount.isNull() && storedAmount.toLongLong() != amount.toLongLong();
        if (storedWinners != p.winners || amountsDiffer) {
            // The level as stored stays whole: no figure of a source that disagrees is mixed into it.
            conflicts_ << QStringLiteral("期号 %1 %2：已存 %3，来源 %4（保留已存的）")
                              .arg(label)
                              .arg(levelName(p.level, game_), tierText(storedWinners, storedAmount),
                                   tierText(p.winners, amount));
            // Returning here also leaves the level's 追加 figures untouched.
            return;
        }
        if (storedAmount.isNull() && !amount.isNull()) {
            // The amount was not yet published when the level was stored.
            Exec(db_, QStringLiteral("UPDATE 奖级 SET 每注奖金=? WHERE 期数=? AND 奖级=?"), {amount, label, p.level});
            changed_ = true;
        }
        if (zhuijia)
            fillZhuijia(label, *zhuijia);
    }

    // 追加 of a level whose own figures agree: filled where nothing is
    // stored, by the same rule as the level.
    void fillZhuijia(std::int32_t label, const PrizeTier& z)
    {
        QSqlQuery stored = Exec(db_, QStringLiteral("SELECT %1, %2 FROM 奖级 WHERE 期数=? AND 奖级=?")
                                         .arg(store::ZhuijiaWinnersColumn, store::ZhuijiaYuanColumn),
                                {label, z.level});
        // writeTier calls this only after finding the level's row; with no row there is nothing to
        // fill.
        if (!stored.next())
            return;
        const QVariant amount = orNull(z.yuanPerTicket);
        // A null 追加 winner count means 追加 was never stored for this level, so both of its figures
        // are written together.
        if (stored.isNull(0)) {
            Exec(db_, QStringLiteral("UPDATE 奖级 SET %1=?, %2=? WHERE 期数=? AND 奖级=?")
                          .arg(store::ZhuijiaWinnersColumn, store::ZhuijiaYuanColumn),
                 {qint64(z.winners), amount, label, z.level});
            changed_ = true;
            return;
        }
        const qint64 storedWinners = stored.value(0).toLongLong();
        const QVariant storedAmount = stored.value(1);
        // The level's rule again: winners must match, and amounts are compared only when both are
        // known.
        if (storedWinners != z.winners ||
            (!storedAmount.isNull() && !amount.isNull() && storedAmount.toLongLong() != amount.toLongLong())) {
            conflicts_ << QStringLiteral("期号 %1 %2追加：已存 %3，来源 %4（保留已存的）")
                              .arg(label)
                              .arg(levelName(z.level, game_), tierText(storedWinners, storedAmount),
                                   tierText(z.winners, amount));
            return;
        }
        if (storedAmount.isNull() && !amount.isNull()) {
            Exec(db_, QStringLiteral("UPDATE 奖级 SET %1=? WHERE 期数=? AND 奖级=?").arg(store::ZhuijiaYuanColumn),
                 {amount, label, z.level});
            changed_ = true;
        }
    }

    static QString tierText(qint64 winners, const QVariant& amount)
    {
        // For example, 5 and 3000 give "5 注、每注 3000 元".
        return amount.isNull() ? QStringLiteral("%1 注、每注奖金未公布").arg(winners)
                               : QStringLiteral("%1 注、每注 %2 元").arg(winners).arg(amount.toLongLong());
    }

    const QSqlDatabase& db_;
    const Game& game_;
    QStringList& conflicts_;
    bool changed_ = false;
};

QStringList lines(const std::vector<std::string>& texts)
{
    QStringList out;
    for (const std::string& t : texts)
        out << QString::fromStdString(t);
    return out;
}

} // namespace

SourceOutcome StoreSourceDraws(store::Store& store, const SourceReading& reading, const BeijingTime& now)
{
    SourceOutcome o;
    // The reader's rejected lines and notes are copied first, but a store failure below returns a
    // fresh outcome without them.
    o.rejected = lines(reading.rejected);
    o.rejectedCount = static_cast<int>(reading.rejectedCount);
    o.notes = lines(reading.notes);
    try {
        const QSqlDatabase db = store.main();
        store::Transaction tx(db);
        const Game& game = store.game();
        const std::vector<HistoryDraw> history = loadHistory(db, game);
        // The plan decides which draws are additions and at which periods, and which indices of
        // reading.draws name draws already stored.
        const Continuation plan = PlanContinuation(game, history, reading, now);
        o.conflicts = lines(plan.conflicts);
        o.gaps = lines(plan.gaps);
        o.stillMissing = static_cast<int>(plan.stillMissing);
        // Refused labels are told like the records the reader left out, the first few by name.
        for (const std::string& r : plan.refused) {
            // Every refused label is counted, but it is listed by name only while fewer than
            // MaxRejectedLines lines are listed.
            if (static_cast<std::size_t>(o.rejected.size()) < MaxRejectedLines)
                o.rejected << QString::fromStdString(r);
        }
        o.rejectedCount += static_cast<int>(plan.refused.size());
        DrawInfoWriter info(db, game, o.conflicts);
        if (!plan.usable) {
            // A source that cannot continue the history may still complete
            // the dates and prize tables of draws it agrees on.
            o.reason = QString::fromStdString(plan.reason);
            // completed counts only the draws where write filled at least one field.
            for (std::size_t i : plan.known)
                o.completed += info.write(reading.draws[i]) ? 1 : 0;
            tx.commit();
            return o;
        }
        // Draws typed by hand and left incomplete give way to the source's,
        // and only when the source is stored.
        Exec(db, QStringLiteral("DELETE FROM 历史记录 WHERE 已完成<>'Y'"));
        DrawWriter writer(db, game);
        for (const Continuation::Addition& a : plan.additions) {
            const SourceDraw& d = reading.draws[a.draw];
            writer.write(a.period, d.label, d.numbers);
            // The first addition sets both firstLabel and lastLabel; later ones move only
            // lastLabel, and added counts them all.
            if (o.added++ == 0)
                o.firstLabel = d.label;
            o.lastLabel = d.label;
        }
        // Known draws are counted in completed; the added draws' info is written afterwards
        // without counting, since added already counts them.
        for (std::size_t i : plan.known)
            o.completed += info.write(reading.draws[i]) ? 1 : 0;
        for (const Continuation::Addition& a : plan.additions)
            info.write(reading.draws[a.draw]);
        tx.commit();
        o.served = true;
    } catch (const store::SqlFailure& failure) {
        // In the fresh outcome, served is false and every count is zero; only the failure's
        // message is kept, as the reason.
        SourceOutcome failed;
        failed.reason = failure.message;
        return failed;
    }
    return o;
}

} // namespace cq::history
