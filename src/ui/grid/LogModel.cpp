#include "LogModel.h"

#include "history/HistoryEntry.h"

#include <algorithm>
#include "store/Sql.h"
#include "store/Store.h"
#include "ui/Session.h"

namespace cq::ui::grid {

namespace {
std::vector<ColumnStyle> makeColumns()
{
    const QStringList names = {QStringLiteral("序号"), QStringLiteral("总期数"), QStringLiteral("红球A"),
                               QStringLiteral("红球B"), QStringLiteral("红球C"), QStringLiteral("红球D"),
                               QStringLiteral("红球E"), QStringLiteral("红球F"), QStringLiteral("蓝球"),
                               QStringLiteral("红球中"), QStringLiteral("蓝球中"), QStringLiteral("ID"),
                               QStringLiteral("缩水标记"), QStringLiteral("奖级"), QStringLiteral("奖金")};
    std::vector<ColumnStyle> c(LogModel::ColumnCount);
    for (int i = 0; i < LogModel::ColumnCount; ++i)
        c[static_cast<std::size_t>(i)].caption = names[i];
    // The teal is darkened from (0, 192, 192), on which the yellow could hardly be read.
    const QColor teal(0, 128, 128), yellow(255, 255, 0), lightBlue(128, 128, 255);
    for (int i : {LogModel::ColSerial, LogModel::ColPeriod}) {
        c[i].back = teal;
        c[i].fore = yellow;
        c[i].width = Twips(650);
    }
    for (int i = LogModel::ColRedA; i <= LogModel::ColBlue; ++i) {
        c[i].fore = i == LogModel::ColBlue ? QColor(0, 0, 255) : QColor(255, 0, 0);
        c[i].width = Twips(540);
    }
    for (int i : {LogModel::ColRedHits, LogModel::ColBlueHit}) {
        c[i].back = lightBlue;
        c[i].fore = yellow;
        c[i].width = Twips(660);
        c[i].locked = true;
    }
    for (int i : {LogModel::ColId, LogModel::ColMark}) {
        c[i].hidden = true;
        c[i].locked = true;
    }
    // What a checked ticket won, dark red on a pale ground.
    for (int i : {LogModel::ColLevel, LogModel::ColYuan}) {
        c[i].back = QColor(255, 248, 220);
        c[i].fore = QColor(160, 0, 0);
        c[i].locked = true;
    }
    c[LogModel::ColLevel].sample = QStringLiteral("一等奖");
    c[LogModel::ColYuan].sample = QStringLiteral("10000000");
    return c;
}

QVariant optionalText(const std::optional<std::int16_t>& v)
{
    return v ? QVariant(QString::number(*v)) : QVariant(QString());
}

QString levelText(const log::RowPrize& p)
{
    if (!p.checked)
        return {};
    return p.level == 0 ? QStringLiteral("未中奖") : QString::fromUtf8(PrizeLevelName(p.level));
}

QString yuanText(const log::RowPrize& p)
{
    if (!p.checked)
        return {};
    return p.yuan ? QString::number(*p.yuan) : QStringLiteral("浮动");
}
} // namespace

LogModel::LogModel(Session& session, std::function<int()> entryPeriod, QObject* parent)
    : QAbstractTableModel(parent), session_(session), entryPeriod_(std::move(entryPeriod))
{
}

const std::vector<ColumnStyle>& LogModel::Columns()
{
    static const std::vector<ColumnStyle> columns = makeColumns();
    return columns;
}

void LogModel::reload(int period, int mark)
{
    const QSqlDatabase db = session_.store().main();
    const std::vector<log::LogRow> loaded = log::LoadLogRows(db, period, mark);
    log::PrizeTablesByPeriod tables(db);
    std::vector<Row> rows;
    rows.reserve(loaded.size());
    for (const log::LogRow& r : loaded)
        rows.push_back({r, tables.prizeOf(r), std::nullopt});
    std::optional<PrizeSummary> summary;
    if (period >= 1) {
        summary = tables.summarise(loaded, period);
        if (summary->tickets == 0)
            summary.reset();
    }
    beginResetModel();
    rows_ = std::move(rows);
    summary_ = summary;
    endResetModel();
}

QString LogModel::widestNumberText(int column) const
{
    long long largest = 0;
    for (const Row& r : rows_)
        largest = std::max<long long>(largest, column == ColPeriod ? r.shown.period : r.shown.serial);
    return QString(std::max<qsizetype>(4, QString::number(largest).size()), QLatin1Char('8'));
}

bool LogModel::anyChecked() const
{
    return std::any_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.prize.checked; });
}

int LogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size()) + 1;
}

int LogModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LogModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return ColumnStyleData(Columns()[static_cast<std::size_t>(column)], role);
    if (isNewRow(index.row()))
        return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    if (row.typed && column <= ColBlue) {
        const auto& cell = row.typed->cell[static_cast<std::size_t>(column)];
        return cell ? QString::number(*cell) : QString();
    }
    const log::LogRow& r = row.shown;
    switch (column) {
    case ColSerial: return QString::number(r.serial);
    case ColPeriod: return QString::number(r.period);
    case ColRedHits: return optionalText(r.redHits);
    case ColBlueHit: return optionalText(r.blueHit);
    case ColId: return row.typed && row.typed->id ? QString::number(*row.typed->id) : QString::number(r.id);
    case ColMark: return optionalText(r.mark);
    case ColLevel: return levelText(row.prize);
    case ColYuan: return yuanText(row.prize);
    default: return QString::number(r.numbers[static_cast<std::size_t>(column - 1)]);
    }
}

QVariant LogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return Columns()[static_cast<std::size_t>(section)].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags LogModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || Columns()[static_cast<std::size_t>(index.column())].locked)
        return f;
    // Generated tickets keep the numbers their scores and marks were given for.
    if (isNewRow(index.row()) || rows_[static_cast<std::size_t>(index.row())].typed)
        f |= Qt::ItemIsEditable;
    return f;
}

bool LogModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || index.column() > ColBlue)
        return false;
    const int r = index.row();
    if (isNewRow(r)) {
        beginInsertRows({}, r + 1, r + 1);
        rows_.push_back({log::LogRow{}, log::RowPrize{}, log::TypedTicket{}});
        endInsertRows();
    }
    Row& row = rows_[static_cast<std::size_t>(r)];
    log::TypedTicket ticket = *row.typed;
    const QSqlDatabase db = session_.store().main();
    // A ticket is numbered before its first value goes in.
    if (!ticket.cell[ColSerial]) {
        const int period = entryPeriod_();
        ticket.cell[ColSerial] = serial_.next(db, period);
        ticket.cell[ColPeriod] = period;
    }
    ticket.cell[static_cast<std::size_t>(index.column())] = history::WholeNumber(value.toString());
    try {
        log::StoreTypedTicket(db, ticket);
    } catch (const store::SqlFailure& failure) {
        row.typed = ticket; // kept for correction
        Q_EMIT dataChanged(this->index(r, 0), this->index(r, ColumnCount - 1));
        Q_EMIT ticketRefused(failure.message);
        return true;
    }
    row.typed = ticket;
    Q_EMIT dataChanged(this->index(r, 0), this->index(r, ColumnCount - 1));
    return true;
}

} // namespace cq::ui::grid
