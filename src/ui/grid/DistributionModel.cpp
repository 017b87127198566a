/*
 * Turns the distribution view read from the store's second database into a table model. Draw rows
 * become one number per column, which paints as a ball. The special rows, and any row holding a
 * cell that is no number, stay as text. reload() rebuilds rows, texts and column styles inside one
 * model reset. data() answers a ball code only where a cell holds its own column's number. Edits
 * reach only the number cells of the two special rows: setData writes the store first, then the
 * settings, then emits its signals.
 */
#include "DistributionModel.h"

#include "history/Distribution.h"
#include "store/Sql.h"
#include "store/Store.h"
#include "ui/Session.h"

#include <algorithm>

namespace cq::ui::grid {

DistributionModel::DistributionModel(Session& session, QObject* parent)
    : QAbstractTableModel(parent), session_(session)
{
}

const Game& DistributionModel::game() const
{
    return session_.store().game();
}

void DistributionModel::reload()
{
    const Game& game = this->game();
    const GameShape& shape = game.shape;
    const int positions = shape.positions();
    // order[i] is the number position shown in column i, for i from 1; column 0 holds the row key.
    const ColumnOrder order = ZoneColumnOrder(session_.settings().marks, shape);
    std::vector<Row> rows;
    std::vector<std::array<QString, NumberCount>> texts;
    std::vector<history::DistributionViewRow> read =
        history::LoadDistributionView(session_.store().second(), order, session_.currentPeriod(), game);
    rows.reserve(read.size());
    // A cell counts as a number when it parses to 1 up to the larger of the two maxima; with
    // maxima 33 and 16 that is 1..33.
    const int largestNumber = std::max(shape.frontMax, shape.backMax);
    for (history::DistributionViewRow& r : read) {
        Row row;
        row.key = std::move(r.key);
        std::array<QString, NumberCount>& text = r.cells;
        // The two special rows always keep their cells as text, even when every cell parses as a
        // number.
        bool onlyNumbers = row.key != history::CurrentRowKey && row.key != history::ZoneRowKey;
        for (int i = 1; i <= positions; ++i) {
            if (text[i - 1].isEmpty())
                continue;
            bool ok = false;
            const int n = text[i - 1].toInt(&ok);
            // Text out of range or not a number, such as "0" or "12a", turns the whole row into
            // text; numbers already parsed stay in number, but data() never reads them because it
            // checks textRow first.
            if (ok && n >= 1 && n <= largestNumber)
                row.number[i - 1] = static_cast<std::uint8_t>(n);
            else if (!text[i - 1].isEmpty())
                onlyNumbers = false;
        }
        // Text rows get an index into texts; draw rows keep textRow at -1.
        if (!onlyNumbers) {
            row.textRow = static_cast<int>(texts.size());
            texts.push_back(std::move(text));
        }
        rows.push_back(std::move(row));
    }

    // Number columns: red or blue text by their caption, the colour of their zone behind.
    std::vector<ColumnStyle> columns(static_cast<std::size_t>(positions) + 1);
    columns[0].caption = QStringLiteral("总期数");
    columns[0].width = Twips(450);
    const std::array<QString, NumberCount>* letters = nullptr;
    // The last 区间 row found supplies the zone letters that colour the columns; with none, no
    // column gets a background.
    for (const Row& r : rows) {
        if (r.key == history::ZoneRowKey && r.textRow >= 0)
            letters = &texts[static_cast<std::size_t>(r.textRow)];
    }
    const ZoneSettings& zones = session_.settings().zones;
    for (int i = 1; i <= positions; ++i) {
        ColumnStyle& c = columns[static_cast<std::size_t>(i)];
        const int p = order[static_cast<std::size_t>(i)];
        c.caption = history::DistributionCaption(p, game);
        // A two-character caption makes the column's text red, any other caption blue.
        c.fore = c.caption.size() == 2 ? QColor(255, 0, 0) : QColor(0, 0, 255);
        c.width = Twips(420);
        const QString letter = letters ? (*letters)[static_cast<std::size_t>(i - 1)].trimmed() : QString();
        const int zone = letter.size() == 1 ? ZoneOfLetter(letter.at(0).unicode()) : 0;
        // Only a single letter that ZoneOfLetter maps to 1 or more gives a background; a stored
        // colour of 0 falls back to DefaultZoneColour for that zone.
        if (zone >= 1) {
            const std::uint32_t rgb = zones.zone[static_cast<std::size_t>(zone)].colour;
            c.back = rgb ? QColor::fromRgb(static_cast<QRgb>(rgb)) : DefaultZoneColour(zone);
        }
    }

    // All four members are replaced inside one reset, so a view never sees a row whose textRow
    // points into a texts of another load.
    beginResetModel();
    order_ = order;
    columns_ = std::move(columns);
    rows_ = std::move(rows);
    texts_ = std::move(texts);
    endResetModel();
}

bool DistributionModel::isSpecialRow(int row) const
{
    const QString key = rowKey(row).trimmed();
    return key == history::CurrentRowKey || key == history::ZoneRowKey;
}

QString DistributionModel::rowKey(int row) const
{
    // Out-of-range rows get an empty key, so isSpecialRow answers false for them.
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(row)].key : QString();
}

int DistributionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DistributionModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DistributionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    // Every role other than display, edit and ball is styling, and it comes from the column alone,
    // the same for every row.
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != BallRole)
        return ColumnStyleData(columns_[static_cast<std::size_t>(column)], role);
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    if (column == 0)
        return role == BallRole ? QVariant() : QVariant(row.key);
    const int i = column - 1;
    if (row.textRow >= 0) {
        if (role == BallRole)
            return {};
        return texts_[static_cast<std::size_t>(row.textRow)][static_cast<std::size_t>(i)];
    }
    const int n = row.number[static_cast<std::size_t>(i)];
    if (n == 0)
        return role == BallRole ? QVariant() : QVariant(QString());
    if (role != BallRole)
        return QString::number(n);
    // A cell shows its ball only when it holds the number of its own column.
    const int p = order_[static_cast<std::size_t>(column)];
    const int fronts = game().shape.frontMax;
    if (p <= fronts)
        return n == p ? QVariant(n) : QVariant();
    return n == p - fronts ? QVariant(BlueBallBase + n) : QVariant();
}

QVariant DistributionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < static_cast<int>(columns_.size()))
        return columns_[static_cast<std::size_t>(section)].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DistributionModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Column 0 is never editable, and setData checks these flags, so row keys cannot be changed
    // through the model.
    if (index.isValid() && index.column() >= 1 && isSpecialRow(index.row()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DistributionModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    Row& row = rows_[static_cast<std::size_t>(index.row())];
    const QString text = value.toString();
    QString& cell = texts_[static_cast<std::size_t>(row.textRow)][static_cast<std::size_t>(index.column() - 1)];
    // An unchanged value returns true without touching the store or the settings.
    if (cell == text)
        return true;
    try {
        // The store write comes first; if it throws SqlFailure, the cell text and the settings
        // stay as they were and the edit is refused.
        history::WriteSpecialCell(session_.store().second(), row.key, positionOfColumn(index.column()), text,
                                  QStringLiteral("main"), game());
    } catch (const store::SqlFailure&) {
        return false;
    }
    cell = text;
    bool zonesChanged = false;
    // ApplySpecialRowEdit reports whether the zone settings changed, and marksEdited passes that
    // on to its listeners.
    session_.editSettings([&](FilterSettings& f) {
        zonesChanged = history::ApplySpecialRowEdit(row.key, columns_[static_cast<std::size_t>(index.column())].caption,
                                                    text, f.marks, f.zones, game());
    });
    Q_EMIT dataChanged(index, index);
    Q_EMIT marksEdited(zonesChanged);
    return true;
}

} // namespace cq::ui::grid
