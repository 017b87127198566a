// 号码缩水 and 取消缩水 from the log view: the period, the run, the messages,
// the deletion with renumbering, and cancelling.
#include "LogCommandFixture.h"

#include "analysis/PeriodSettings.h"
#include "history/Distribution.h"
#include "store/Store.h"
#include "store/StoreHealth.h"
#include "ui/logcmd/frmcompressOption.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

using namespace cq;
using namespace cq::test;
using ui::PromptAnswer;
using ui::PromptButtons;
using ui::PromptIcon;
using ui::logcmd::frmcompressOption;

namespace {

// The reduction's worked example: against r0, r1 shares 6 points, r2 5, r3 1.
const Ticket r0{{1, 2, 3, 4, 5, 6}, 7};
// Counting the blue as a point, r1 matches r0 in five reds plus the blue, for 6 points. r2 differs
// from r0 in its last red and its blue, for 5 points. r3 matches r0 only in the blue 7, for 1
// point.
const Ticket r1{{1, 2, 3, 4, 5, 7}, 7};
const Ticket r2{{1, 2, 3, 4, 5, 8}, 9};
const Ticket r3{{10, 11, 12, 13, 14, 15}, 7};

// The line of the verified guarantee in the deletion question.
QString verified(const char* type, int rows, std::size_t kept, int level)
{
    // Starts with \r\n so it can be appended directly to the question. For example,
    // verified("保五型", 4, 2, 5) fills in the 4 rows before, the 2 kept and level 5.
    return QStringLiteral("\r\n%1：已核验，原有 %2 注中任一注开出，保留的 %3 注中至少有一注中 %4 个号码")
        .arg(QString::fromUtf8(type)).arg(rows).arg(kept).arg(level);
}

// Every deletion question ends with this text, whether it follows a reduction or a filter.
const QString deletionWarning = QStringLiteral(
    "\r\n注意：如果你之后还想进一步的压缩号码,请不要删除;\r\n删除后无法撤消!但只有删除后才能导出正确的数据!");

class ShrinkCommand : public LogCommandFixture {
protected:
    // Queues the answer to the options dialog: only the given filters on, the
    // option chosen, then 确认.
    void chooseOptions(std::set<int> filtersOn, int option, int way = 0)
    {
        // The timer runs the lambda from inside the dialog's own loop. All ten filter boxes are
        // set, so only the listed filters stay on. As the cases below use it, option 0..2 stands
        // for 保六, 保五 and 保四 and option 3 for filtering alone; way 0 is the row order and way 1 is
        // 最少注数.
        whenShown<frmcompressOption>([filtersOn, option, way](frmcompressOption* d) {
            for (int i = 0; i < 10; ++i)
                d->filterBox(i)->setChecked(filtersOn.count(i) > 0);
            d->levelOption(option)->click();
            d->reductionOption(way)->click();
            d->confirmButton()->click();
        });
    }
    void shrink(std::set<int> filtersOn, int option, int way = 0)
    {
        chooseOptions(std::move(filtersOn), option, way);
        click(Panel::Shrink);
        // Exactly one options dialog must come, so each loop resets dialogsSeen before it calls
        // shrink.
        ASSERT_EQ(dialogsSeen, 1);
    }
    // (序号, 缩水标记, first red) of the period's rows in the order they were written.
    struct Row {
        int serial;
        QVariant mark;
        int firstRed;
        int blue;
        bool operator==(const Row& o) const
        {
            return serial == o.serial && mark == o.mark && firstRed == o.firstRed && blue == o.blue;
        }
    };
    // ORDER BY ID gives the written order, because addTickets hands out increasing IDs.
    std::vector<Row> periodRows(int period) const
    {
        QSqlQuery q(store->main());
        q.prepare(QStringLiteral("SELECT 序号,缩水标记,红球A,蓝球 FROM 日志表 WHERE 总期数=? ORDER BY ID"));
        q.addBindValue(period);
        EXPECT_TRUE(q.exec());
        std::vector<Row> out;
        while (q.next())
            out.push_back({q.value(0).toInt(), q.value(1), q.value(2).toInt(), q.value(3).toInt()});
        return out;
    }
};

TEST_F(ShrinkCommand, YesDeletesTheRemovedAndNumbersTheSurvivorsInWrittenOrder)
{
    const struct {
        int option;
        int level;
        const char* type;
        std::vector<Ticket> survivors;
    } cases[] = {
        {0, 6, "保六型", {r0, r2, r3}},
        {1, 5, "保五型", {r0, r3}},
        {2, 4, "保四型", {r0, r3}},
    };
    // At level 6 only r1 is covered by r0 (6 points), so r0, r2 and r3 remain. At levels 5 and 4,
    // r2's 5 points also fall under r0, which leaves r0 and r3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Sql(store->main(), QStringLiteral("DELETE FROM 日志表"));
        prompts.asked.clear();
        dialogsSeen = 0;
        addTickets(current, {r0, r1, r2, r3});
        panel->ShowLogGrid(current, 0);
        settle();
        // Yes is queued only for the deletion question; without a queued answer the script answers
        // No.
        prompts.answerNext(PromptAnswer::Yes);

        shrink({}, c.option);

        ASSERT_EQ(prompts.asked.size(), 1u);
        const auto& q = prompts.asked[0];
        EXPECT_EQ(q.title, QStringLiteral("信息提示"));
        EXPECT_EQ(q.text, QStringLiteral("已完成缩水(保 %1 型)!是否要删除已经被缩水的号码？").arg(c.level) +
                              verified(c.type, 4, c.survivors.size(), c.level) + deletionWarning);
        EXPECT_EQ(q.buttons, PromptButtons::YesNo);
        EXPECT_EQ(q.icon, PromptIcon::Information);
        EXPECT_EQ(q.defaultAnswer, PromptAnswer::No) << "Enter must not delete the removed rows";

        std::vector<Row> expected;
        for (std::size_t i = 0; i < c.survivors.size(); ++i)
            expected.push_back({static_cast<int>(i) + 1, 1, c.survivors[i].reds[0], c.survivors[i].blue});
        EXPECT_EQ(periodRows(current), expected);
        EXPECT_EQ(shownRows(), static_cast<int>(c.survivors.size()));
        EXPECT_FALSE(enabled(Panel::CancelShrink));
        EXPECT_TRUE(enabled(Panel::Shrink));
        EXPECT_EQ(commands()->periodBox()->text(), QString::number(current));
        EXPECT_FALSE(busyLeftOn());
        EXPECT_FALSE(session->logTaskRunning());
    }
}

TEST_F(ShrinkCommand, NoKeepsTheMarkedRowsAndCancelShrinkShowsThemAgain)
{
    // A past confirmed draw, added as the fifth ticket. Filter 0 marks it -1, while the reduction
    // alone keeps it.
    const Ticket earlierDraw = drawOf(current - 5);
    const struct {
        std::set<int> filters;
        int option;
        QString question;
        std::vector<int> marks; // r0, r1, r2, r3, the earlier draw
    } cases[] = {
        {{}, 0, QStringLiteral("已完成缩水(保 6 型)!是否要删除已经被缩水的号码？") + verified("保六型", 5, 4, 6), {1, -1, 1, 1, 1}},
        {{0}, 3, QStringLiteral("号码已完成条件过滤!是否要删除已经被过滤掉的号码？"), {1, 1, 1, 1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        Sql(store->main(), QStringLiteral("DELETE FROM 日志表"));
        prompts.asked.clear();
        dialogsSeen = 0;
        addTickets(current, {r0, r1, r2, r3, earlierDraw});
        panel->ShowLogGrid(current, 0);
        settle();

        // After No, removed rows carry -1 and survivors 1, and every 序号 stays as it was written.
        shrink(c.filters, c.option); // the script answers No

        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text, c.question + deletionWarning);
        const std::vector<Row> stored = periodRows(current);
        ASSERT_EQ(stored.size(), 5u);
        for (std::size_t i = 0; i < stored.size(); ++i) {
            EXPECT_EQ(stored[i].mark.toInt(), c.marks[i]) << i;
            EXPECT_EQ(stored[i].serial, static_cast<int>(i) + 1) << "no renumbering";
        }
        EXPECT_EQ(shownRows(), 4) << "the survivors";
        EXPECT_TRUE(enabled(Panel::CancelShrink));

        // 取消缩水 brings all five rows back into view without deleting anything.
        click(Panel::CancelShrink);
        EXPECT_EQ(shownRows(), 5) << "the whole period again";
        EXPECT_FALSE(enabled(Panel::CancelShrink));
        EXPECT_EQ(periodRows(current).size(), 5u);
        EXPECT_FALSE(busyLeftOn());
    }
}

// 最少注数 keeps the middle row alone where the row order keeps both ends.
TEST_F(ShrinkCommand, LeastKeepsFewerWithTheVerifiedGuarantee)
{
    // Counting the blue, b shares 6 points with both a and c, while a and c share only 5. In row
    // order, a is kept, b is covered by a, and c is not covered by a, which gives {1,-1,1}. 最少注数
    // keeps b alone, which gives {-1,1,-1}.
    const Ticket a{{1, 2, 3, 4, 5, 6}, 1};
    const Ticket b{{1, 2, 3, 4, 5, 7}, 1};
    const Ticket c{{1, 2, 3, 4, 7, 8}, 1};
    const struct {
        int way;
        std::vector<int> marks;
    } cases[] = {{0, {1, -1, 1}}, {1, {-1, 1, -1}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.way);
        Sql(store->main(), QStringLiteral("DELETE FROM 日志表"));
        prompts.asked.clear();
        dialogsSeen = 0;
        addTickets(current, {a, b, c});
        panel->ShowLogGrid(current, 0);
        settle();

        shrink({}, 0, k.way); // the script answers No

        // kept counts the rows marked 1 and feeds the verified line.
        const std::size_t kept = static_cast<std::size_t>(std::count(k.marks.begin(), k.marks.end(), 1));
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text, QStringLiteral("已完成缩水(保 6 型)!是否要删除已经被缩水的号码？") +
                                             verified("保六型", 3, kept, 6) + deletionWarning);
        const std::vector<Row> stored = periodRows(current);
        ASSERT_EQ(stored.size(), 3u);
        for (std::size_t i = 0; i < stored.size(); ++i)
            EXPECT_EQ(stored[i].mark.toInt(), k.marks[i]) << i;
        EXPECT_FALSE(busyLeftOn());
        EXPECT_FALSE(session->logTaskRunning());
    }
}

TEST_F(ShrinkCommand, NothingRemovedSaysSoWithoutAskingToDelete)
{
    const struct {
        int option;
        QString message; // %1 the period
    } cases[] = {
        {3, QStringLiteral("操作已经完成!%1期按你所选的条件已没有可以过滤的号码了！")},
        {0, QStringLiteral("操作已经完成!%1期(保 6 型)已没有可以可压缩的号码了！")},
        {2, QStringLiteral("操作已经完成!%1期(保 4 型)已没有可以可压缩的号码了！")},
    };
    // With only the blue in common, no level finds a row to drop, and option 3 with no filters on
    // removes nothing.
    addTickets(current, {r0, r3}); // sharing only the blue
    panel->ShowLogGrid(current, 0);
    settle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        prompts.asked.clear();
        dialogsSeen = 0;
        shrink({}, c.option);
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text, c.message.arg(current));
        EXPECT_EQ(prompts.asked[0].title, QStringLiteral("信息提示"));
        EXPECT_EQ(prompts.asked[0].buttons, PromptButtons::Ok);
        EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Information);
        // Nothing was removed, yet both rows still carry mark 1.
        EXPECT_EQ(rows(QStringLiteral("缩水标记=1 AND 总期数=%1").arg(current)), 2);
        EXPECT_TRUE(enabled(Panel::Shrink));
        EXPECT_FALSE(enabled(Panel::CancelShrink));
        EXPECT_FALSE(busyLeftOn());
    }
}

TEST_F(ShrinkCommand, FiltersRemovingEverythingWarnAndShowTheWholePeriod)
{
    // The three previous draws as tickets; the test expects filter 0 to remove all three.
    addTickets(current, {drawOf(current - 1), drawOf(current - 2), drawOf(current - 3)});
    panel->ShowLogGrid(current, 0);
    settle();

    shrink({0}, 0);

    ASSERT_EQ(prompts.asked.size(), 1u) << "no deletion question";
    EXPECT_EQ(prompts.asked[0].text,
              QStringLiteral("号码过滤后已没有符合条件的记录！请重新设定过滤项或重设各参数的值！！"));
    EXPECT_EQ(prompts.asked[0].title, QStringLiteral("信息提示"));
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Warning);
    // The rows are marked -1 and kept, and the grid still lists the whole period.
    EXPECT_EQ(rows(QStringLiteral("缩水标记=-1 AND 总期数=%1").arg(current)), 3) << "marked, not deleted";
    EXPECT_EQ(shownRows(), 3);
    EXPECT_EQ(shownPeriods(), std::set<int>{current});
    EXPECT_FALSE(enabled(Panel::CancelShrink));
    EXPECT_FALSE(busyLeftOn());
}

TEST_F(ShrinkCommand, CancellingChangesNothingAndLeavesNoBusyNotice)
{
    addTickets(current, {r0, r1, r2, r3});
    panel->ShowLogGrid(current, 0);
    settle();
    // The options dialog is cancelled, so no prompt comes, no row gets a 缩水标记, and the window hold
    // is released.
    whenShown<frmcompressOption>([](frmcompressOption* d) { d->cancelButton()->click(); });

    click(Panel::Shrink);

    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(rows(QStringLiteral("缩水标记 IS NOT NULL")), 0);
    EXPECT_FALSE(busyLeftOn());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(enabled(Panel::Shrink));
    EXPECT_EQ(shownRows(), 4);
}

TEST_F(ShrinkCommand, ThePeriodIsTheGridsElseTheLeds)
{
    const int past = current - 7;
    const int ledOnly = current - 9;
    addTickets(past, {r0, r1});
    addTickets(ledOnly, {r2, r3, r1});

    // No current row: the first row's period.
    panel->ShowLogGrid(past, 0);
    settle();
    // With no current row, the period comes from the first row, which is past.
    grid()->setCurrentIndex({});
    shrink({}, 0);
    EXPECT_EQ(rows(QStringLiteral("缩水标记 IS NOT NULL AND 总期数=%1").arg(past)), 2);
    // ledOnly's rows stay untouched.
    EXPECT_EQ(rows(QStringLiteral("缩水标记 IS NOT NULL AND 总期数<>%1").arg(past)), 0);
    EXPECT_EQ(commands()->periodBox()->text(), QString::number(past));

    // An empty grid (号码缩水 is disabled then; the command itself still runs): the LED's period.
    panel->ShowLogGrid(current, 0);
    settle();
    ASSERT_EQ(shownRows(), 0);
    EXPECT_FALSE(enabled(Panel::Shrink));
    ledPeriod = ledOnly;
    chooseOptions({}, 3);
    // Called directly because the button is disabled; the period comes from the LED callback.
    logCommands->shrink();
    settle();
    // Option 3 with no filters marks all three of ledOnly's rows 1.
    EXPECT_EQ(rows(QStringLiteral("缩水标记=1 AND 总期数=%1").arg(ledOnly)), 3);
    EXPECT_EQ(commands()->periodBox()->text(), QString::number(ledOnly));
}

} // namespace

// The zone filter of both programs tests the slot values of the draw being
// worked on, not of the period shrunk: the window and the command line mark
// the same rows of an early period.
TEST_F(ShrinkCommand, TheWindowAndTheCommandLineAgreeOnThePeriodTheZoneFilterTests)
{
    const int early = 30;
    // The distribution is rebuilt before the settings that depend on it are read.
    history::RebuildDistribution(*store, session->settings().marks);
    // Zone A does not allow its two largest counts; both programs read these settings.
    session->editSettings([](FilterSettings& f) {
        // Only zone 1's slots 1 and 2 are deselected (z != 1 || s >= 3). saveSettings stores this
        // choice where the command line can read it.
        for (int z = 1; z <= ZoneCount; ++z) {
            for (int s = 1; s <= SlotCount; ++s)
                f.zones.zone[z].slot[s].selected = z != 1 || s >= 3;
        }
    });
    session->saveSettings();
    // The period matters: its zone slot values are not the current draw's.
    const FilterSettings forEarly = analysis::SettingsForPeriod(*store, early);
    // The slot ranges must differ between the early period and the current draw; otherwise the two
    // programs would agree whichever period's values they used.
    const FilterSettings forCurrent = analysis::SettingsForPeriod(*store, analysis::CurrentDraw(*store));
    ASSERT_EQ(analysis::CurrentDraw(*store), current);
    bool differ = false;
    for (int z = 1; z <= ZoneCount; ++z) {
        for (int s = 1; s <= SlotCount; ++s)
            differ = differ || forEarly.zones.zone[z].slot[s].low != forCurrent.zones.zone[z].slot[s].low
                     || forEarly.zones.zone[z].slot[s].high != forCurrent.zones.zone[z].slot[s].high;
    }
    ASSERT_TRUE(differ);

    std::vector<Ticket> tickets;
    // Rows of six reds in arithmetic steps 1..5, with the last red at most 33, which gives
    // 28+23+18+13+8 = 90 tickets. For example, step 5 and first 8 give reds 8,13,18,23,28,33 with
    // blue 9.
    for (int step = 1; step <= 5; ++step) {
        for (int first = 1; first + 5 * step <= 33; ++first) {
            Ticket t{{}, 1 + first % 16};
            for (int i = 0; i < 6; ++i)
                t.reds[static_cast<std::size_t>(i)] = first + i * step;
            tickets.push_back(t);
        }
    }
    addTickets(early, tickets);
    // The command line works on a copy of the folder as it is now: the
    // stores with what their write-ahead logs hold.
    QTemporaryDir copy;
    ASSERT_TRUE(copy.isValid());
    // The stores and their write-ahead logs are copied before the window's shrink, so the command
    // line starts from the same unmarked log.
    for (const QString& file : {QStringLiteral("chengqiong.db"), QStringLiteral("号码分布.mdb")}) {
        ASSERT_TRUE(QFile::copy(scratch.dataDir() + QLatin1Char('/') + file, copy.path() + QLatin1Char('/') + file));
        const QString log = scratch.dataDir() + QLatin1Char('/') + file + store::WriteAheadLogSuffix;
        if (QFile::exists(log))
            ASSERT_TRUE(QFile::copy(log, copy.path() + QLatin1Char('/') + file + store::WriteAheadLogSuffix));
    }

    panel->ShowLogGrid(early, 0);

    settle();
    // No keeps the marked rows, so the marks can be compared with the command line's.
    prompts.answerNext(PromptAnswer::No);
    shrink({9}, 3);
    const std::vector<Row> window = periodRows(early);

    QProcess cli;
    // The command line gets the same period and filter 9.
    cli.start(QStringLiteral(CQ_CLI_PATH), {QStringLiteral("--data-dir"), copy.path(), QStringLiteral("shrink"),
                                            QStringLiteral("--period"), QString::number(early),
                                            QStringLiteral("--level"), QStringLiteral("0"),
                                            QStringLiteral("--filters"), QStringLiteral("9")});
    ASSERT_TRUE(cli.waitForFinished(60'000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    std::vector<Row> commandLine;
    {
        // The copied store is opened only inside this block.
        store::Store other(copy.path());
        ASSERT_TRUE(other.open());
        QSqlQuery q(other.main());
        q.prepare(QStringLiteral("SELECT 序号,缩水标记,红球A,蓝球 FROM 日志表 WHERE 总期数=? ORDER BY ID"));
        q.addBindValue(early);
        ASSERT_TRUE(q.exec());
        while (q.next())
            commandLine.push_back({q.value(0).toInt(), q.value(1), q.value(2).toInt(), q.value(3).toInt()});
    }

    ASSERT_EQ(window.size(), tickets.size());
    // Equal rows mean the same 序号, mark, first red and blue in ID order.
    EXPECT_TRUE(window == commandLine);
    const auto marked = [&](int mark) {
        return std::count_if(window.begin(), window.end(), [&](const Row& r) { return r.mark.toInt() == mark; });
    };
    // Both marks must be present, so the agreement covers kept rows and removed rows alike.
    EXPECT_GT(marked(1), 0) << "the filter keeps some rows";
    EXPECT_GT(marked(-1), 0) << "and removes others";
}
