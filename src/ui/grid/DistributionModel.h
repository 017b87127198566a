#pragma once
#include "GridStyle.h"

#include "core/ZoneOrder.h"

#include <QAbstractTableModel>
#include <QSqlDatabase>

#include <array>
#include <cstdint>
#include <vector>

namespace cq::ui { class Session; }

namespace cq::ui::grid {

// The distribution view: the draws before the current one, one column per
// number of the game in zone order (双色球 33 reds and 16 blues, 大乐透 35
// fronts and 12 backs), then the rows 本期 (option marks) and 区间 (zone
// letters). Only the number cells of those two rows can be changed; a change
// goes to the number marks and to the table row.
class DistributionModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DistributionModel(Session& session, QObject* parent = nullptr);

    // Reads the view for the session's current period in the zone order of
    // its marks, and colours the columns by the zone letters of the 区间
    // row. Throws store::SqlFailure.
    void reload();

    bool isSpecialRow(int row) const;
    QString rowKey(int row) const;
    // The number position column 1.. shows (双色球 1..49, 大乐透 1..47).
    int positionOfColumn(int column) const { return order_[static_cast<std::size_t>(column)]; }
    // The number columns are 1..numberColumns().
    int numberColumns() const { return static_cast<int>(columns_.size()) - 1; }
    const Game& game() const;
    const std::vector<ColumnStyle>& columns() const { return columns_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

Q_SIGNALS:
    // A special row was changed; zonesChanged when the zone list must be refilled.
    void marksEdited(bool zonesChanged);

private:
    struct Row {
        QString key;
        // A draw row: the number each column holds (0 for an empty cell).
        std::array<std::uint8_t, NumberCount> number{};
        // Any other row (本期, 区间, or text that is no number): its cells as text.
        int textRow = -1;
    };

    Session& session_;
    ColumnOrder order_{};
    std::vector<ColumnStyle> columns_;
    std::vector<Row> rows_;
    std::vector<std::array<QString, NumberCount>> texts_;
};

} // namespace cq::ui::grid
