/*
 * Marks, renumbers and reports on the log rows of one period after a shrink. ShrinkLog reads the
 * period's rows in ID order and loads the history window. When the history filter is on, it also
 * loads every earlier draw. It hands all of this to ShrinkTickets and writes the resulting marks
 * through writeMarks, in one transaction that commits only when nothing asked to abandon.
 * DeleteRemovedAndRenumber then acts on those marks, and GuaranteeText and the two message
 * functions turn a run's outcome into text for the user.
 */
#include "LogShrink.h"
#include "TicketColumns.h"

#include "core/ShrinkTickets.h"
#include "store/BulkValues.h"
#include "store/HistoryWindowLoader.h"
#include "store/Sql.h"
#include "store/Store.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace cq::log {

using store::Exec;

namespace {

// Writes the marks: the larger group with one statement over the period, the
// smaller one by its IDs.
void writeMarks(const QSqlDatabase& db, int period, const std::vector<std::int32_t>& ids,
                const std::vector<std::int8_t>& marks, std::int32_t removed)
{
    // Whichever mark more rows get becomes the majority, and a tie counts as kept. For example,
    // with 10 rows and 6 removed, 12 > 10, so all 10 are first set to removed and the 4 kept IDs
    // are updated after. With 5 removed, 10 > 10 fails, so the 5 removed rows go by ID.
    const std::int8_t majority = removed * 2 > static_cast<std::int32_t>(ids.size()) ? MarkRemoved : MarkKept;
    // One statement sets every row of the period, so the by-ID update below only has to touch the
    // smaller group.
    Exec(db, QStringLiteral("UPDATE 日志表 SET 缩水标记=? WHERE 总期数=?"), {majority, period});
    std::vector<std::int32_t> minority;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // writeMarks relies on marks[i] belonging to ids[i], both in the order the rows were read.
        if (marks[i] != majority)
            minority.push_back(ids[i]);
    }
    // With marks of 1 and −1, negating the majority gives the other mark. The IDs go in as one
    // JSON array, so one statement covers any number of them.
    if (!minority.empty())
        Exec(db, QStringLiteral("UPDATE 日志表 SET 缩水标记=? WHERE ID IN (SELECT value FROM json_each(?))"),
             {-majority, store::JsonIntegerArray(minority)});
}
} // namespace

// Only the progress callback is set in the choice; everything else keeps ReductionChoice's
// defaults, and the overload below does the work.
ShrinkRun ShrinkLog(store::Store& store, int period, int level, const CompressFilters& filters,
                    const FilterSettings& settings, const ShrinkProgress& progress)
{
    ReductionChoice choice;
    choice.least.progress = progress;
    return ShrinkLog(store, period, level, filters, settings, choice);
}

ShrinkRun ShrinkLog(store::Store& store, int period, int level, const CompressFilters& filters,
                    const FilterSettings& settings, const ReductionChoice& choice)
{
    ShrinkRun run;
    // A period below 1 reads and writes nothing and counts as a successful run with no rows.
    if (period < 1) {
        run.ok = true;
        return run;
    }
    try {
        const QSqlDatabase db = store.main();
        const Game& game = store.game();
        store::Transaction tx(db);
        // The rows in the order they were written.
        std::vector<std::int32_t> ids;
        std::vector<Combination> rows;
        {
            QSqlQuery q = Exec(
                db, QStringLiteral("SELECT ID,%1 FROM 日志表 WHERE 总期数=? ORDER BY ID").arg(NumberColumnList(game)),
                {period});
            while (q.next()) {
                // abandon is asked before rows 0, 4096, 8192 and so on, not on every row.
                // Returning here leaves the transaction uncommitted, so no mark changes.
                if (choice.abandon && ids.size() % 4096 == 0 && choice.abandon()) {
                    run.abandoned = true;
                    return run;
                }
                ids.push_back(q.value(0).toInt());
                rows.push_back(ReadTicket(q, 1, game));
            }
        }
        run.rows = static_cast<std::int32_t>(rows.size());
        // A period without rows writes no marks and is still a success; fraction stays 0.
        if (rows.empty()) {
            run.ok = true;
            return run;
        }
        HistoryWindow window;
        store::LoadHistoryWindow(db, window, period, game);
        std::vector<Combination> earlier;
        // Earlier draws are read only for the history filter; with it off, the filters get an
        // empty list.
        if (filters[FilterHistory]) {
            QSqlQuery q =
                Exec(db, QStringLiteral("SELECT %1 FROM 历史记录 WHERE 总期数<?").arg(NumberColumnList(game)), {period});
            while (q.next())
                earlier.push_back(ReadTicket(q, 0, game));
        }
        const TicketFilters ticketFilters(settings, window, earlier, game.shape);
        const ShrinkOutcome outcome = ShrinkTickets(rows, ticketFilters, filters, level, choice);
        // abandon is asked once more after the shrink, so a request made while ShrinkTickets ran
        // still discards the result.
        if (outcome.abandoned || (choice.abandon && choice.abandon())) {
            // Rolled back as the transaction goes: the marks stay those of the last whole run.
            run = {};
            run.abandoned = true;
            return run;
        }
        // Marks are written only once the whole shrink has finished, and then committed together.
        writeMarks(db, period, ids, outcome.marks, outcome.removed);
        tx.commit();
        run.removed = outcome.removed;
        run.fraction = outcome.fraction;
        run.candidates = outcome.candidates;
        run.guarantee = outcome.guarantee;
        // The rows are moved out last, after writeMarks, which needs only the IDs.
        run.tickets = std::move(rows);
        run.ok = true;
    } catch (const store::SqlFailure& failure) {
        // Any SQL failure drops partial results and keeps only the message; ok stays false.
        run = {};
        run.error = failure.message;
    }
    return run;
}

QString GuaranteeText(const ShrinkRun& run, int level)
{
    static const char16_t* const Types[] = {u"保四型", u"保五型", u"保六型"};
    // The level is clamped to 4..6 before indexing, so a level of 5 picks the second name, 保五型.
    const QString type = QString::fromUtf16(Types[std::clamp(level, 4, 6) - 4]);
    const std::int32_t kept = run.rows - run.removed;
    // The check reached at least the asked level, so the guarantee holds. Otherwise the failing
    // row is shown counting from 1, since guarantee.row counts from 0.
    if (run.guarantee.level >= level)
        return QStringLiteral("%1：已核验，原有 %2 注中任一注开出，保留的 %3 注中至少有一注中 %4 个号码")
            .arg(type).arg(run.candidates).arg(kept).arg(level);
    return QStringLiteral("%1：核验未通过，第 %2 注开出时，保留的 %3 注中最多只中 %4 个号码")
        .arg(type).arg(run.guarantee.row + 1).arg(kept).arg(run.guarantee.level);
}

std::int32_t DeleteRemovedAndRenumber(store::Store& store, int period)
{
    const QSqlDatabase db = store.main();
    store::Transaction tx(db);
    // Removed rows are deleted first, so the renumbering below only sees survivors.
    Exec(db, QStringLiteral("DELETE FROM 日志表 WHERE 缩水标记=-1 AND 总期数=?"), {period});
    // ROW_NUMBER over ID gives the kept rows 1..n in the order they were written. Rows of the
    // period with neither mark keep their 序号.
    Exec(db, QStringLiteral("UPDATE 日志表 SET 序号=r.n FROM (SELECT ID, ROW_NUMBER() OVER (ORDER BY ID) AS n "
                            "FROM 日志表 WHERE 缩水标记=1 AND 总期数=?) AS r WHERE 日志表.ID=r.ID"),
         {period});
    // n counts only rows marked 1, the same rows just renumbered.
    const std::int32_t n = store::Scalar(db, QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE 缩水标记=1 AND 总期数=?"),
                                         {period}).toInt();
    tx.commit();
    return n;
}

QString NothingRemovedMessage(int period, int level)
{
    // A level above 0 names the reduction type in the message; level 0 means filters only.
    if (level > 0)
        return QStringLiteral("操作已经完成!%1期(保 %2 型)已没有可以可压缩的号码了！").arg(period).arg(level);
    return QStringLiteral("操作已经完成!%1期按你所选的条件已没有可以过滤的号码了！").arg(period);
}

QString AllRemovedMessage()
{
    return QStringLiteral("号码过滤后已没有符合条件的记录！请重新设定过滤项或重设各参数的值！！");
}

} // namespace cq::log
