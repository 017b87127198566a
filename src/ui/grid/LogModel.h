#pragma once
#include "GridStyle.h"

#include "core/Prizes.h"
#include "log/LogTable.h"
#include "log/PrizeTables.h"
#include "log/TypedTickets.h"

#include <QAbstractTableModel>

#include <functional>
#include <vector>

namespace cq::ui { class Session; }

namespace cq::ui::grid {

// The log view: the tickets of one period (or of all), best scores first,
// then an empty row into which the user may type a ticket of his own. The
// generated tickets are shown as they are; only typed tickets take values.
class LogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColSerial = 0, ColPeriod = 1, ColRedA = 2, ColBlue = 8, ColRedHits = 9, ColBlueHit = 10,
                  ColId = 11, ColMark = 12, ColLevel = 13, ColYuan = 14, ColumnCount = 15 };

    // entryPeriod gives the period typed tickets belong to (the period box).
    LogModel(Session& session, std::function<int()> entryPeriod, QObject* parent = nullptr);

    // Reads the view's rows. Throws store::SqlFailure.
    void reload(int period, int mark);
    int shownRowCount() const { return static_cast<int>(rows_.size()); }
    // As many 8s as the largest 序号 (or 总期数) shown has digits, at least
    // four: the widest text the column must show whole.
    QString widestNumberText(int column) const;
    // Some row shown has been checked against its draw (its prize is known).
    bool anyChecked() const;
    // What the checked rows of the period shown cost and won; empty when the
    // view shows every period or no row of it has been checked.
    std::optional<PrizeSummary> prizeSummary() const { return summary_; }

    static const std::vector<ColumnStyle>& Columns();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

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
    std::vector<Row> rows_;
    std::optional<PrizeSummary> summary_;
};

} // namespace cq::ui::grid
