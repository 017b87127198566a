/*
 * Shows the log as a table model that loads rows page by page. Load works only from its arguments:
 * it reads the view's index of ids for a period and mark, the first page of rows with their
 * prizes, and a summary. show then installs that result in a single model reset. fetchMore reads
 * the later pages as the view asks for them, dropping the ids of rows deleted in the meantime.
 * Typed tickets live in rows after the fetched ones: setData numbers a new ticket, stores it, and
 * keeps it in its row even when the store refuses it.
 */
#include "LogModel.h"

#include "history/HistoryEntry.h"
#include "store/Schema.h"
#include "store/Sql.h"
#include "store/Store.h"
#include "ui/Session.h"
#include "ui/UiLog.h"

#include <algorithm>

namespace cq::ui::grid {

namespace {
std::vector<ColumnStyle> makeColumns(const Game& game)
{
    // The numbers and hits under the store's own names (红球A … 蓝球, 红球中, 蓝球中;
    // 前区A … 后区B, 前区中, 后区中).
    const QStringList names = QStringList{QStringLiteral("序号"), QStringLiteral("总期数")} + store::NumberColumns(game) +
                              QStringList{store::FrontHitsColumn(game), store::BackHitsColumn(game), QStringLiteral("ID"),
                                          QStringLiteral("缩水标记"), QStringLiteral("奖级"), QStringLiteral("奖金"),
                                          QStringLiteral("追加")};
    // ColumnsOf decides how many of the joined captions are used, and names is indexed only up to
    // that count.
    const int count = LogModel::ColumnsOf(game);
    std::vector<ColumnStyle> c(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        c[static_cast<std::size_t>(i)].caption = names[i];
    // The teal is darkened from (0, 192, 192), on which the yellow could hardly be read.
    const QColor teal(0, 128, 128), yellow(255, 255, 0), lightBlue(128, 128, 255);
    for (int i : {LogModel::ColSerial, LogModel::ColPeriod}) {
        c[i].back = teal;
        c[i].fore = yellow;
        c[i].width = Twips(650);
    }
    // Number columns from firstBack on are back numbers (blue); the ones before it are front
    // numbers (red).
    const int firstBack = LogModel::ColRedA + game.shape.frontCount;
    for (int i = LogModel::ColRedA; i <= LogModel::ColBlue; ++i) {
        c[i].fore = i >= firstBack ? QColor(0, 0, 255) : QColor(255, 0, 0);
        c[i].width = Twips(540);
    }
    for (int i : {LogModel::ColRedHits, LogModel::ColBlueHit}) {
        c[i].back = lightBlue;
        c[i].fore = yellow;
        c[i].width = Twips(660);
        // The hits columns are locked, so flags never makes them editable.
        c[i].locked = true;
    }
    for (int i : {LogModel::ColId, LogModel::ColMark}) {
        c[i].hidden = true;
        c[i].locked = true;
    }
    // What a checked ticket won, dark red on a pale ground.
    for (int i : {LogModel::ColLevel, LogModel::ColYuan, LogModel::ColZhuijia}) {
        if (i >= count)
            continue;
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
    // An empty optional shows as an empty string, not as 0.
    return v ? QVariant(QString::number(*v)) : QVariant(QString());
}

QString levelText(const log::RowPrize& p)
{
    // An unchecked ticket shows no level; a checked one at level 0 shows 未中奖.
    if (!p.checked)
        return {};
    if (p.level == 0)
        return QStringLiteral("未中奖");
    // The name the version the draw is paid by gives the level (大乐透: up to 九等奖).
    const std::string_view name = p.rule ? PrizeLevelName(*p.rule, p.level) : std::string_view(PrizeLevelName(p.level));
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString yuanText(const log::RowPrize& p)
{
    if (!p.checked)
        return {};
    // A checked prize without an amount shows 浮动.
    return p.yuan ? QString::number(*p.yuan) : QStringLiteral("浮动");
}
} // namespace

LogModel::LogModel(Session& session, std::function<int()> entryPeriod, QObject* parent)
    : QAbstractTableModel(parent), session_(session), entryPeriod_(std::move(entryPeriod))
{
}

const std::vector<ColumnStyle>& LogModel::Columns(const Game& game)
{
    // Each game's list is built once on first use; any game other than Dlt gets the ssq list.
    static const std::vector<ColumnStyle> ssq = makeColumns(SsqGame());
    static const std::vector<ColumnStyle> dlt = makeColumns(DltGame());
    return game.id == GameId::Dlt ? dlt : ssq;
}

const Game& LogModel::game() const
{
    return session_.store().game();
}

LogModel::~LogModel() = default;

namespace {
// Rows deleted after the index was read are no longer counted: the IDs of
// the page [from, from + count) become those of the rows read.
void dropMissing(std::vector<std::int32_t>& ids, std::size_t from, std::size_t count, const std::vector<log::LogRow>& read)
{
    // When every row was read, ids is left as it is. Example: ids [1,2,3,4,5], from 1, count 3,
    // with rows 2 and 4 read, gives [1,2,4,5].
    if (read.size() == count)
        return;
    const auto begin = ids.begin() + static_cast<std::ptrdiff_t>(from);
    ids.erase(begin, begin + static_cast<std::ptrdiff_t>(count));
    std::vector<std::int32_t> found;
    for (const log::LogRow& r : read)
        found.push_back(r.id);
    ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(from), found.begin(), found.end());
}
} // namespace

std::optional<LogModel::Loaded> LogModel::Load(const QSqlDatabase& db, int period, int mark,
                                               const std::function<bool()>& stopped, const Game& game)
{
    std::optional<log::LogViewIndex> index = log::IndexLogView(db, period, mark, stopped, game);
    // Without an index nothing else is read, and the result is empty.
    if (!index)
        return std::nullopt;
    Loaded loaded;
    loaded.index = std::move(*index);
    // The first page holds at most PageRows ids, or all of them when there are fewer.
    const std::size_t first = std::min<std::size_t>(PageRows, loaded.index.ids.size());
    loaded.firstPage = log::LoadLogRowsById(db, std::span(loaded.index.ids).first(first), game);
    // After this, the first entries of ids match firstPage one for one.
    dropMissing(loaded.index.ids, 0, first, loaded.firstPage);
    log::PrizeTablesByPeriod tables(db, game);
    loaded.firstPrizes.reserve(loaded.firstPage.size());
    for (const log::LogRow& r : loaded.firstPage)
        loaded.firstPrizes.push_back(tables.prizeOf(r));
    // A summary is made only for a named period (1 or more), and it is dropped when it counts no
    // tickets.
    if (period >= 1) {
        loaded.summary = tables.summarise(loaded.index.hits, period);
        loaded.summaryRule = &tables.ruleFor(period);
        if (loaded.summary->tickets == 0)
            loaded.summary.reset();
    }
    return loaded;
}

void LogModel::show(Loaded loaded)
{
    std::vector<Row> rows;
    rows.reserve(loaded.firstPage.size());
    // Loaded rows carry no typed ticket, so flags keeps them read-only. firstPrizes was built in
    // firstPage's order, one prize per row.
    for (std::size_t i = 0; i < loaded.firstPage.size(); ++i)
        rows.push_back({loaded.firstPage[i], loaded.firstPrizes[i], std::nullopt});
    beginResetModel();
    // fetched_ counts the rows_ entries taken from ids_, and the next page starts at that index.
    fetched_ = static_cast<int>(rows.size());
    ids_ = std::move(loaded.index.ids);
    rows_ = std::move(rows);
    largestSerial_ = loaded.index.largestSerial;
    largestPeriod_ = loaded.index.largestPeriod;
    anyChecked_ = loaded.index.anyChecked;
    summary_ = loaded.summary;
    summaryRule_ = loaded.summaryRule;
    // A new load clears an earlier fetch failure, so paging resumes.
    fetchFailed_ = false;
    // The prize tables used for later pages come from the session's main store, not from the
    // Loaded.
    prizes_ = std::make_unique<log::PrizeTablesByPeriod>(session_.store().main(), game());
    endResetModel();
}

bool LogModel::canFetchMore(const QModelIndex& parent) const
{
    // Paging happens only at the top level. After a failed read it stays off until show resets
    // fetchFailed_.
    return !parent.isValid() && !fetchFailed_ && fetched_ < static_cast<int>(ids_.size());
}

void LogModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const std::size_t from = static_cast<std::size_t>(fetched_);
    // The page starts at fetched_ and takes at most PageRows ids, fewer at the end of ids_.
    const std::span<const std::int32_t> page =
        std::span(ids_).subspan(from, std::min<std::size_t>(PageRows, ids_.size() - from));
    std::vector<Row> read;
    try {
        for (const log::LogRow& r : log::LoadLogRowsById(session_.store().main(), page, game()))
            read.push_back({r, prizes_->prizeOf(r), std::nullopt});
    } catch (const store::SqlFailure& failure) {
        // The rows read so far stay; the view reads on when it is shown again.
        fetchFailed_ = true;
        qCWarning(UiLog, "the log view's next rows could not be read: %s", qPrintable(failure.message));
        return;
    }
    std::vector<log::LogRow> found;
    for (const Row& r : read)
        found.push_back(r.shown);
    // ids_ is corrected before the rows are inserted, so fetched_ plus the rows read stays a valid
    // index into ids_.
    dropMissing(ids_, from, page.size(), found);
    // If every row of a page was deleted, nothing is inserted, but the page's ids are gone, so the
    // next fetch reads the ids after them.
    if (read.empty())
        return;
    beginInsertRows({}, fetched_, fetched_ + static_cast<int>(read.size()) - 1);
    // The new rows go in at fetched_, ahead of any typed rows already held at the end of rows_.
    rows_.insert(rows_.begin() + fetched_, std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    fetched_ += static_cast<int>(read.size());
    endInsertRows();
}

QString LogModel::widestNumberText(int column) const
{
    const long long largest = column == ColPeriod ? largestPeriod_ : largestSerial_;
    // Example: a largest value of 12345 gives "88888"; values of up to four digits give "8888".
    return QString(std::max<qsizetype>(4, QString::number(largest).size()), QLatin1Char('8'));
}

int LogModel::rowCount(const QModelIndex& parent) const
{
    // The count is one more than rows_, because the last row is the empty one where a new ticket
    // is typed.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size()) + 1;
}

int LogModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnsOf(game());
}

QVariant LogModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return ColumnStyleData(columns()[static_cast<std::size_t>(column)], role);
    if (isNewRow(index.row()))
        return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    // A typed ticket's own cells, up to ColBlue, take the place of the shown row's values; its
    // later columns still come from shown.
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
    // A typed ticket shows its stored id once it has one, and shown's id before that.
    case ColId: return row.typed && row.typed->id ? QString::number(*row.typed->id) : QString::number(r.id);
    case ColMark: return optionalText(r.mark);
    case ColLevel: return levelText(row.prize);
    case ColYuan: return yuanText(row.prize);
    // 追加 shows 是 or 否 only when both hits are known, and stays empty otherwise.
    case ColZhuijia: return r.redHits && r.blueHit ? (r.zhuijia ? QStringLiteral("是") : QStringLiteral("否")) : QString();
    default: return QString::number(r.numbers[static_cast<std::size_t>(column - 1)]);
    }
}

QVariant LogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnsOf(game()))
        return columns()[static_cast<std::size_t>(section)].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags LogModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || columns()[static_cast<std::size_t>(index.column())].locked)
        return f;
    // Generated tickets keep the numbers their scores and marks were given for.
    if (isNewRow(index.row()) || rows_[static_cast<std::size_t>(index.row())].typed)
        f |= Qt::ItemIsEditable;
    return f;
}

bool LogModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The flags check also turns away read-only loaded rows, so every row that gets past it has
    // row.typed set.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || index.column() > ColBlue)
        return false;
    const int r = index.row();
    if (isNewRow(r)) {
        // Typing in the empty row turns it into a typed row and adds a new empty row after it.
        beginInsertRows({}, r + 1, r + 1);
        rows_.push_back({log::LogRow{}, log::RowPrize{}, log::TypedTicket{}});
        endInsertRows();
    }
    Row& row = rows_[static_cast<std::size_t>(r)];
    // The edit is made on a copy, which replaces row.typed whether the store accepts it or not.
    log::TypedTicket ticket = *row.typed;
    const QSqlDatabase db = session_.store().main();
    // A ticket is numbered before its first value goes in.
    if (!ticket.cell[ColSerial]) {
        const int period = entryPeriod_();
        // The period comes from entryPeriod_ when the first value is typed; later values keep that
        // serial and period.
        ticket.cell[ColSerial] = serial_.next(db, period);
        ticket.cell[ColPeriod] = period;
    }
    ticket.cell[static_cast<std::size_t>(index.column())] = history::WholeNumber(value.toString());
    try {
        log::StoreTypedTicket(db, ticket, game());
    } catch (const store::SqlFailure& failure) {
        row.typed = ticket; // kept for correction
        Q_EMIT dataChanged(this->index(r, 0), this->index(r, ColumnsOf(game()) - 1));
        Q_EMIT ticketRefused(failure.message);
        // setData returns true although the store refused: the value stays shown, and
        // ticketRefused carries the store's message.
        return true;
    }
    row.typed = ticket;
    Q_EMIT dataChanged(this->index(r, 0), this->index(r, ColumnsOf(game()) - 1));
    return true;
}

} // namespace cq::ui::grid
