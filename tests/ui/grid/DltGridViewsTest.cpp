// The three data views of the grid on 大乐透's store: five fronts and two
// backs under the store's names, the fronts' and backs' own ranges, the 47
// number columns of the distribution with their zones, and the log with its
// hits and the prize levels of the draw's version.
#include "GridFixture.h"

#include "core/CaiPiao.h"
#include "history/Distribution.h"
#include "history/HistoryEntry.h"
#include "store/Sql.h"
#include "ui/grid/GridStyle.h"
#include "ui/grid/LogModel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <array>

using namespace cq;
using namespace cq::test;
namespace grid = cq::ui::grid;

namespace {

// The last draw of the shipped history: 2026095, fronts 04 06 08 10 14, backs 04 05.
constexpr int LastPeriod = 2913;
constexpr int LastLabel = 2026095;
// Fronts first, then backs, in the order of the store's number columns.
constexpr std::array<int, 7> LastNumbers = {4, 6, 8, 10, 14, 4, 5};

// Captions of the seven number columns, shared by the history view and the log view.
const QStringList NumberCaptions = {QStringLiteral("前区A"), QStringLiteral("前区B"), QStringLiteral("前区C"),
                                    QStringLiteral("前区D"), QStringLiteral("前区E"), QStringLiteral("后区A"),
                                    QStringLiteral("后区B")};

class DltGrid : public GridFixture {
protected:
    // Builds the fixture on the 大乐透 game, so its store, session and views use that game's shape.
    DltGrid() : GridFixture(DltGame()) {}

    QString caption(int column) const { return model()->headerData(column, Qt::Horizontal).toString(); }
    // Searches from the bottom, where the special rows are. Returns -1 if no first-column text
    // matches.
    int rowWithKey(const QString& key) const
    {
        for (int r = model()->rowCount() - 1; r >= 0; --r) {
            if (text(r, 0) == key)
                return r;
        }
        return -1;
    }
    // Reads the seven numbers in store order. An unknown period leaves them all zero.
    std::array<int, 7> storedNumbers(int period) const
    {
        QSqlQuery q = store::Exec(store->main(), QStringLiteral(
            "SELECT 前区A,前区B,前区C,前区D,前区E,后区A,后区B FROM 历史记录 WHERE 总期数=?"), {period});
        std::array<int, 7> n{};
        if (q.next()) {
            for (int i = 0; i < 7; ++i)
                n[static_cast<std::size_t>(i)] = q.value(i).toInt();
        }
        return n;
    }
};

TEST_F(DltGrid, HistoryShowsFivesFrontsAndTwoBacksAsBalls)
{
    list->selectView(grid::GridViewList::History);
    ASSERT_EQ(panel->currentView(), grid::GridPanel::HistoryView);
    // Any message raised while the view loads fails the test and prints the last one.
    ASSERT_TRUE(prompts.asked.empty()) << lastMessage().toStdString();

    ASSERT_EQ(model()->columnCount(), history::HistoryColumnCount);
    EXPECT_EQ(caption(history::ColPeriod), QStringLiteral("总期数"));
    EXPECT_EQ(caption(history::ColLabel), QStringLiteral("期数"));
    // Seven consecutive columns from ColRedA hold five fronts and then two backs, under the
    // store's own names.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(caption(history::ColRedA + i), NumberCaptions[i]) << i;
    EXPECT_EQ(caption(history::ColMaHe), QStringLiteral("码和"));

    // The shipped draws, then the empty row for a new one.
    ASSERT_EQ(model()->rowCount(), LastPeriod + 1);
    const int row = LastPeriod - 1;
    EXPECT_EQ(text(row, history::ColPeriod), QString::number(LastPeriod));
    EXPECT_EQ(text(row, history::ColLabel), QString::number(LastLabel));
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const bool front = i < 5;
        const QModelIndex c = cell(row, history::ColRedA + i);
        EXPECT_EQ(c.data().toString(), QString::number(LastNumbers[i]));
        // A front's ball is its own number, and a back's is BlueBallBase plus its number. So 4 as
        // a front is ball 4, and 4 as a back is BlueBallBase + 4.
        EXPECT_EQ(c.data(grid::BallRole).toInt(), (front ? 0 : grid::BlueBallBase) + LastNumbers[i]);
        EXPECT_EQ(c.data(Qt::ForegroundRole).value<QColor>(), front ? QColor(255, 0, 0) : QColor(0, 0, 192));
    }
    // The largest numbers of each kind are balls as well: 35 among the fronts, 12 among the backs.
    const std::array<int, 7> first = storedNumbers(1); // 2007001: 22 24 29 31 35, 04 11
    // Makes sure the first draw really holds 35 before relying on it.
    ASSERT_EQ(first[4], 35);
    EXPECT_EQ(cell(0, history::ColRedA + 4).data(grid::BallRole).toInt(), 35);
    // ColBlue is the second back, the seventh number read by storedNumbers. Row 1 holds period 2.
    EXPECT_EQ(cell(1, history::ColBlue).data(grid::BallRole).toInt(), grid::BlueBallBase + 12); // 2007002's second back
}

TEST_F(DltGrid, HistoryTakesTheGamesRangesAndMeasuresATypedDrawOnItsShape)
{
    list->selectView(grid::GridViewList::History);
    // The last draw typed in again: the fronts take 35, the backs 12.
    Sql(store->main(), QStringLiteral("DELETE FROM 历史记录 WHERE 总期数=?"), {LastPeriod});
    Sql(store->second(), QStringLiteral("DELETE FROM 号码分布 WHERE 总期数=?"), {QString::number(LastPeriod)});
    session->setCurrentPeriod(LastPeriod);
    list->selectView(grid::GridViewList::History);
    const int row = lastRow();

    // Each case gives the column, the text typed, the expected message, and the text the editor
    // holds afterwards.
    struct Refused {
        int column;
        QString typed, message, limit;
    };
    for (const Refused& c : {Refused{history::ColRedA, QStringLiteral("36"), QStringLiteral("前区号码为：01-35 !!"),
                                     QStringLiteral("35")},
                             Refused{history::ColBlue, QStringLiteral("13"), QStringLiteral("后区号码为：01-12 !!"),
                                     QStringLiteral("12")}}) {
        SCOPED_TRACE(c.typed.toStdString());
        prompts.asked.clear();
        // typeInto returns false while the editor stays open after a refusal.
        EXPECT_FALSE(typeInto(row, c.column, c.typed)) << "the editor stays open";
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].title, history::NumberErrorTitle);
        EXPECT_EQ(prompts.asked[0].text, c.message);
        auto* editor = qobject_cast<QLineEdit*>(editorAt(row, c.column));
        ASSERT_NE(editor, nullptr);
        // The refused entry is replaced by the top of its range: 35 for fronts and 12 for backs.
        EXPECT_EQ(editor->text(), c.limit);
        QTest::keyClick(editor, Qt::Key_Escape);
        // Lets the editor close before the next case opens it again.
        QCoreApplication::processEvents();
    }
    // 35 and 12 themselves are numbers of the game.
    prompts.asked.clear();
    // Accepting 35 and 12 shows that both ranges include their top, and that each kind of number
    // has its own range.
    EXPECT_TRUE(typeInto(row, history::ColRedA + 4, QStringLiteral("35")));
    EXPECT_TRUE(typeInto(row, history::ColBlue, QStringLiteral("12")));
    EXPECT_TRUE(prompts.asked.empty()) << lastMessage().toStdString();
    EXPECT_EQ(storedNumbers(LastPeriod)[4], 35);
    EXPECT_EQ(storedNumbers(LastPeriod)[6], 12);

    // Typing all seven numbers completes the row, so ColDone shows "Y" and the current period
    // moves on by one.
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(typeInto(row, history::ColRedA + i, QString::number(LastNumbers[static_cast<std::size_t>(i)]))) << i;
    EXPECT_TRUE(prompts.asked.empty()) << lastMessage().toStdString();
    EXPECT_EQ(text(row, history::ColDone), QStringLiteral("Y"));
    EXPECT_EQ(session->currentPeriod(), LastPeriod + 1);

    // The parameters written are those of the five fronts against the ten draws before.
    HistoryWindow w;
    for (int r = 1; r <= 10; ++r) {
        const std::array<int, 7> n = storedNumbers(LastPeriod - r);
        for (int c = 0; c < 7; ++c)
            w.at(r, c + 1) = static_cast<std::int16_t>(n[static_cast<std::size_t>(c)]);
    }
    for (int c = 0; c < 5; ++c)
        w.at(0, c + 1) = static_cast<std::int16_t>(LastNumbers[static_cast<std::size_t>(c)]);
    // The seven results are compared in order with the seven columns that start at ColMaHe.
    const DrawParameters p = ComputeParameters(w, DltShape);
    const int expected[7] = {p.maHe, p.maJu, p.jiShu, p.zhiLuo, p.xieXian, p.temperatureI, p.temperatureII};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(text(row, history::ColMaHe + k).toInt(), expected[k]) << caption(history::ColMaHe + k).toStdString();
    // 42 is 4 + 6 + 8 + 10 + 14, the sum of the five fronts.
    EXPECT_EQ(p.maHe, 42);
    // Its row of the distribution is written in the game's columns.
    EXPECT_EQ(Count(store->second(), QStringLiteral("SELECT COUNT(*) FROM 号码分布 WHERE 总期数=? AND N14='14' "
                                                     "AND N04B='4' AND N05B='5'"),
                    {QString::number(LastPeriod)}),
              1);
}

TEST_F(DltGrid, DistributionHasAColumnForEachOfTheFortySevenNumbersInItsZone)
{
    list->selectView(grid::GridViewList::Distribution);
    ASSERT_EQ(panel->currentView(), grid::GridPanel::DistributionView);
    ASSERT_TRUE(prompts.asked.empty()) << lastMessage().toStdString();

    // The game's default zones: A 01–12, B 13–24, C 25–35 among the fronts, D the backs.
    ASSERT_EQ(model()->columnCount(), 1 + 35 + 12);
    // DefaultZoneColour takes zone numbers counted from 1.
    const QColor zoneColour[] = {grid::DefaultZoneColour(1), grid::DefaultZoneColour(2), grid::DefaultZoneColour(3),
                                 grid::DefaultZoneColour(4)};
    for (int p = 1; p <= 47; ++p) {
        SCOPED_TRACE(p);
        const bool front = p <= 35;
        // Fronts are captioned "01" to "35" and backs "01B" to "12B", so column 36 is "01B".
        ASSERT_EQ(caption(p), front ? QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0'))
                                    : QStringLiteral("%1B").arg(p - 35, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(cell(0, p).data(Qt::ForegroundRole).value<QColor>(), front ? QColor(255, 0, 0) : QColor(0, 0, 255));
        // Gives the zone number of position p: 1 for fronts 1 to 12, 2 for 13 to 24, 3 for 25 to
        // 35, and 4 for the backs.
        const int zone = !front ? 4 : p <= 12 ? 1 : p <= 24 ? 2 : 3;
        EXPECT_EQ(cell(0, p).data(Qt::BackgroundRole).value<QColor>(), zoneColour[zone - 1]);
    }

    // The draws before the current one, then 本期 and 区间.
    ASSERT_EQ(model()->rowCount(), LastPeriod + 2);
    const int zoneRow = rowWithKey(history::ZoneRowKey);
    EXPECT_EQ(zoneRow, LastPeriod + 1);
    // Column 35 is front 35 in zone C, and column 47 is back 12 in zone D.
    EXPECT_EQ(text(zoneRow, 35), QStringLiteral("C"));
    EXPECT_EQ(text(zoneRow, 47), QStringLiteral("D"));

    // The last draw's row: a ball in exactly the columns of its numbers.
    std::vector<int> balls, expected;
    // Turns each ball back into its column position. Fronts stay as they are, and a back loses
    // BlueBallBase and gains 35, so back 4 becomes 39.
    for (int c = 1; c <= 47; ++c) {
        const QVariant ball = cell(LastPeriod - 1, c).data(grid::BallRole);
        if (ball.isValid())
            balls.push_back(c < 36 ? ball.toInt() : ball.toInt() - grid::BlueBallBase + 35);
    }
    for (int i = 0; i < 7; ++i)
        expected.push_back(i < 5 ? LastNumbers[static_cast<std::size_t>(i)] : 35 + LastNumbers[static_cast<std::size_t>(i)]);
    std::sort(expected.begin(), expected.end());
    // balls is collected in column order, which is already ascending, so only expected needs
    // sorting.
    EXPECT_EQ(balls, expected);
}

TEST_F(DltGrid, DistributionSpecialRowsReachTheLastBack)
{
    list->selectView(grid::GridViewList::Distribution);
    const int zoneRow = rowWithKey(history::ZoneRowKey);
    ASSERT_GE(zoneRow, 0);
    // Every number cell of the row offers its list, the last back's too.
    grid()->setCurrentIndex(cell(zoneRow, 1));
    for (int c = 1; c <= 47; ++c)
        ASSERT_NE(qobject_cast<QComboBox*>(editorAt(zoneRow, c)), nullptr) << c;

    // Back 12 (position 47) moves from zone D to zone E.
    grid()->setCurrentIndex(cell(zoneRow, 47));
    auto* letters = qobject_cast<QComboBox*>(editorAt(zoneRow, 47));
    ASSERT_NE(letters, nullptr);
    const int e = letters->findText(QStringLiteral("E"));
    ASSERT_GE(e, 0);
    while (letters->currentIndex() != e)
        QTest::keyClick(letters, letters->currentIndex() > e ? Qt::Key_Up : Qt::Key_Down);

    // Marks are indexed by position, so 47 is back 12 and 46 is back 11. Only the number picked
    // changes zone.
    EXPECT_EQ(session->settings().marks.number[47].zone, U'E');
    EXPECT_EQ(session->settings().marks.number[46].zone, U'D');
    // Zone E becomes enabled once it holds a number.
    EXPECT_TRUE(session->settings().zones.zone[5].enabled);
    EXPECT_EQ(Count(store->second(), QStringLiteral("SELECT COUNT(*) FROM 号码分布 WHERE 总期数='区间' AND N12B='E'")), 1);
    // Shown again, the back stands in its new zone's group at the end, in that zone's colour.
    list->selectView(grid::GridViewList::Distribution);
    EXPECT_EQ(caption(47), QStringLiteral("12B"));
    EXPECT_EQ(cell(0, 47).data(Qt::BackgroundRole).value<QColor>(), grid::DefaultZoneColour(5));
}

TEST_F(DltGrid, LogShowsTheGamesColumnsAndTheLevelsOfTheDrawsVersion)
{
    // A draw paid by the nine-level version of 2019019–2026013.
    const int period = Count(store->main(), QStringLiteral("SELECT 总期数 FROM 历史记录 WHERE 期数=2020001"));
    ASSERT_GT(period, 0);
    // Each ticket holds the fronts and backs matched, plus the expected level name and amount in
    // yuan.
    struct Ticket {
        int fronts, backs;
        QString level, yuan;
    };
    // In the view's order: most fronts matched first, then most backs.
    const Ticket tickets[] = {
        {5, 0, QStringLiteral("三等奖"), QStringLiteral("10000")}, {4, 0, QStringLiteral("七等奖"), QStringLiteral("100")},
        {3, 2, QStringLiteral("六等奖"), QStringLiteral("200")},   {2, 2, QStringLiteral("八等奖"), QStringLiteral("15")},
        {2, 0, QStringLiteral("未中奖"), QStringLiteral("0")},     {0, 2, QStringLiteral("九等奖"), QStringLiteral("5")},
    };
    // Stored in the reverse order, so that the view's own order shows.
    int id = 0;
    // Every ticket holds the same numbers with its hits stored directly. Inserted in reverse, ids
    // 1 to 6 run against the expected order, so only the view's sort can restore it.
    for (const Ticket& t : std::vector<Ticket>(std::rbegin(tickets), std::rend(tickets))) {
        ++id;
        Sql(store->main(), QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数,前区A,前区B,前区C,前区D,前区E,后区A,后区B,"
                                          "前区中,后区中) VALUES (?,?,?,1,2,3,4,35,11,12,?,?)"),
            {id, id, period, t.fronts, t.backs});
    }
    // The log shows the tickets of the current period, so it is set to the draw the tickets were
    // stored under.
    session->setCurrentPeriod(period);
    list->selectView(grid::GridViewList::Log);
    waitIdle();
    ASSERT_EQ(panel->currentView(), grid::GridPanel::LogView);

    // The log has one column beyond ColumnCount, 追加, placed after 奖金.
    ASSERT_EQ(model()->columnCount(), grid::LogModel::ColumnCount + 1) << "追加 after 奖金";
    EXPECT_EQ(caption(grid::LogModel::ColZhuijia), QStringLiteral("追加"));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(caption(grid::LogModel::ColRedA + i), NumberCaptions[i]) << i;
    EXPECT_EQ(caption(grid::LogModel::ColRedHits), QStringLiteral("前区中"));
    EXPECT_EQ(caption(grid::LogModel::ColBlueHit), QStringLiteral("后区中"));
    // In row 0, the last front is red and the first back is blue.
    EXPECT_EQ(cell(0, grid::LogModel::ColRedA + 4).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(cell(0, grid::LogModel::ColRedA + 5).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    EXPECT_FALSE(grid()->isColumnHidden(grid::LogModel::ColLevel));

    // Each with its level and amount.
    ASSERT_EQ(model()->rowCount() - 1, static_cast<int>(std::size(tickets)));
    for (int r = 0; r < static_cast<int>(std::size(tickets)); ++r) {
        const Ticket& t = tickets[r];
        SCOPED_TRACE(t.level.toStdString());
        EXPECT_EQ(text(r, grid::LogModel::ColRedHits), QString::number(t.fronts));
        EXPECT_EQ(text(r, grid::LogModel::ColBlueHit), QString::number(t.backs));
        EXPECT_EQ(text(r, grid::LogModel::ColRedA + 4), QStringLiteral("35"));
        EXPECT_EQ(text(r, grid::LogModel::ColBlue), QStringLiteral("12"));
        EXPECT_EQ(text(r, grid::LogModel::ColLevel), t.level);
        EXPECT_EQ(text(r, grid::LogModel::ColYuan), t.yuan);
    }
    // What the period's tickets won together, under the version's names:
    // 10000 + 200 + 100 + 15 + 5 for 6 × 2 元.
    const QString summary = panel->prizeSummary()->text();
    EXPECT_TRUE(panel->prizeSummary()->isVisible());
    EXPECT_TRUE(summary.contains(QStringLiteral("三等奖 1 注，六等奖 1 注，七等奖 1 注，八等奖 1 注，九等奖 1 注")))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("共 6 注，投入 12 元，中奖 10320 元"))) << summary.toStdString();
}

TEST_F(DltGrid, TicketsTypedIntoTheLogGoToTheGamesColumns)
{
    list->selectView(grid::GridViewList::Log);
    waitIdle();
    // lastRow is the empty row for a new ticket of the current period.
    const int row = lastRow();
    ASSERT_TRUE(typeInto(row, grid::LogModel::ColRedA + 4, QStringLiteral("35")));
    ASSERT_TRUE(typeInto(row, grid::LogModel::ColBlue, QStringLiteral("12")));
    EXPECT_TRUE(prompts.asked.empty()) << lastMessage().toStdString();
    // The typed ticket is stored under the game's columns 前区E and 后区B for the current period.
    EXPECT_EQ(Count(store->main(), QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE 总期数=? AND 前区E=35 AND 后区B=12"),
                    {session->currentPeriod()}),
              1);
}

} // namespace
