// 回测 in the window: the settings in use replayed on past draws, the stop
// button and closing during a run, the CSV export and the options menu entry.
#include "RunningProgram.h"

#include "TestSupport.h"

#include "analysis/Backtest.h"
#include "analysis/Settings.h"
#include "analysis/SettingsChange.h"
#include "core/FilterEfficiency.h"
#include "history/Distribution.h"
#include "log/EfficiencyText.h"
#include "log/PrizeTables.h"
#include "log/WinningsText.h"
#include "store/Schema.h"
#include "ui/Session.h"
#include "ui/backtest/BacktestModel.h"
#include "ui/backtest/BacktestWindow.h"
#include "ui/backtest/BalanceChart.h"
#include "ui/backtest/EfficiencyChart.h"
#include "ui/main/OptionsMenu.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace cq;
using namespace cq::test;
using ui::backtest::BacktestWindow;

namespace {
// Only the middle sum slots marked: fewer tickets than the shipped settings keep.
void narrowTheSums(ui::Session& s)
{
    s.editSettings([](FilterSettings& f) {
        // Each slot from 1 through SlotCount is set, so any slot outside 4..6 that was marked
        // before is unmarked.
        for (int slot = 1; slot <= SlotCount; ++slot)
            f.params.kind[KindSum].slot[slot].selected = slot >= 4 && slot <= 6;
    });
}
} // namespace

TEST(BacktestWindow, ReplaysTheSettingsInUseAsTheAnalysisDoes)
{
    RunningProgram p;
    ui::Session& s = p.session();
    narrowTheSums(s);
    // The last argument gives the CSV path; none is needed here.
    BacktestWindow w(s, &p.window(), [] { return QString(); });
    // Replays the last six complete periods; waitIdle returns once the run is over.
    w.start(6);
    p.waitIdle();

    const std::vector<int> periods = analysis::BacktestPeriods(s.store().main(), 6);
    const auto prizes = log::LoadPrizeTables(s.store().main());
    // The reference run, made with the session's current settings, unsaved ones included.
    const analysis::BacktestRun inUse = analysis::RunBacktest(s.store(), periods, prizes, {}, s.settings());
    // A run made without the settings argument; the window's ticket counts must differ from it
    // somewhere.
    const analysis::BacktestRun stored = analysis::RunBacktest(s.store(), periods, prizes);
    ASSERT_TRUE(inUse.ok);
    const std::vector<BacktestDraw>& shown = w.model()->draws();
    ASSERT_EQ(shown.size(), 6u);
    bool differsFromStored = false;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].period, periods[i]);
        EXPECT_EQ(shown[i].rejectedBy, inUse.draws[i].rejectedBy);
        EXPECT_EQ(shown[i].tickets, inUse.draws[i].tickets);
        EXPECT_EQ(shown[i].prizes.winnings, inUse.draws[i].prizes.winnings);
        differsFromStored |= shown[i].tickets != stored.draws[i].tickets;
    }
    EXPECT_TRUE(differsFromStored) << "the unsaved marks are the ones replayed";
    // The running balance of the last row, row 5, equals the summary's balance.
    EXPECT_EQ(w.model()->index(5, ui::backtest::BacktestModel::ColRunningBalance).data().toLongLong(),
              w.model()->summary().balance());
    EXPECT_TRUE(w.summary()->text().contains(QStringLiteral("全部通过：")));
    EXPECT_TRUE(w.money()->text().contains(QStringLiteral("盈亏")));
    // A finished run leaves the bar full, CSV export enabled and stop disabled.
    EXPECT_EQ(w.progressBar()->value(), w.progressBar()->maximum());
    EXPECT_TRUE(w.status()->text().startsWith(QStringLiteral("回测完成")));
    EXPECT_TRUE(w.csvButton()->isEnabled());
    EXPECT_FALSE(w.stopButton()->isEnabled());

    // Under the summary: each test and all together against chance, the
    // figures of the draws shown, and their ratios drawn.
    const auto efficiency = BacktestEfficiency(inUse.draws);
    // One row for each test, plus one for all the tests together, so t runs from 0 to
    // BacktestTestCount inclusive.
    ASSERT_EQ(w.efficiencyTable()->rowCount(), BacktestTestCount + 1);
    for (int t = 0; t <= BacktestTestCount; ++t) {
        const FilterEfficiency& e = efficiency[static_cast<std::size_t>(t)];
        // Captures t by reference, so each call reads the row of the current iteration.
        const auto cell = [&](int c) { return w.efficiencyTable()->item(t, c)->text(); };
        EXPECT_EQ(cell(0), log::EfficiencyTitle(t));
        EXPECT_EQ(cell(1), log::TestedShareText(e));
        EXPECT_EQ(cell(2), QString::number(e.leftOut));
        EXPECT_EQ(cell(4), log::RatioText(e.ratio)) << t;
        EXPECT_EQ(cell(6), log::VerdictPValueText(e, e.pBetter)) << t;
        EXPECT_EQ(cell(7), log::VerdictPValueText(e, e.pCorrected)) << t;
        EXPECT_EQ(cell(8), QString::fromUtf8(EfficiencyVerdictText(e.verdict))) << t;
    }
    EXPECT_EQ(w.manyTests()->text(), log::ManyTestsText(JudgedTests(efficiency)));
    // The marks in use were changed just now: every draw judged may have
    // served to choose them.
    EXPECT_FALSE(w.tuningWarning()->isHidden());
    EXPECT_TRUE(w.tuningWarning()->text().contains(QStringLiteral("用来判断的 6 期全都")));
    const ui::backtest::EfficiencyChartRenderer& chart = w.efficiencyChart()->renderer();
    EXPECT_FALSE(chart.empty());
    // 10 raised to any power is above zero, so the lower bound can only be checked when the lowest
    // figure is above zero.
    if (efficiency[EfficiencyOfAll].low > 0) {
        EXPECT_LE(std::pow(10.0, chart.lowDecade()), efficiency[EfficiencyOfAll].low);
    }
    EXPECT_GE(std::pow(10.0, chart.highDecade()), efficiency[EfficiencyOfAll].high);
}

// The stop button, and closing the window, end a run over every draw early;
// what was replayed stays shown.
TEST(BacktestWindow, StopAndCloseEndARunEarly)
{
    // Each way of ending the run gets its own fresh program and window.
    for (const bool byClosing : {false, true}) {
        SCOPED_TRACE(byClosing);
        RunningProgram p;
        BacktestWindow w(p.session(), &p.window(), [] { return QString(); });
        w.show();
        w.allBox()->setChecked(true);
        // Read after ticking all, this count is the total an early end must stay below.
        const int all = w.countBox()->value();
        bool stopEnabledDuringRun = false;
        int rowsShown = -1, doneAtStop = -1;
        QObject::connect(&w, &BacktestWindow::progressed, &w, [&](int done, int) {
            // Acts only once, at the first report with at least three draws done; doneAtStop stays
            // negative until then.
            if (done < 3 || doneAtStop >= 0)
                return;
            stopEnabledDuringRun = w.stopButton()->isEnabled();
            rowsShown = w.model()->rowCount();
            doneAtStop = done;
            if (byClosing)
                w.close();
            else
                w.stopButton()->click();
        });
        w.startButton()->click();
        p.waitIdle();
        EXPECT_FALSE(w.running());
        EXPECT_TRUE(stopEnabledDuringRun);
        // The table holds as many rows as draws were done when the stop came, so rows are added
        // during the run.
        EXPECT_EQ(rowsShown, doneAtStop) << "the replayed draws are in the table while the run goes on";
        EXPECT_GE(w.model()->rowCount(), 3);
        EXPECT_LT(w.model()->rowCount(), all);
        EXPECT_TRUE(w.status()->text().startsWith(QStringLiteral("已停止")));
        // Closing leaves the window hidden; the stop button leaves it shown.
        EXPECT_EQ(w.isVisible(), !byClosing);
        EXPECT_TRUE(w.startButton()->isEnabled());
    }
}

TEST(BacktestWindow, ExportsTheTableAsCsvButNeverIntoTheDataFolder)
{
    RunningProgram p;
    QTemporaryDir dir;
    QString target = dir.filePath(QStringLiteral("回测.csv"));
    // Captures target by reference, so when target is reassigned below, the window's next export
    // goes to the new path.
    BacktestWindow w(p.session(), &p.window(), [&] { return target; });
    w.start(3);
    p.waitIdle();
    w.exportCsv();
    QFile csv(target);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    // A UTF-8 byte order mark, then the heading.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" "总期数,期数,开奖号码"));
    // Each line ends in CRLF: one heading and one line for each of the three draws.
    EXPECT_EQ(bytes.count("\r\n"), 4) << "the heading and three draws";
    EXPECT_TRUE(p.prompts.asked.back().text.contains(target));

    // The second export aims at the store's own file; a warning is shown and the file's bytes stay
    // as they were.
    target = p.session().store().dataDir() + QStringLiteral("/chengqiong.db");
    QFile store(target);
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const QByteArray before = store.readAll();
    store.close();
    w.exportCsv();
    EXPECT_EQ(p.prompts.asked.back().icon, ui::PromptIcon::Warning);
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_EQ(store.readAll(), before) << "the store is never written over";
}

TEST(BacktestWindow, TheOptionsMenuOpensOneWindow)
{
    RunningProgram p;
    p.window().options()->run(ui::OptionsMenu::Backtest);
    // Run twice; the second run must not open a second window.
    p.window().options()->run(ui::OptionsMenu::Backtest);
    const auto windows = p.window().findChildren<BacktestWindow*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows[0]->isVisible());
    EXPECT_EQ(windows[0]->windowTitle(), QStringLiteral("回测"));
    windows[0]->close();
}

// During a run and after it, the number columns show their values whole,
// up to the loss of buying every ticket of every draw of the run.
TEST(BacktestWindow, NumberColumnsHoldTheWidestValuesOfTheRun)
{
    RunningProgram p;
    BacktestWindow w(p.session(), &p.window(), [] { return QString(); });
    w.show();
    constexpr int Draws = 3;
    w.start(Draws);
    p.waitIdle();
    // Every draw bought whole: C(33,6) × 16 tickets, nothing won.
    const std::int64_t tickets = 1'107'568LL * 16;
    for (int i = 0; i < Draws; ++i) {
        // Copies the first draw each time, so every appended row is that draw with its figures
        // replaced.
        BacktestDraw d = w.model()->draws().front();
        d.tickets = tickets;
        d.prizes.tickets = tickets;
        d.prizes.cost = tickets * TicketCostYuan;
        d.prizes.winnings = 0;
        w.model()->appendDraw(d);
    }
    // Lets queued events reach the table before its column widths are measured.
    QCoreApplication::processEvents();
    using M = ui::backtest::BacktestModel;
    const int last = w.model()->rowCount() - 1;
    // The three appended draws win nothing, so the balance falls by Draws × tickets ×
    // TicketCostYuan from the last replayed row (row 2) to row 5.
    EXPECT_EQ(w.model()->index(last, M::ColRunningBalance).data().toLongLong(),
              w.model()->index(Draws - 1, M::ColRunningBalance).data().toLongLong() - Draws * tickets * TicketCostYuan);
    for (int row = 0; row <= last; ++row)
        for (int c : {M::ColTickets, M::ColCost, M::ColBalance, M::ColRunningBalance}) {
            const QModelIndex cell = w.model()->index(row, c);
            // A cell's text is cut whenever its wanted width is larger than its column.
            EXPECT_LE(w.table()->sizeHintForIndex(cell).width(), w.table()->columnWidth(c))
                << "row " << row << " column " << c << " \"" << cell.data().toString().toStdString() << "\" is cut";
        }
}

// 自设置以来: only the draws after the last change of the settings in use
// are replayed, and they carry no warning; a run over earlier draws does;
// settings changed and not yet saved have no draw after them.
TEST(BacktestWindow, SinceTheSettingsJudgesOnlyTheDrawsAfterTheirChange)
{
    RunningProgram p;
    ui::Session& s = p.session();
    const int last = analysis::LastCompletePeriod(s.store().main());
    Sql(s.store().main(), QStringLiteral("UPDATE 程序设置 SET 值=? WHERE 名称=?"),
        {QString::number(last - 4), store::SettingSettingsChangedAfter});
    BacktestWindow w(s, &p.window(), [] { return QString(); });
    w.show();
    w.sinceSettingsBox()->setChecked(true);
    EXPECT_FALSE(w.countBox()->isEnabled());
    // While 自设置以来 is ticked, the count and all boxes are disabled.
    EXPECT_FALSE(w.allBox()->isEnabled());
    w.startButton()->click();
    p.waitIdle();
    ASSERT_EQ(w.model()->draws().size(), 4u);
    EXPECT_EQ(w.model()->draws().front().period, last - 3);
    EXPECT_TRUE(w.tuningWarning()->isHidden());

    w.sinceSettingsBox()->setChecked(false);
    EXPECT_TRUE(w.countBox()->isEnabled());
    // Six draws, last − 5 through last; two of them, last − 5 and last − 4, come at or before the
    // change, hence 6 期中有 2 期.
    w.countBox()->setValue(6);
    w.startButton()->click();
    p.waitIdle();
    ASSERT_EQ(w.model()->draws().size(), 6u);
    EXPECT_FALSE(w.tuningWarning()->isHidden());
    EXPECT_TRUE(w.tuningWarning()->text().contains(QStringLiteral("用来判断的 6 期中有 2 期")));

    // Unsaved marks have no draw after them, so the run is refused and the earlier six rows stay.
    narrowTheSums(s);
    w.sinceSettingsBox()->setChecked(true);
    w.startButton()->click();
    p.waitIdle();
    EXPECT_TRUE(w.status()->text().contains(QStringLiteral("刚改的"))) << w.status()->text().toStdString();
    EXPECT_EQ(w.model()->draws().size(), 6u) << "the last run stays shown";
}

// The window fits a 1280×720 screen with its buttons in sight, opens within
// the screen it is on, and keeps the size it was last closed at.
TEST(BacktestWindow, FitsTheScreenAndKeepsItsLastSize)
{
    RunningProgram p;
    const QSize least = [&] {
        BacktestWindow w(p.session(), &p.window(), [] { return QString(); });
        // The window only serves to measure its least size and is destroyed when the lambda
        // returns.
        return w.minimumSizeHint();
    }();
    EXPECT_LE(least.width(), 1280 - 16);
    EXPECT_LE(least.height(), 720 - 48) << "taller than a 1280×720 screen leaves it";

    const QRect free = p.window().screen()->availableGeometry();
    // The least size grown by 30 × 20, kept inside the free area less the same 16 and 48 pixels.
    const QSize wanted(std::min(free.width() - 16, least.width() + 30),
                       std::min(free.height() - 48, least.height() + 20));
    {
        BacktestWindow w(p.session(), &p.window(), [] { return QString(); });
        w.show();
        EXPECT_TRUE(free.contains(w.geometry())) << "opens within the screen";
        for (QPushButton* b : {w.startButton(), w.stopButton(), w.csvButton()}) {
            // The button's rectangle in window coordinates, to check that it lies inside the
            // window.
            const QRect inWindow(b->mapTo(&w, QPoint(0, 0)), b->size());
            EXPECT_TRUE(w.rect().contains(inWindow)) << b->text().toStdString();
        }
        w.resize(wanted);
        w.close();
    }
    BacktestWindow again(p.session(), &p.window(), [] { return QString(); });
    // The size set before closing is the one a new window opens at.
    EXPECT_EQ(again.size(), wanted);
}

// On 大乐透: the draws written as five fronts and two backs, the back test
// named 后区, the efficiency figures over 大乐透's tickets, and the CSV with its
// nine levels. 追加 (offered only where the game sells it) replays the draws
// as the analysis does with it: 3 元 a ticket.
TEST(BacktestWindow, ServesDaletouWithItsZhuijiaSwitch)
{
    {
        ScratchStore ssq;
        ScriptedPrompt prompts;
        ui::Session s(ssq.open(), prompts);
        const BacktestWindow w(s, nullptr, [] { return QString(); });
        // The default scratch store plays 双色球, so the 追加 box is hidden there.
        EXPECT_TRUE(w.zhuijiaBox()->isHidden()) << "双色球 has no 追加";
    }
    ScratchStore scratch;
    ScriptedPrompt prompts;
    store::Store& store = scratch.open(DltGame());
    ui::Session s(store, prompts);
    // Loads the stored 大乐透 settings into the session.
    s.editSettings([&](FilterSettings& f) { analysis::LoadSettings(store.main(), f, DltGame()); });
    // As the program does once its window is up: the zone filter reads it.
    ASSERT_TRUE(history::RebuildDistribution(store, s.settings().marks));
    QTemporaryDir dir;
    const QString csvPath = dir.filePath(QStringLiteral("回测.csv"));
    BacktestWindow w(s, nullptr, [&] { return csvPath; });
    EXPECT_FALSE(w.zhuijiaBox()->isHidden());
    const std::vector<int> periods = analysis::BacktestPeriods(store.main(), 4);
    const auto prizes = log::LoadPrizeTables(store.main());
    // Five two-digit fronts, each followed by a space, then a plus sign, then two backs separated
    // by a space.
    const QRegularExpression dltTicket(QStringLiteral("^(\\d\\d ){5}\\+ \\d\\d \\d\\d$"));

    for (const bool zhuijia : {false, true}) {
        SCOPED_TRACE(zhuijia);
        w.zhuijiaBox()->setChecked(zhuijia);
        w.start(4);
        // Waits up to 60 s for both the window and the session to stop running.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.running() && !s.running(); }, 60'000));
        const analysis::BacktestRun expected =
            analysis::RunBacktest(store, periods, prizes, {}, s.settings(), {}, zhuijia);
        ASSERT_TRUE(expected.ok);
        const std::vector<BacktestDraw>& shown = w.model()->draws();
        ASSERT_EQ(shown.size(), 4u);
        EXPECT_GT(w.model()->summary().tickets, 0) << "the stored settings keep tickets to buy";
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].period, periods[i]);
            EXPECT_EQ(shown[i].rejectedBy, expected.draws[i].rejectedBy);
            EXPECT_EQ(shown[i].tickets, expected.draws[i].tickets);
            EXPECT_EQ(shown[i].prizes.winnings, expected.draws[i].prizes.winnings);
            // 3 yuan a ticket with 追加 and 2 without: 10 tickets cost 30 or 20.
            EXPECT_EQ(shown[i].prizes.cost, shown[i].tickets * (zhuijia ? 3 : 2));
            const QString text =
                w.model()->index(static_cast<int>(i), ui::backtest::BacktestModel::ColDraw).data().toString();
            EXPECT_TRUE(dltTicket.match(text).hasMatch()) << text.toStdString();
        }
        // Efficiency is computed over 大乐透's tickets, using DltShape.
        const auto efficiency = BacktestEfficiency(expected.draws, DltShape);
        for (int t = 0; t <= BacktestTestCount; ++t) {
            const FilterEfficiency& e = efficiency[static_cast<std::size_t>(t)];
            EXPECT_EQ(w.efficiencyTable()->item(t, 3)->text(), log::TicketShareText(e.ticketShare)) << t;
            EXPECT_EQ(w.efficiencyTable()->item(t, 4)->text(), log::RatioText(e.ratio)) << t;
        }
        EXPECT_EQ(w.efficiencyTable()->item(TestBlue, 0)->text(), QStringLiteral("后区"));
        EXPECT_TRUE(w.summary()->text().contains(QStringLiteral("    后区  "))) << w.summary()->text().toStdString();
        EXPECT_EQ(w.money()->text().startsWith(QStringLiteral("追加投注，每注 3 元。")), zhuijia);
        EXPECT_TRUE(w.chart()->toolTip().contains(zhuijia ? QStringLiteral("每注 3 元") : QStringLiteral("每注 2 元")));
    }

    // Exports the run that is shown last, the one made with 追加.
    w.exportCsv();
    QFile csv(csvPath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral(",八等奖,九等奖,浮动未计,"))) << text.left(200).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("临时奖")));
    // In the CSV the plus sign has no spaces around it, unlike in the table.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(",(\\d\\d ){4}\\d\\d\\+\\d\\d \\d\\d,"))));
}

// The amounts on the left never stand over one another: a small high beside
// zero is left to its line.
TEST(BalanceChart, AxisLabelsNeverOverlap)
{
    const QFont font;
    const QFontMetricsF metrics(font);
    const QRectF area(0, 0, 360, 180);
    for (const std::vector<std::int64_t>& balance : std::vector<std::vector<std::int64_t>>{
             {550, -500'000}, {-3, -4, 1'000'000}, {0}, {-20, -500'000, -1'000'000}, {400'000, 300'000, -300'000}}) {
        // Each series is drawn from draw 1 through its own length.
        const ui::backtest::BalanceChartRenderer chart(balance, 1, static_cast<int>(balance.size()));
        const auto labels = chart.axisLabels(area, metrics);
        ASSERT_FALSE(labels.empty());
        // The first label is always zero, even when every balance is far from it.
        EXPECT_EQ(labels.front().value, 0) << "zero is always labelled";
        // Every pair of labels is checked for overlap, not only neighbouring ones.
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].box.intersects(labels[j].box))
                    << labels[i].text.toStdString() << " over " << labels[j].text.toStdString();
    }
}
