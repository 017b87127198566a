#include "LogGeneration.h"

#include "LogTable.h"
#include "TicketColumns.h"

#include "store/BulkValues.h"
#include "store/HistoryWindowLoader.h"
#include "store/Sql.h"
#include "store/Store.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <optional>

namespace cq::log {

using store::Exec;

namespace {

// Appends a run's tickets to the log: ID = base + serial, 序号 = the
// period's last 序号 + serial when its rows are kept (so that a period never
// holds two tickets of one number), else the serial. Each batch of tickets
// goes in with one statement: every ticket packed into one integer (each
// front in 6 bits, then each back in 5) and unpacked by the engine.
class LogAppender {
public:
    LogAppender(const QSqlDatabase& db, int period, ExistingRows existing, const Game& game)
        : period_(period), base_(LogIdBase(db)),
          serialBase_(existing == ExistingRows::Keep ? LastPeriodSerial(db, period) : 0), shape_(game.shape),
          insert_(db)
    {
        QStringList unpacked;
        for (int c = 1; c <= shape_.columns(); ++c)
            unpacked << QStringLiteral("(value >> %1) & %2").arg(shiftOf(c)).arg(maskOf(c));
        if (!insert_.prepare(QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数,%1) "
                                            "SELECT ? + key, ? + key, ?, %2 FROM json_each(?)")
                                 .arg(NumberColumnList(game), unpacked.join(QStringLiteral(", ")))))
            throw store::FailureOf(insert_.lastError());
        sink_ = [this](std::span<const GeneratedTicket> tickets) {
            if (tickets.empty())
                return;
            packed_.clear();
            for (const GeneratedTicket& t : tickets) {
                std::int64_t v = 0;
                for (int c = 1; c <= shape_.columns(); ++c)
                    v = (v << bitsOf(c)) | (t.numbers[static_cast<std::size_t>(c)] & maskOf(c));
                packed_.push_back(v);
            }
            // Serials within a batch are consecutive.
            const std::int32_t first = tickets.front().serial;
            Exec(insert_, {base_ + first, serialBase_ + first, period_, store::JsonIntegerArray(packed_)});
        };
    }
    const TicketSink& sink() const { return sink_; }

private:
    // A front takes 6 bits (up to 35), a back 5 (up to 16).
    int bitsOf(int c) const { return c < shape_.firstBack() ? 6 : 5; }
    int maskOf(int c) const { return (1 << bitsOf(c)) - 1; }
    // Where number c of a packed ticket starts: the backs fill the low bits.
    int shiftOf(int c) const
    {
        const int backsAfter = shape_.columns() - std::max(c, shape_.frontCount);
        const int frontsAfter = std::max(0, shape_.frontCount - c);
        return 5 * backsAfter + 6 * frontsAfter;
    }

    int period_;
    std::int32_t base_;
    std::int32_t serialBase_;
    GameShape shape_;
    QSqlQuery insert_;
    std::vector<std::int64_t> packed_;
    TicketSink sink_;
};

// When the ID base is read: a search reads it after deleting the period's
// old rows, a selected-numbers run before, so its new IDs stay above the
// deleted ones.
enum class IdBase { AfterDeleting, BeforeDeleting };

// The frame both modes share: one transaction, the existing rows, the
// appending, and the check that the period holds what was written.
template <typename Generate>
GenerationRun runGeneration(store::Store& store, int period, ExistingRows existing, IdBase idBase,
                            const GenerationAbandon& abandon, Generate generate)
{
    GenerationRun run;
    try {
        const QSqlDatabase db = store.main();
        store::Transaction tx(db);
        std::optional<LogAppender> appender;
        if (idBase == IdBase::BeforeDeleting)
            appender.emplace(db, period, existing, store.game());
        if (existing == ExistingRows::Delete)
            Exec(db, QStringLiteral("DELETE FROM 日志表 WHERE 总期数=?"), {period});
        if (!appender)
            appender.emplace(db, period, existing, store.game());
        const int kept = PeriodLogRowCount(db, period);
        generate(appender->sink(), run);
        if (abandon && abandon()) {
            // Rolled back as the transaction goes.
            run = {};
            run.abandoned = true;
            return run;
        }
        tx.commit();
        run.periodRows = PeriodLogRowCount(db, period);
        if (run.periodRows != kept + run.written) {
            run.error = QStringLiteral("日志表中第%1期的记录数与写入的不符").arg(period);
            return run;
        }
        run.ok = true;
    } catch (const store::SqlFailure& failure) {
        run = {};
        run.error = failure.message;
    }
    return run;
}

} // namespace

GenerationRun RunSearch(store::Store& store, int period, const FilterSettings& settings, HistoryWindow& window,
                        ExistingRows existing, const GenerationPoll& poll, const GenerationAbandon& abandon)
{
    return runGeneration(store, period, existing, IdBase::AfterDeleting, abandon,
                         [&](const TicketSink& sink, GenerationRun& run) {
                             store::LoadHistoryWindow(store.main(), window, period, store.game());
                             const SearchResult result =
                                 SearchTickets(settings, window, sink, poll, store.game().shape);
                             run.written = result.written;
                             run.shownCount = result.shownCount;
                             run.outcome = result.outcome;
                         });
}

GenerationRun RunCombine(store::Store& store, int period, const NumberSelection& selection, ExistingRows existing,
                         const GenerationPoll& poll, const GenerationAbandon& abandon)
{
    return runGeneration(store, period, existing, IdBase::BeforeDeleting, abandon,
                         [&](const TicketSink& sink, GenerationRun& run) {
                             const CombineResult result =
                                 CombineSelected(selection, sink, poll, store.game().shape);
                             run.written = result.written;
                             run.shownCount = result.written;
                             run.outcome = result.stopped ? SearchOutcome::Stopped : SearchOutcome::Completed;
                         });
}

} // namespace cq::log
