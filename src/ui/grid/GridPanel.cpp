/*
 * Builds the panel's grid, models, delegates and log panel, and switches the one grid between the
 * history, distribution and log views. Each view switch first drops any pending log request,
 * rebinds the grid to that view's model and delegate through bind, then sets column widths and row
 * height with layColumns. The grid gets a new selection model on each model change, and its
 * currentChanged opens the distribution view's drop-down editors on one special row at a time,
 * tracked in dropDownRow_. A failed query is kept in lastDataError_ and never keeps a view from
 * showing.
 */
#include "GridPanel.h"

#include "DistributionModel.h"
#include "GridDelegates.h"
#include "GridHeader.h"
#include "GridStyle.h"
#include "GridTable.h"
#include "GridViewList.h"
#include "HistoryModel.h"
#include "LogCommandPanel.h"
#include "LogModel.h"
#include "TypedKeyFilter.h"

#include "history/Distribution.h"
#include "store/Sql.h"
#include "store/Store.h"
#include "ui/Session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace cq::ui::grid {

namespace {
// The full grid width of the history and distribution views, about 520 pixels at 15 twips a pixel;
// fullGridWidth caps it at the panel's width.
constexpr int gridWidth = Twips(7810);
// Row height of the history and distribution views: 405 twips is 27 pixels.
constexpr int rowHeight = Twips(405);
} // namespace

GridPanel::GridPanel(Session& session, QWidget* parent) : QWidget(parent), session_(session)
{
    grid_ = new GridTable(this);
    grid_->setObjectName(QStringLiteral("TDBGridHistory"));
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid_->setWordWrap(false);
    // The header takes the grid as parent and replaces its own; header_ keeps the typed pointer
    // that layColumns needs for captionWidth.
    header_ = new GridHeader(grid_);
    grid_->setHorizontalHeader(header_);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With a minimum of 1, a small row height such as the log's Twips(215) is not raised to the
    // style's minimum.
    grid_->verticalHeader()->setMinimumSectionSize(1);
    // Columns start at their set widths; a value wider than its column (a
    // long period number) can be shown whole by dragging the column wider.
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->horizontalHeader()->setHighlightSections(false);

    // One key filter serves both number delegates; each view sets its mode before binding.
    keys_ = new TypedKeyFilter(TypedKeyFilter::Mode::NumbersOnly, this);
    keys_->watch(grid_);

    historyModel_ = new HistoryModel(session_, this);
    distributionModel_ = new DistributionModel(session_, this);
    // The lambda reads logPanel_, which is only created further down, so the log model must not
    // ask for the box period during construction.
    logModel_ = new LogModel(session_, [this] { return logPanel_->boxPeriod(); }, this);
    historyDelegate_ = new NumberEditDelegate(*keys_, this);
    historyDelegate_->setCheck([this](const QModelIndex& index, QLineEdit* editor) {
        return checkHistoryCell(index, editor);
    });
    logDelegate_ = new NumberEditDelegate(*keys_, this);
    dropDowns_ = new DropDownDelegate(this);

    // The session's current draw is brought up to date before historyEdited goes out, as that
    // signal promises.
    connect(historyModel_, &HistoryModel::rowWritten, this, [this](int period, int currentDraw) {
        session_.historyWritten(currentDraw);
        Q_EMIT historyEdited(period);
    });
    connect(historyModel_, &HistoryModel::rowRefused, this, &GridPanel::tellRefusedRow);
    connect(logModel_, &LogModel::ticketRefused, this, &GridPanel::tellRefusedRow);
    connect(distributionModel_, &DistributionModel::marksEdited, this, &GridPanel::marksEdited);

    logPanel_ = new LogCommandPanel(this);
    logPanel_->hide();
    connect(logPanel_, &LogCommandPanel::commandClicked, this, &GridPanel::runLogCommand);
    connect(logPanel_, &LogCommandPanel::periodEntered, this, [this](int period) { ShowLogGrid(period, 0); });
    // A log view asked for while another run was going starts once the session reports no run.
    connect(&session_, &Session::runChanged, this, [this](Session::Run run) {
        if (run == Session::Run::None)
            startPendingLog();
    });

    // The log view's panel takes what the narrower log grid leaves of the
    // panel's width, never more than its buttons can use.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(grid_);
    row->addWidget(logPanel_, 1);
    row->addStretch(0);
    prizeSummary_ = new QLabel(this);
    prizeSummary_->setObjectName(QStringLiteral("LabelPrizeSummary"));
    prizeSummary_->setWordWrap(true);
    prizeSummary_->setAutoFillBackground(true);
    prizeSummary_->setContentsMargins(4, 2, 4, 2);
    prizeSummary_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(row, 1);
    layout->addWidget(prizeSummary_);
    // The grid starts at the full width; resizeEvent caps it once the panel has a size.
    grid_->setFixedWidth(gridWidth);
}

int GridPanel::fullGridWidth() const
{
    // Never wider than the panel: the rows' scroll bar must stay in sight.
    return qMin(gridWidth, width());
}

void GridPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the two wide views follow the panel's width; the log view's width comes from its
    // columns in bindLog.
    if (view_ == HistoryView || view_ == DistributionView)
        grid_->setFixedWidth(fullGridWidth());
}

GridPanel::~GridPanel() = default;

void GridPanel::setViewList(GridViewList* list)
{
    // Otherwise a replaced list would still switch this panel's views.
    if (viewList_)
        disconnect(viewList_, nullptr, this, nullptr);
    viewList_ = list;
    if (list)
        connect(list, &GridViewList::viewSelected, this, &GridPanel::onViewSelected);
}

void GridPanel::selectView(int entry)
{
    // With a list, the choice goes through it, and its viewSelected reaches onViewSelected through
    // the connection made in setViewList.
    if (viewList_)
        viewList_->selectView(entry);
    else
        onViewSelected(entry);
}

void GridPanel::onViewSelected(int entry)
{
    switch (entry) {
    case GridViewList::Distribution: ShowDistributionView(); break;
    case GridViewList::History: ShowHistoryView(); break;
    case GridViewList::Log: enterLogView(); break;
    // Print preview and unknown entries return without viewShown, since the grid's view did not
    // change.
    case GridViewList::PrintPreview: Q_EMIT printPreviewRequested(); return;
    default: return;
    }
    Q_EMIT viewShown(entry);
}

void GridPanel::bind(QAbstractItemModel* model, QAbstractItemDelegate* delegate, bool editable)
{
    // Closed while the grid still shows the distribution model; on any other model this only
    // resets dropDownRow_.
    showDropDowns(dropDownRow_, false);
    QItemSelectionModel* previous = grid_->selectionModel();
    // setModel makes a new selection model, so the old one is deleted and currentChanged is
    // connected again; rebinding the same model keeps both.
    if (grid_->model() != model) {
        grid_->setModel(model);
        delete previous;
        connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, &GridPanel::onCurrentChanged);
    }
    grid_->setItemDelegate(delegate);
    // The distribution view edits through its persistent drop-down editors, so it gets no
    // triggers.
    grid_->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                          QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                    : QAbstractItemView::NoEditTriggers);
}

void GridPanel::layColumns(const std::vector<ColumnStyle>& columns, int height)
{
    // Columns beyond the style list keep whatever width they had.
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const ColumnStyle& style = columns[static_cast<std::size_t>(c)];
        grid_->setColumnHidden(c, style.hidden);
        // Nothing is cut: a column narrower than its caption or its widest
        // value grows to fit it.
        int width = qMax(style.width, header_->captionWidth(style.caption));
        if (!style.sample.isEmpty()) {
            QFont font = grid_->font();
            if (style.fontPoint > 0)
                font.setPointSize(style.fontPoint);
            // The sample is measured in the column's own font size plus 10 pixels; a sample 56
            // pixels wide gives a column of at least 66.
            width = qMax(width, QFontMetrics(font).horizontalAdvance(style.sample) + 10);
        }
        grid_->setColumnWidth(c, width);
    }
    grid_->verticalHeader()->setDefaultSectionSize(height);
}

void GridPanel::ShowHistoryView()
{
    dropLogRequest();
    view_ = HistoryView;
    grid_->setFixedWidth(fullGridWidth());
    logPanel_->hide();
    prizeSummary_->hide();
    try {
        // On failure the view is still bound and shown with whatever the model holds.
        historyModel_->reload();
    } catch (const store::SqlFailure& failure) {
        lastDataError_ = failure.message;
    }
    keys_->setMode(TypedKeyFilter::Mode::NumbersOnly);
    bind(historyModel_, historyDelegate_, true);
    layColumns(historyModel_->columns(), rowHeight);
    grid_->freezeFirstColumn(false);
    // Opens on the last rows.
    grid_->scrollToBottom();
}

void GridPanel::ShowDistributionView()
{
    dropLogRequest();
    view_ = DistributionView;
    grid_->setFixedWidth(fullGridWidth());
    logPanel_->hide();
    prizeSummary_->hide();
    try {
        distributionModel_->reload();
    } catch (const store::SqlFailure& failure) {
        lastDataError_ = failure.message;
    }
    keys_->setMode(TypedKeyFilter::Mode::DiscardAll);
    bind(distributionModel_, dropDowns_, false);
    layColumns(distributionModel_->columns(), rowHeight);
    // 总期数 stays in sight beside the blue columns.
    grid_->freezeFirstColumn(true);
    grid_->scrollToBottom();
}

void GridPanel::onCurrentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Only a move to another row matters; moving along the same row leaves its drop-downs open.
    if (view_ != DistributionView || current.row() == previous.row())
        return;
    showDropDowns(dropDownRow_, false);
    if (!current.isValid() || !distributionModel_->isSpecialRow(current.row()))
        return;
    // The list of the row: the option marks for 本期, the zone letters for 区间.
    QStringList items;
    // On a failed query the row still gets drop-downs, with an empty list.
    try {
        items = history::SpecialRowChoices(session_.store().main(), distributionModel_->rowKey(current.row()));
    } catch (const store::SqlFailure& failure) {
        lastDataError_ = failure.message;
    }
    dropDowns_->setItems(items);
    showDropDowns(current.row(), true);
}

void GridPanel::showDropDowns(int row, bool shown)
{
    // Closing outside the bound distribution rows just clears dropDownRow_; opening there keeps it
    // as it was, e.g. row -1 with shown true changes nothing.
    if (row < 0 || grid_->model() != distributionModel_ || row >= distributionModel_->rowCount()) {
        dropDownRow_ = shown ? dropDownRow_ : -1;
        return;
    }
    // The number cells: every column after 总期数.
    for (int c = 1; c <= distributionModel_->numberColumns(); ++c) {
        const QModelIndex index = distributionModel_->index(row, c);
        if (shown)
            grid_->openPersistentEditor(index);
        else
            grid_->closePersistentEditor(index);
    }
    // The row whose editors are open, or -1 when none are.
    dropDownRow_ = shown ? row : -1;
}

bool GridPanel::checkHistoryCell(const QModelIndex& index, QLineEdit* editor)
{
    const history::CellVerdict verdict = historyModel_->check(index, editor->text());
    // A refused cell may still show no prompt when its message is empty, and keeps its text unless
    // a replacement is given.
    if (verdict.accepted)
        return true;
    if (!verdict.message.isEmpty())
        session_.prompts().ask(this, verdict.title, verdict.message, PromptButtons::Ok, PromptIcon::None);
    if (!verdict.replacement.isEmpty())
        editor->setText(verdict.replacement);
    return false;
}

void GridPanel::tellRefusedRow()
{
    // One message serves both a refused history row and a refused log ticket.
    session_.prompts().inform(this, InfoTitle, history::RowRefusedMessage, PromptIcon::Information);
}

} // namespace cq::ui::grid
