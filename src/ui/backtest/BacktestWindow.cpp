/*
 * Runs a backtest of the current filter settings as a dialog. The user picks how many recent
 * complete draws, all of them, or only those after the settings last changed. startPeriods hands
 * the run to the session as a job, and each replayed draw and progress step is posted back through
 * a QPointer so it reaches the window only if the window still exists. When the job ends, the
 * judgement computed on the worker is copied in, ended replaces the rows with the run's own draws,
 * and the summary, money text, balance chart and efficiency table are redrawn. Closing during a
 * run stops it first and closes once it has ended.
 */
#include "BacktestWindow.h"

#include "BacktestModel.h"
#include "BalanceChart.h"
#include "EfficiencyChart.h"

#include "analysis/Backtest.h"
#include "analysis/SettingsChange.h"
#include "log/EfficiencyText.h"
#include "log/PrizeTables.h"
#include "log/WinningsText.h"
#include "store/Sql.h"
#include "store/Store.h"
#include "ui/PromptService.h"
#include "ui/Session.h"
#include "ui/StoreWork.h"
#include "ui/UiLog.h"
#include "ui/WindowFit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>

namespace cq::ui::backtest {

namespace {
// The spin box starts at this many draws, or at the count of complete draws when there are fewer.
constexpr int defaultCount = 100;
// Must match the nine header labels and the nine cells built per row in showEfficiency.
constexpr int EfficiencyColumns = 9;

// The most a replayed draw can bring: every ticket of the game, at the
// dearest price a ticket has in it (with 追加 where the game has it).
std::int64_t mostTicketsPerDraw(const Game& game)
{
    // Used for the widest value the ticket column can show: every ticket the game has.
    return game.ticketSpace();
}
std::int64_t mostCostPerDraw(const Game& game)
{
    // Each ticket is priced at the dearer of the two prices. With ticketYuan 2 and zhuijiaYuan 3,
    // every ticket counts at 3.
    return mostTicketsPerDraw(game) * std::max(game.ticketYuan, game.zhuijiaYuan);
}

QString gameText(std::string_view text)
{
    // Takes the view's size explicitly, so the text need not be null-terminated.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int completeDrawCount(store::Store& store)
{
    try {
        // Counts only rows marked complete. A database failure is logged and gives 0, which
        // buildControls turns into a range of 1..1.
        return store::Scalar(store.main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录 WHERE 已完成='Y'")).toInt();
    } catch (const store::SqlFailure& failure) {
        qCWarning(UiLog, "the complete draws could not be counted: %s", qPrintable(failure.message));
        return 0;
    }
}

// How often each test kept the real draw.
QString keptText(const BacktestSummary& s, const std::vector<BacktestDraw>& draws, const Game& game)
{
    QStringList lines;
    // Uses draws.front() and draws.back(), so callers must pass a non-empty list; showResult
    // checks this first.
    lines << QStringLiteral("回测 %1 期（第 %2–%3 期），各项过滤保留开奖号码：")
                 .arg(s.draws)
                 .arg(draws.front().period)
                 .arg(draws.back().period);
    // One line for each test, then one line for the draws that every test kept.
    for (int t = 0; t < BacktestTestCount; ++t)
        lines
            << QStringLiteral("    %1  %2").arg(log::EfficiencyTitle(t, game), log::KeptShareText(s.kept[t], s.draws));
    lines << QStringLiteral("全部通过：%1").arg(log::KeptShareText(s.keptByAll, s.draws));
    return lines.join(QLatin1Char('\n'));
}

// What buying every ticket of every draw cost and won, the levels named as
// the game names them; with 追加, what a ticket cost.
QString moneyText(const BacktestSummary& s, const Game& game, bool zhuijia)
{
    const QString text = QStringLiteral("中奖：%1\n%2")
                             .arg(log::WinnersText(s.winners, RuleWithMostLevels(game)), log::BacktestTotalText(s));
    // With 追加, a line giving the per-ticket price goes before the winners and totals.
    return zhuijia ? QStringLiteral("追加投注，每注 %1 元。").arg(game.zhuijiaYuan) + text : text;
}
} // namespace

BacktestWindow::BacktestWindow(Session& session, QWidget* parent, std::function<QString()> chooseCsvPath)
    : QDialog(parent), session_(session), game_(session.store().game()), chooseCsvPath_(std::move(chooseCsvPath))
{
    setObjectName(QStringLiteral("frmBacktest"));
    setWindowTitle(QStringLiteral("回测"));
    // With no chooser supplied, a save dialog asks, offering 回测.csv in the home directory.
    if (!chooseCsvPath_)
        chooseCsvPath_ = [this] {
            return QFileDialog::getSaveFileName(this, QStringLiteral("导出回测结果"),
                                                QDir::home().filePath(QStringLiteral("回测.csv")),
                                                QStringLiteral("CSV 文件 (*.csv)"));
        };
    // The order matters. buildTable reads count_ from buildControls, and buildEfficiency's
    // showEfficiency reads model_ from buildTable; layOut and wire need every widget made.
    buildControls();
    buildTable();
    buildResults();
    buildEfficiency();
    layOut();
    wire();
    FitToScreen(*this, QSize(1180, 900));
}

BacktestWindow::~BacktestWindow() = default;

void BacktestWindow::buildControls()
{
    const int complete = completeDrawCount(session_.store());
    count_ = new QSpinBox(this);
    // The range never drops below 1. With 0 complete draws it is 1..1 at 1; with 40 it starts at
    // 40; with 500 it starts at 100.
    count_->setRange(1, qMax(1, complete));
    count_->setValue(qMin(defaultCount, qMax(1, complete)));
    count_->setToolTip(QStringLiteral("回测最近多少期已开奖的号码"));
    all_ = new QCheckBox(QStringLiteral("全部 %1 期").arg(complete), this);
    sinceSettings_ = new QCheckBox(QStringLiteral("自设置以来"), this);
    sinceSettings_->setToolTip(QStringLiteral("只回测过滤设置最后一次更改之后开出的期：只有它们不可能被用来挑选设置，"
                                              "用它们判断才公平"));
    // Only a game that sells tickets with 追加 has the switch.
    zhuijia_ = new QCheckBox(QStringLiteral("追加"), this);
    zhuijia_->setObjectName(QStringLiteral("CheckZhuijia"));
    zhuijia_->setToolTip(
        QStringLiteral("按追加投注回测：每注 %1 元，中奖时按当期的奖级规则另得追加奖金").arg(game_.zhuijiaYuan));
    // The 追加 switch is shown only when the game has a 追加 price above zero.
    zhuijia_->setVisible(game_.zhuijiaYuan > 0);
    start_ = new QPushButton(QStringLiteral("开始回测"), this);
    stop_ = new QPushButton(QStringLiteral("停止"), this);
    csv_ = new QPushButton(QStringLiteral("导出CSV"), this);
    close_ = new QPushButton(QStringLiteral("关闭"), this);
    // No button can become the dialog's default, so Enter in the spin box does not click one.
    for (QPushButton* b : {start_, stop_, csv_, close_})
        b->setAutoDefault(false);
    // Stop waits for a run, and export waits for rows; setRunning manages both from here on.
    stop_->setEnabled(false);
    csv_->setEnabled(false);

    progress_ = new QProgressBar(this);
    // A 0..1 range at 0 shows an empty bar. A 0..0 range would show Qt's busy indicator instead.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    status_ =
        new QLabel(QStringLiteral("按现在的过滤设置（参数、号码标记、区间、%1），对每一期按当时的历史重做一次搜索，"
                                  "看开奖号码是否会被保留。")
                       .arg(gameText(game_.backName)),
                   this);
    status_->setWordWrap(true);
}

void BacktestWindow::buildTable()
{
    model_ = new BacktestModel(game_, this);
    table_ = new QTableView(this);
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every column fits its contents except the rejecting-tests column, which takes the spare
    // width. sizeMoneyColumns then fixes four of the number columns.
    table_->horizontalHeader()->setSectionResizeMode(BacktestModel::ColRejectedBy, QHeaderView::Stretch);
    sizeMoneyColumns(count_->value());
}

void BacktestWindow::buildResults()
{
    summary_ = new QLabel(this);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Wide enough for the first summary line when the numbers have four digits.
    summary_->setMinimumWidth(summary_->fontMetrics().horizontalAdvance(QStringLiteral("回测 3500 期（第 3000–3500 期），各项过滤保留")));
    money_ = new QLabel(this);
    money_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    money_->setWordWrap(true);
    chart_ = new BalanceChart(this);
    chart_->setTicketYuan(game_.ticketYuan);
}

void BacktestWindow::buildEfficiency()
{
    // One row per test plus one extra row, whose title comes from EfficiencyTitle like the others.
    efficiency_ = new QTableWidget(BacktestTestCount + 1, EfficiencyColumns, this);
    efficiency_->setHorizontalHeaderLabels({QStringLiteral("过滤项"), QStringLiteral("保留期数比例"),
                                            QStringLiteral("未计入"), QStringLiteral("平均保留注数比例"),
                                            QStringLiteral("比值"), QStringLiteral("90%区间"), QStringLiteral("p"),
                                            QStringLiteral("校正后p"), QStringLiteral("结论")});
    efficiency_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    efficiency_->setSelectionBehavior(QAbstractItemView::SelectRows);
    efficiency_->verticalHeader()->hide();
    efficiency_->verticalHeader()->setDefaultSectionSize(efficiency_->fontMetrics().height() + 4);
    efficiency_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    efficiency_->horizontalHeader()->setStretchLastSection(true);
    efficiency_->setToolTip(
        QStringLiteral("比值 = 保留期数比例 ÷ 平均保留注数比例：1 表示与随机删去同样多的注数一样，"
                       "大于 1 表示它比同样大小的随机删减更常保留开奖号码。p 是纯属运气时保留这么多期或更多的机会；"
                       "同时检验了好几项，所以要看校正后的 p：小于 0.05 才写“不太可能只是运气（校正后）”。"
                       "未计入：历史窗口不满 10 期，或该项保留全部或不保留注数的期。"));
    manyTests_ = new QLabel(this);
    manyTests_->setWordWrap(true);
    tuningWarning_ = new QLabel(this);
    tuningWarning_->setWordWrap(true);
    tuningWarning_->setStyleSheet(QStringLiteral("color: #b03a2e; font-weight: bold;"));
    tuningWarning_->hide();
    efficiencyChart_ = new EfficiencyChart(game_, this);
    // Fills the titles with empty cells before any run, so the height below measures real rows.
    showEfficiency();
    // As tall as its rows, the chart beside it as tall: the rest goes to the draws.
    const int efficiencyHeight = efficiency_->horizontalHeader()->sizeHint().height() +
                                 (BacktestTestCount + 1) * efficiency_->verticalHeader()->defaultSectionSize() +
                                 2 * efficiency_->frameWidth() + 2;
    // The horizontal scrollbar's height is added so a scrollbar, if one appears, does not cover
    // the last row. The chart gets the same height so the two line up.
    efficiency_->setFixedHeight(efficiencyHeight + efficiency_->horizontalScrollBar()->sizeHint().height());
    efficiencyChart_->setFixedHeight(efficiencyHeight + efficiency_->horizontalScrollBar()->sizeHint().height());
}

void BacktestWindow::layOut()
{
    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("回测最近"), this));
    controls->addWidget(count_);
    controls->addWidget(new QLabel(QStringLiteral("期"), this));
    controls->addWidget(all_);
    controls->addWidget(sinceSettings_);
    controls->addWidget(zhuijia_);
    controls->addStretch(1);
    controls->addWidget(start_);
    controls->addWidget(stop_);
    // Under the draws, which the user can make taller or shorter: the summary
    // and the balance, then whether the tests beat chance.
    auto* lower = new QWidget(this);
    auto* results = new QHBoxLayout;
    results->addWidget(summary_);
    results->addWidget(chart_, 1);
    auto* efficiency = new QHBoxLayout;
    efficiency->addWidget(efficiency_, 1);
    efficiency->addWidget(efficiencyChart_);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addLayout(results, 1);
    // Only the results row takes spare height; the efficiency row keeps its fixed height.
    lowerLayout->addLayout(efficiency);
    lowerLayout->addWidget(manyTests_);
    lowerLayout->addWidget(tuningWarning_);
    lowerLayout->addWidget(money_);
    // On a small screen the results scroll rather than push the buttons off it.
    auto* lowerScroll = new QScrollArea(this);
    lowerScroll->setWidget(lower);
    lowerScroll->setWidgetResizable(true);
    lowerScroll->setFrameShape(QFrame::NoFrame);
    lowerScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    // Neither the table nor the results can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(table_);
    splitter->addWidget(lowerScroll);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(csv_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(progress_);
    layout->addWidget(status_);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
}

void BacktestWindow::wire()
{
    // Count is editable only when neither box is ticked. Ticking 全部 jumps to the maximum, which is
    // the complete-draw count, or 1.
    connect(all_, &QCheckBox::toggled, count_, [this](bool all) {
        count_->setEnabled(!all && !sinceSettings_->isChecked());
        if (all)
            count_->setValue(count_->maximum());
    });
    // Since-settings decides the periods itself, so it locks both the count and 全部.
    connect(sinceSettings_, &QCheckBox::toggled, this, [this](bool since) {
        count_->setEnabled(!since && !all_->isChecked());
        all_->setEnabled(!since);
    });
    connect(start_, &QPushButton::clicked, this, [this] {
        if (sinceSettings_->isChecked())
            startSinceSettings();
        else
            start(count_->value());
    });
    connect(stop_, &QPushButton::clicked, this, &BacktestWindow::stop);
    connect(csv_, &QPushButton::clicked, this, &BacktestWindow::exportCsv);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
}

void BacktestWindow::sizeMoneyColumns(int draws)
{
    // The widest text each column can hold in a run of that many draws:
    // the loss of buying every ticket of one draw, of all of them.
    const std::int64_t tickets = mostTicketsPerDraw(game_);
    const std::int64_t cost = mostCostPerDraw(game_);
    const struct {
        int column;
        std::int64_t widest;
    } columns[] = {{BacktestModel::ColTickets, tickets},
                   {BacktestModel::ColCost, cost},
                   {BacktestModel::ColBalance, -cost},
                   {BacktestModel::ColRunningBalance, -cost * std::max(1, draws)}};
    QHeaderView* header = table_->horizontalHeader();
    const QFontMetrics cells(table_->font());
    // The cell's margins as the style draws them, either side.
    const int margins = 2 * (table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1) + 4;
    for (const auto& c : columns) {
        // Never narrower than the caption, so the header text is not clipped.
        const int width =
            std::max(cells.horizontalAdvance(QString::number(c.widest)) + margins, header->sectionSizeHint(c.column));
        // Fixed mode stops ResizeToContents from resizing the column as rows arrive during a run.
        header->setSectionResizeMode(c.column, QHeaderView::Fixed);
        header->resizeSection(c.column, width);
    }
}

void BacktestWindow::setRunning(bool running)
{
    running_ = running;
    start_->setEnabled(!running);
    // The count box is enabled only when no run is going and neither 全部 nor since-settings is
    // ticked.
    count_->setEnabled(!running && !all_->isChecked() && !sinceSettings_->isChecked());
    all_->setEnabled(!running && !sinceSettings_->isChecked());
    sinceSettings_->setEnabled(!running);
    zhuijia_->setEnabled(!running);
    // Export becomes possible only once a run has ended and left rows.
    csv_->setEnabled(!running && model_->rowCount() > 0);
    stop_->setEnabled(running);
}

int BacktestWindow::settingsChangedAfter() const
{
    try {
        const QSqlDatabase db = session_.store().main();
        // Unsaved settings were made just now, so the last complete period is the boundary and no
        // complete draw lies after it. Otherwise the stored change point is read.
        return session_.settingsChanged() ? analysis::LastCompletePeriod(db) : analysis::SettingsChangedAfter(db);
    } catch (const store::SqlFailure& failure) {
        qCWarning(UiLog, "when the settings were changed could not be read: %s", qPrintable(failure.message));
        return std::numeric_limits<int>::max(); // then any draw may have served to choose them
    }
}

void BacktestWindow::start(int count)
{
    // The period query is deferred so that it runs on the worker's own database handle.
    startPeriods([count](const QSqlDatabase& db) { return analysis::BacktestPeriods(db, count); }, count);
}

void BacktestWindow::startSinceSettings()
{
    if (running_)
        return;
    // The periods are counted here first so that an empty selection gives a message instead of an
    // empty run.
    const int after = settingsChangedAfter();
    std::size_t count = 0;
    try {
        count = analysis::BacktestPeriodsAfter(session_.store().main(), after).size();
    } catch (const store::SqlFailure& failure) {
        qCWarning(UiLog, "the draws after the settings could not be read: %s", qPrintable(failure.message));
    }
    // A read failure also leaves count at 0 and lands here.
    if (count == 0) {
        status_->setText(
            session_.settingsChanged()
                ? QStringLiteral("现在的过滤设置是刚改的（还没有保存），在它之后还没有开奖，没有可以用来判断它的期。")
                : QStringLiteral("过滤设置最后一次更改（第 %1 期开奖之后）以来还没有开奖，没有可以用来判断它的期。")
                      .arg(after));
        return;
    }
    // The count passed on is the expected total, used for the progress bar range and the column
    // widths.
    startPeriods([after](const QSqlDatabase& db) { return analysis::BacktestPeriodsAfter(db, after); },
                 static_cast<int>(count));
}

void BacktestWindow::startPeriods(const std::function<std::vector<int>(const QSqlDatabase&)>& periodsOf, int count)
{
    // Also guards start(), which has no check of its own.
    if (running_)
        return;
    // The settings as they are now, unsaved changes included.
    const FilterSettings settings = session_.settings();
    // Read now, on the window's thread, and handed to the worker by value.
    const int changedAfter = settingsChangedAfter();
    // A ticked but hidden box cannot turn on 追加 for a game without a 追加 price.
    const bool zhuijia = game_.zhuijiaYuan > 0 && zhuijia_->isChecked();
    // The shape is copied, so the worker does not reach the window's game_ for it.
    const GameShape shape = game_.shape;
    // Shared between the worker lambda, which fills them, and the completion lambda, which reads
    // them.
    auto run = std::make_shared<analysis::BacktestRun>();
    auto judgement = std::make_shared<Judgement>();
    // Every posted call checks this pointer, so a window already destroyed is skipped.
    const QPointer<BacktestWindow> self(this);
    // runJob returns false when another job holds the session; see the message below.
    const bool began = session_.runJob(
        Session::Run::Backtest, this,
        [self, run, judgement, settings, periodsOf, changedAfter, zhuijia, shape](const WorkContext& work) {
            const std::vector<int> periods = periodsOf(work.store().main());
            // The pacer thins out progress posts, but the final step (done == total) is always
            // posted.
            ReportPacer pacer;
            *run = analysis::RunBacktest(
                work.store(), periods, log::LoadPrizeTables(work.store().main(), work.store().game()),
                [&](int done, int total) {
                    if (pacer.ready() || done == total)
                        work.post([self, done, total] {
                            if (self)
                                self->showProgress(done, total);
                        });
                    // The callback returns work.stopWanted() each time it is called.
                    return work.stopWanted();
                },
                settings,
                // Each replayed draw joins the table and the chart as it comes.
                [&](const BacktestDraw& d) {
                    // The draw is captured by value into the posted call.
                    work.post([self, d] {
                        if (self)
                            self->showDraw(d);
                    });
                },
                zhuijia);
            // Judged here, not on the window's thread: the exact tests of a
            // long run take a moment.
            const JudgedDraws judged = DrawsToJudge(run->draws, 0, changedAfter);
            judgement->figures = BacktestEfficiency(judged.draws, shape);
            judgement->seen = judged.seen;
            judgement->judged = static_cast<int>(judged.draws.size());
            judgement->changedAfter = changedAfter;
        },
        [this, run, judgement, count](const QString& failure) {
            // Copied before ended, because ended's showResult redraws the efficiency table from
            // judgement_.
            judgement_ = *judgement;
            ended(*run, count, failure);
        });
    if (!began) {
        status_->setText(QStringLiteral("另一项操作正在进行，请等它结束后再开始回测。"));
        return;
    }
    // The view is cleared only once the job has surely begun. With no rows, showResult empties the
    // summary, money text and chart.
    model_->setDraws({});
    judgement_ = {};
    zhuijiaShown_ = zhuijia;
    // The chart prices tickets at the price this run uses.
    chart_->setTicketYuan(zhuijia ? game_.zhuijiaYuan : game_.ticketYuan);
    sizeMoneyColumns(count);
    showResult();
    setRunning(true);
    progress_->setRange(0, count);
    progress_->setValue(0);
    status_->setText(QStringLiteral("正在回测……"));
}

// The range is reset from the worker's total, which can differ from the expected count.
void BacktestWindow::showProgress(int done, int total)
{
    progress_->setRange(0, total);
    progress_->setValue(done);
    status_->setText(QStringLiteral("正在回测……已完成 %1/%2 期").arg(done).arg(total));
    Q_EMIT progressed(done, total);
}

void BacktestWindow::showDraw(const BacktestDraw& d)
{
    model_->appendDraw(d);
    table_->scrollToBottom();
    // The chart is redrawn from the first row's period to this draw's period, using the whole
    // running balance.
    chart_->setBalance(model_->summary().runningBalance, model_->draws().front().period, d.period);
}

void BacktestWindow::ended(const analysis::BacktestRun& run, int count, const QString& failure)
{
    // Replaces the rows added one by one with the run's own draws, which also rebuilds the full
    // summary; appendDraw only extended the running balance.
    model_->setDraws(run.draws);
    setRunning(false);
    // A failure reported by the job takes precedence over the run's own error text.
    const QString error = failure.isEmpty() ? run.error : failure;
    if (!failure.isEmpty() || !run.ok) {
        qCWarning(UiLog, "the backtest failed: %s", qPrintable(error));
        status_->setText(QStringLiteral("回测失败：%1").arg(error));
    } else if (run.stopped) {
        // Shows how many draws were replayed out of the count that was expected.
        status_->setText(QStringLiteral("已停止：回测了 %1/%2 期").arg(run.draws.size()).arg(count));
    } else {
        // Fills the bar in case the final progress post never arrived.
        progress_->setValue(progress_->maximum());
        status_->setText(QStringLiteral("回测完成：%1 期").arg(run.draws.size()));
    }
    showResult();
    Q_EMIT finished();
    // Set by closeEvent during the run. running_ is now false, so this close goes through.
    if (closeWanted_)
        close();
}

void BacktestWindow::stop()
{
    // Stops the session's run only when that run is a backtest, so another job is never stopped
    // from here.
    if (running_ && session_.run() == Session::Run::Backtest)
        session_.stopRun();
}

void BacktestWindow::showResult()
{
    const std::vector<BacktestDraw>& draws = model_->draws();
    showEfficiency();
    // With no rows, every result view is emptied instead of calling keptText on an empty list.
    if (draws.empty()) {
        summary_->clear();
        money_->clear();
        chart_->setBalance({}, 0, 0);
        return;
    }
    summary_->setText(keptText(model_->summary(), draws, game_));
    money_->setText(moneyText(model_->summary(), game_, zhuijiaShown_));
    chart_->setBalance(model_->summary().runningBalance, draws.front().period, draws.back().period);
    table_->scrollToBottom();
}

void BacktestWindow::showEfficiency()
{
    const std::vector<BacktestDraw>& draws = model_->draws();
    const EfficiencyFigures& figures = judgement_.figures;
    // The bound is inclusive, to cover the extra row made in buildEfficiency.
    for (int t = 0; t <= BacktestTestCount; ++t) {
        const FilterEfficiency& e = figures[static_cast<std::size_t>(t)];
        // Before any run, only the titles are shown.
        const QStringList cells = draws.empty()
                                      ? QStringList{log::EfficiencyTitle(t, game_), {}, {}, {}, {}, {}, {}, {}, {}}
                                      : QStringList{log::EfficiencyTitle(t, game_),
                                                    log::TestedShareText(e),
                                                    QString::number(e.leftOut),
                                                    log::TicketShareText(e.ticketShare),
                                                    log::RatioText(e.ratio),
                                                    log::RatioIntervalText(e),
                                                    log::VerdictPValueText(e, e.pBetter),
                                                    log::VerdictPValueText(e, e.pCorrected),
                                                    QString::fromUtf8(EfficiencyVerdictText(e.verdict))};
        for (int c = 0; c < EfficiencyColumns; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The title and verdict columns are left-aligned; the figures are right-aligned.
            item->setTextAlignment(c == 0 || c == EfficiencyColumns - 1 ? Qt::AlignLeft | Qt::AlignVCenter
                                                                        : Qt::AlignRight | Qt::AlignVCenter);
            // The all-tests row and every test judged Better are shown in bold.
            if (t == EfficiencyOfAll || e.verdict == EfficiencyVerdict::Better) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            // setItem replaces the cell's earlier item on each redraw.
            efficiency_->setItem(t, c, item);
        }
    }
    if (draws.empty()) {
        efficiencyChart_->clear();
        // With no draws, a fixed note explains what a backtest can show, in place of the
        // many-tests text.
        manyTests_->setText(QStringLiteral("在公平的开奖里，由过去的开奖得出的过滤不可能真正胜过随机；"
                                           "回测只能告诉你它的成绩是不是“不太可能只是运气”。"));
        tuningWarning_->hide();
        return;
    }
    efficiencyChart_->setFigures(figures);
    manyTests_->setText(log::ManyTestsText(JudgedTests(figures)));
    const QString warning = log::TuningWarningText(judgement_.seen, judgement_.judged, judgement_.changedAfter, false);
    // When there is a warning, a hint to tick 自设置以来 is appended; with no warning the label is
    // hidden.
    tuningWarning_->setText(warning.isEmpty() ? QString()
                                              : warning + QStringLiteral("勾选“自设置以来”只判断之后开出的期。"));
    tuningWarning_->setVisible(!warning.isEmpty());
}

void BacktestWindow::exportCsv()
{
    // Nothing is exported from an empty table, even when called directly.
    if (model_->rowCount() == 0)
        return;
    const QString path = chooseCsvPath_();
    // An empty path means the user cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    // An empty result means the file was written.
    const QString error = analysis::ExportBacktestCsv(path, session_.store().dataDir(), model_->draws(), game_);
    if (error.isEmpty())
        session_.prompts().inform(this, InfoTitle, QStringLiteral("回测结果已导出到：\n%1").arg(path));
    else
        session_.prompts().inform(this, InfoTitle, error, PromptIcon::Warning);
}

void BacktestWindow::closeEvent(QCloseEvent* event)
{
    // A run in progress is stopped first; the window closes when it has ended.
    if (running_) {
        closeWanted_ = true;
        stop();
        // Ignoring the event keeps the window open. ended calls close again once the run is over.
        event->ignore();
        return;
    }
    // The size is remembered only on a close that actually goes through.
    RememberSize(*this);
    QDialog::closeEvent(event);
}

void BacktestWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc closes the window the same way (stopping a run first).
    if (event->key() == Qt::Key_Escape) {
        // Esc goes through close, so closeEvent runs instead of QDialog's own Esc handling.
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace cq::ui::backtest
