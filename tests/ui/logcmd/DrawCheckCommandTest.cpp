// 开奖核对 from the log view: scoring a period against its confirmed draw, the
// order of the refreshed grid, and the message for a missing draw or log.
#include "LogCommandFixture.h"

#include "history/HistoryEntry.h"
#include "log/PrizeTables.h"
#include "store/Sql.h"
#include "ui/grid/LogModel.h"

#include <QLabel>
#include <QLineEdit>

#include <map>
#include <QPushButton>

using namespace cq;
using namespace cq::test;
using ui::PromptIcon;
using Col = ui::grid::LogModel::Column;

namespace {

// Fixture for 开奖核对 tests: it builds tickets whose score against a draw is known in advance, then
// reads the scores back off the grid in display order.
class DrawCheckCommand : public LogCommandFixture {
protected:
    // Tickets with a known score against the draw: reds taken from the draw
    // (the rest from numbers it lacks) and its blue or another.
    std::vector<Ticket> scoredTickets(const Ticket& draw, const std::vector<std::pair<int, bool>>& scores) const
    {
        // Collects the reds from 1 to 33 that the draw lacks, in ascending order, so that any of
        // them used as filler can never add a hit. With six drawn reds there are 27 of them,
        // enough for any ticket.
        std::vector<int> others;
        for (int n = 1; n <= 33; ++n) {
            if (std::find(draw.reds.begin(), draw.reds.end(), n) == draw.reds.end())
                others.push_back(n);
        }
        std::vector<Ticket> out;
        for (const auto& [redHits, blueHit] : scores) {
            // Takes the first redHits of the draw's own reds, so redHits must be between 0 and 6.
            // The filler taken next makes up the count to exactly six.
            std::vector<int> reds(draw.reds.begin(), draw.reds.begin() + redHits);
            reds.insert(reds.end(), others.begin(), others.begin() + (6 - redHits));
            std::sort(reds.begin(), reds.end());
            Ticket t{};
            std::copy(reds.begin(), reds.end(), t.reds.begin());
            // A missed blue is draw.blue % 16 + 1, which lies in 1..16 and never equals the draw's
            // blue: 7 becomes 8, and 16 wraps round to 1.
            t.blue = blueHit ? draw.blue : draw.blue % 16 + 1;
            out.push_back(t);
        }
        return out;
    }
    // (序号, 红球中, 蓝球中) of the shown rows, top to bottom.
    std::vector<std::tuple<int, int, int>> shownScores() const
    {
        std::vector<std::tuple<int, int, int>> out;
        // Walks the rows as shown, so the tuples keep the grid's sort order rather than the order
        // the tickets were written in.
        for (int r = 0; r < shownRows(); ++r)
            out.emplace_back(cellText(r, Col::ColSerial).toInt(), cellText(r, Col::ColRedHits).toInt(),
                             cellText(r, Col::ColBlueHit).toInt());
        return out;
    }
};

// The box holds the current period, but the grid shows the previous one. The check must score the
// grid's period and then write that period back into the box.
TEST_F(DrawCheckCommand, ScoresThePeriodAndListsTheBestFirst)
{
    const int past = current - 1;
    // Written as 序号 1..5 with the scores (3,0) (0,1) (6,0) (3,1) (0,0).
    addTickets(past, scoredTickets(drawOf(past), {{3, false}, {0, true}, {6, false}, {3, true}, {0, false}}));
    panel->ShowLogGrid(past, 0);
    settle();
    commands()->setBoxPeriod(current);
    // Best first: more red hits first, and on equal reds a blue hit first. So 序号 4 (3,1) comes
    // before 序号 1 (3,0), and 序号 2 (0,1) before 序号 5 (0,0).
    const std::vector<std::tuple<int, int, int>> best = {{3, 6, 0}, {4, 3, 1}, {1, 3, 0}, {2, 0, 1}, {5, 0, 0}};

    // A second run over rows that already hold scores, started from a different current row, must
    // give the same order. This shows the result depends neither on earlier scores nor on the
    // current row.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // Only the run's own notice changes are kept. The first must switch the notice on, and
        // busyLeftOn confirms it was switched off again.
        busy.clear();
        click(Panel::CheckDraw);
        EXPECT_TRUE(prompts.asked.empty());
        EXPECT_EQ(shownScores(), best);
        EXPECT_EQ(rows(QStringLiteral("红球中 IS NULL OR 蓝球中 IS NULL")), 0) << "zeros are written too";
        EXPECT_EQ(commands()->periodBox()->text(), QString::number(past)) << "the grid's period";
        EXPECT_TRUE(enabled(Panel::CheckDraw));
        ASSERT_FALSE(busy.empty());
        EXPECT_TRUE(busy.front());
        EXPECT_FALSE(busyLeftOn());
        // The grid's current row may be any of the period's.
        grid()->setCurrentIndex(grid()->model()->index(3, Col::ColRedA));
    }
}

// After the check each ticket shows its level and amount (the floating
// first prize from the draw's stored table, the second left unknown), and the
// summary under the grid what the period's tickets cost and won.
TEST_F(DrawCheckCommand, ShowsEachTicketsPrizeAndThePeriodsSummary)
{
    const int past = current - 1;
    const QSqlDatabase db = store->main();
    // 奖级 rows are keyed by the draw's 期数 label, not by 总期数. The table is replaced so that level 1
    // pays 5000000 and level 2 has no amount, which the grid shows as 浮动.
    const int label = log::DrawLabel(db, past);
    store::Exec(db, QStringLiteral("DELETE FROM 奖级 WHERE 期数=?"), {label});
    store::Exec(db, QStringLiteral("INSERT INTO 奖级 (期数,奖级,中奖注数,每注奖金) VALUES (?,1,2,5000000),(?,2,9,NULL)"),
                {label, label});
    // 序号 1..7 scored (6,1) (6,0) (5,1) (4,0) (3,1) (0,1) (2,0).
    addTickets(past, scoredTickets(drawOf(past), {{6, true}, {6, false}, {5, true}, {4, false}, {3, true}, {0, true},
                                                  {2, false}}));
    panel->ShowLogGrid(past, 0);
    settle();
    EXPECT_TRUE(grid()->isColumnHidden(Col::ColLevel)) << "nothing to tell before the check";
    EXPECT_FALSE(panel->prizeSummary()->isVisible());

    click(Panel::CheckDraw);
    ASSERT_FALSE(grid()->isColumnHidden(Col::ColLevel));
    ASSERT_FALSE(grid()->isColumnHidden(Col::ColYuan));
    std::map<int, std::pair<QString, QString>> bySerial;
    for (int r = 0; r < shownRows(); ++r)
        bySerial[cellText(r, Col::ColSerial).toInt()] = {cellText(r, Col::ColLevel), cellText(r, Col::ColYuan)};
    // Expected totals: cost is 7 tickets × 2 = 14 元. Winnings are 5000000 + 3000 + 10 + 10 + 5 =
    // 5003025, with level 2 left out as floating. The balance is 5003025 − 14 = 5003011.
    const std::map<int, std::pair<QString, QString>> expected = {
        {1, {"一等奖", "5000000"}}, {2, {"二等奖", "浮动"}}, {3, {"三等奖", "3000"}}, {4, {"五等奖", "10"}},
        {5, {"五等奖", "10"}},      {6, {"六等奖", "5"}},     {7, {"未中奖", "0"}}};
    EXPECT_EQ(bySerial, expected);
    ASSERT_TRUE(panel->prizeSummary()->isVisible());
    EXPECT_EQ(panel->prizeSummary()->text(),
              QStringLiteral("第 %1 期中奖：一等奖 1 注，二等奖 1 注，三等奖 1 注，五等奖 2 注，六等奖 1 注\n"
                             "共 7 注，投入 14 元，中奖 5003025 元（未计浮动奖金），盈亏 5003011 元")
                  .arg(past));

    // Other views and the log of every period carry no summary.
    panel->ShowHistoryView();
    EXPECT_FALSE(panel->prizeSummary()->isVisible());
}

TEST_F(DrawCheckCommand, ADrawTypedIntoTheHistoryIsCheckedAtOnce)
{
    // The tickets are written before this period has a draw. Against 5 9 14 20 27 32 + 11, the
    // first scores (3,0) and the second (4,1), so 序号 2 is listed first.
    addTickets(current, {{{1, 5, 9, 14, 30, 31}, 4}, {{2, 9, 14, 20, 27, 33}, 11}});
    viewList->selectView(ui::grid::GridViewList::History);
    // The last row of the history grid is the empty entry row for the next draw.
    const int entryRow = grid()->model()->rowCount() - 1;
    const int draw[7] = {5, 9, 14, 20, 27, 32, 11};
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(typeInto(entryRow, history::ColRedA + i, QString::number(draw[i]))) << i;
    ASSERT_TRUE(prompts.asked.empty()) << lastMessage().toStdString();
    // Typing the seventh number completes the draw, and the session moves on to the next period.
    ASSERT_EQ(session->currentPeriod(), current + 1) << "the draw is complete";

    viewList->selectView(ui::grid::GridViewList::Log);
    settle();

    // The log view is shown again for the now-drawn period, so the check scores the tickets
    // written before the draw existed.
    panel->ShowLogGrid(current, 0);
    settle();
    click(Panel::CheckDraw);

    EXPECT_TRUE(prompts.asked.empty()) << lastMessage().toStdString();
    EXPECT_EQ(shownScores(), (std::vector<std::tuple<int, int, int>>{{2, 4, 1}, {1, 3, 0}}));
}

TEST_F(DrawCheckCommand, MissingLogOrDrawNamesThePeriodWithTheNoticeHidden)
{
    const int past = current - 1;
    const struct {
        const char* name;
        std::function<void()> arrange;
        int period;
        bool viaButton = true; // an empty grid disables 开奖核对; the command itself still runs
    } cases[] = {
        {"no draw yet",
         [&] {
             addTickets(current, {{{1, 2, 3, 4, 5, 6}, 7}});
             panel->ShowLogGrid(current, 0);
             settle();
         },
         current},
        {"draw not confirmed",
         [&] {
             addTickets(past, {{{1, 2, 3, 4, 5, 6}, 7}});
             Sql(store->main(), QStringLiteral("UPDATE 历史记录 SET 已完成='N' WHERE 总期数=?"), {past});
             panel->ShowLogGrid(past, 0);
             settle();
         },
         past},
        {"empty grid: the box's period",
         [&] {
             panel->ShowLogGrid(current + 5, 0);
             settle();
             // After the grid is shown empty, the box is set to a period with no log. This proves
             // an empty grid makes the command fall back to the box's period.
             commands()->periodBox()->setText(QString::number(past - 3));
         },
         past - 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.asked.clear();
        busyWindow.clear();
        c.arrange();
        // The number of messages after arranging is taken as the baseline, so exactly one new
        // message is expected from the check itself.
        const std::size_t before = prompts.asked.size();

        if (c.viaButton)
            click(Panel::CheckDraw);
        else
            logCommands->checkDraw(), settle();

        ASSERT_EQ(prompts.asked.size(), before + 1);
        const auto& m = prompts.asked.back();
        EXPECT_EQ(m.title, QStringLiteral("出错啦!"));
        EXPECT_EQ(m.text, QStringLiteral("第%1期的日志记录或历史记录不完整！\r\n\r\n          无法核对哦^_^！！").arg(c.period));
        EXPECT_EQ(m.icon, PromptIcon::Information);
        // A refused check must write no score to any row.
        EXPECT_EQ(rows(QStringLiteral("红球中 IS NOT NULL OR 蓝球中 IS NOT NULL")), 0);
        if (c.viaButton) {
            EXPECT_TRUE(enabled(Panel::CheckDraw));
        }
        EXPECT_FALSE(busyLeftOn());
    }
}

// The run's notice must go on and come off again before the error message appears. Both recorded
// changes therefore see zero messages, and the single message arrives afterwards.
TEST_F(DrawCheckCommand, TheMessageComesAfterTheRunWhenTheNoticeIsGone)
{
    addTickets(current, {{{1, 2, 3, 4, 5, 6}, 7}});
    panel->ShowLogGrid(current, 0);
    settle();
    // Record, at each change of the run, whether it shows the notice and how many messages had been shown.
    std::vector<std::pair<bool, std::size_t>> changes;
    QObject::connect(session.get(), &ui::Session::runChanged, [&](ui::Session::Run run) {
        changes.emplace_back(ui::Session::ShowsBusyNotice(run), prompts.asked.size());
    });

    click(Panel::CheckDraw);

    EXPECT_EQ(changes, (std::vector<std::pair<bool, std::size_t>>{{true, 0}, {false, 0}}));
    EXPECT_EQ(prompts.asked.size(), 1u);
    // Once the message is answered, the main window must be usable again.
    EXPECT_TRUE(window->isEnabled());
}

} // namespace
