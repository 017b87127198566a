#pragma once
#include "GridStyle.h"

#include "core/Prizes.h"
#include "log/LogTable.h"
#include "log/LogViewIndex.h"
#include "log/PrizeTables.h"
#include "log/TypedTickets.h"

#include <QAbstractTableModel>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace cq::ui { class Session; }

namespace cq::ui::grid {

// The log view: the tickets of one period (or of all), best scores first,
// then an empty row into which the user may type a ticket of his own. The
// generated tickets are shown as they are; only typed tickets take values.
// A log may hold millions of rows: the view knows them all by their IDs
// (read on a worker by Load) and reads their values a page at a time as it
// is scrolled down (fetchMore). Tickets typed in stay below the rows read.
class LogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The game's numbers are columns ColRedA..ColBlue: 双色球's six reds and
    // its blue, 大乐透's five fronts and two backs (the hits after them count
    // the fronts and the backs matched). On a game with 追加, ColZhuijia after
    // 奖金 says whether the row was checked as bought with it.
    enum Column { ColSerial = 0, ColPeriod = 1, ColRedA = 2, ColBlue = 8, ColRedHits = 9, ColBlueHit = 10,
                  ColId = 11, ColMark = 12, ColLevel = 13, ColYuan = 14, ColumnCount = 15, ColZhuijia = 15 };
    // The columns the game's log shows: ColumnCount, and 追加 where the game sells it.
    static int ColumnsOf(const Game& game) { return game.zhuijiaYuan > 0 ? ColumnCount + 1 : ColumnCount; }
    // The rows read at a time.
    static constexpr int PageRows = 256;

    // What a view needs before it is shown: the index of its rows, its first
    // page, and what the checked tickets of its period won.
    struct Loaded {
        log::LogViewIndex index;
        std::vector<log::LogRow> firstPage;
        std::vector<log::RowPrize> firstPrizes;
        std::optional<PrizeSummary> summary;
        const PrizeRule* summaryRule = nullptr; // the version the summary's draw is paid by
    };
    // On any thread, through that thread's connection; nullopt when
    // `stopped` said stop. Throws store::SqlFailure.
    static std::optional<Loaded> Load(const QSqlDatabase& db, int period, int mark,
                                      const std::function<bool()>& stopped = {}, const Game& game = SsqGame());

    // entryPeriod gives the period typed tickets belong to (the period box).
    LogModel(Session& session, std::function<int()> entryPeriod, QObject* parent = nullptr);
    ~LogModel() override;

    // Shows a loaded view in place of the one shown.
    void show(Loaded loaded);
    // Every row of the view, read or not yet.
    int shownRowCount() const { return static_cast<int>(ids_.size()); }
    // The rows of the view read so far.
    int fetchedRowCount() const { return fetched_; }
    // As many 8s as the largest 序号 (or 总期数) shown has digits, at least
    // four: the widest text the column must show whole.
    QString widestNumberText(int column) const;
    // Some row shown has been checked against its draw (its prize is known).
    bool anyChecked() const { return anyChecked_; }
    // What the checked rows of the period shown cost and won; empty when the
    // view shows every period or no row of it has been checked.
    std::optional<PrizeSummary> prizeSummary() const { return summary_; }
    // The version of the rule that names the summary's levels.
    const PrizeRule* prizeSummaryRule() const { return summaryRule_; }

    // The columns of the game's log, under the store's names.
    static const std::vector<ColumnStyle>& Columns(const Game& game);
    const std::vector<ColumnStyle>& columns() const { return Columns(game()); }
    const Game& game() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

Q_SIGNALS:
    void ticketRefused(const QString& error);

private:
    struct Row {
        log::LogRow shown;
        log::RowPrize prize;
        std::optional<log::TypedTicket> typed; // a ticket typed in this view
    };
    bool isNewRow(int row) const { return row == static_cast<int>(rows_.size()); }

    Session& session_;
    std::function<int()> entryPeriod_;
    log::TypedTicketSerial serial_; // lives as long as the program's grid
    std::vector<std::int32_t> ids_; // every row of the view, in its order
    int fetched_ = 0;               // the first rows of ids_ read into rows_
    std::vector<Row> rows_;         // the rows read, then the tickets typed in
    std::int32_t largestSerial_ = 0;
    std::int32_t largestPeriod_ = 0;
    bool anyChecked_ = false;
    bool fetchFailed_ = false;
    std::unique_ptr<log::PrizeTablesByPeriod> prizes_; // the window's connection
    std::optional<PrizeSummary> summary_;
    const PrizeRule* summaryRule_ = nullptr;
};

} // namespace cq::ui::grid
