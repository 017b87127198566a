/*
 * Tests that checking a draw scores one period's log rows against that period's confirmed draw,
 * and that prize tables turn the stored hit counts into levels and winnings. Each test opens a
 * ScratchStore, edits 历史记录, 日志表 and 奖级 with raw SQL, then calls log::CheckDraw or
 * log::PrizeTablesByPeriod and reads the results back from the store. The hits written for each
 * row must equal the core ScoreTicket result in both games. Rows of other periods must stay
 * unscored. Nothing may be written when the draw is unconfirmed, the log is empty or the check is
 * given up.
 */
#include "TestSupport.h"

#include "log/DrawCheck.h"
#include "log/LogExport.h"
#include "log/LogTable.h"
#include "log/PrizeTables.h"
#include "core/DrawScore.h"
#include "store/Schema.h"
#include "store/Sql.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace cq;
using namespace cq::test;

TEST(CheckDraw, ScoresEveryRowAgainstTheConfirmedDraw)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    const QSqlDatabase db = s.main();
    // Period 3000's draw becomes fronts 1,2,3,10,11,12 with back 7, so each row's expected hits
    // below can be worked out by hand.
    Sql(db, QStringLiteral("UPDATE 历史记录 SET 红球A=1,红球B=2,红球C=3,红球D=10,红球E=11,红球F=12,蓝球=7 WHERE 总期数=3000"));
    // Row 3 (1,2,3,10,11,12 + 9) matches all six fronts and misses the back, giving (6,0). Row 1
    // shares 1,2,3 and back 7, giving (3,1). Row 4 repeats row 1's numbers but belongs to 2999.
    Sql(db, QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球) VALUES "
                           "(1,1,3000,1,2,3,4,5,6,7),(2,2,3000,20,21,22,23,24,25,8),(3,3,3000,1,2,3,10,11,12,9),"
                           "(4,1,2999,1,2,3,4,5,6,7)"));
    // The second round scores rows that are already scored and must give the same counts, not add
    // to them or fail.
    for (int round = 0; round < 2; ++round) {
        const auto run = log::CheckDraw(s, 3000);
        ASSERT_TRUE(run.ok) << run.error.toStdString();
        // Only the three rows of 3000 count, even though row 4 has the same numbers as row 1.
        EXPECT_EQ(run.scored, 3);
        std::vector<std::tuple<int, int, int>> scores;
        for (const log::LogRow& r : log::LoadLogRows(db, 3000, 0))
            scores.emplace_back(r.id, *r.redHits, *r.blueHit);
        // LoadLogRows puts the best front hits first, so ID 3 (6) comes before ID 1 (3), then ID 2
        // (0).
        EXPECT_EQ(scores, (std::vector<std::tuple<int, int, int>>{{3, 6, 0}, {1, 3, 1}, {2, 0, 0}}));
    }
    // Row 4's 红球中 stays NULL because scoring is limited to the period asked for.
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE 总期数=2999 AND 红球中 IS NULL")), 1);

    // An unconfirmed draw or an empty log counts as missing; nothing is written.
    Sql(db, QStringLiteral("UPDATE 历史记录 SET 已完成='N' WHERE 总期数=2999"));
    const auto unconfirmed = log::CheckDraw(s, 2999);
    EXPECT_TRUE(unconfirmed.missing);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE 总期数=2999 AND 红球中 IS NULL")), 1);
    // No 日志表 row was written for 2998 in this test.
    EXPECT_TRUE(log::CheckDraw(s, 2998).missing);
    // The message opens with the period number, followed by a blank CRLF line.
    EXPECT_TRUE(log::MissingDrawMessage(2999).startsWith(QStringLiteral("第2999期的日志记录或历史记录不完整！\r\n\r\n")));
}

// The rows are scored in the store as the core scores a ticket, in either
// game: drawn numbers in any column, a number written twice, numbers outside
// the game and empty cells (which match nothing), and a large random period;
// rows of other periods stay unscored.
TEST(CheckDraw, ScoresEachRowAsTheTicketScoreDoesInEitherGame)
{
    // The same scenario runs for each game, so column counts and number ranges come from that
    // game's shape.
    for (const Game* game : {&SsqGame(), &DltGame()}) {
        SCOPED_TRACE(std::string(game->key));
        const GameShape& shape = game->shape;
        ScratchStore scratch;
        store::Store& s = scratch.open(*game);
        const QSqlDatabase db = s.main();
        // The columns are taken as fronts then backs: column c is read into draw[c], and cells
        // past frontCount are treated as backs below.
        const QStringList columns = store::NumberColumns(*game);
        const int period = 2000;
        Combination draw{};
        {
            QSqlQuery q = store::Exec(db, QStringLiteral("SELECT %1 FROM 历史记录 WHERE 总期数=?")
                                              .arg(columns.join(QLatin1Char(','))),
                                      {period});
            ASSERT_TRUE(q.next());
            // Combination is indexed from 1. Slot 0 stays zero, the layout ScoreTicket is given
            // below.
            for (int c = 1; c <= shape.columns(); ++c)
                draw[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(q.value(c - 1).toInt());
        }
        // Cells as written: an empty optional is NULL.
        using Cells = std::vector<std::optional<int>>;
        std::vector<Cells> rows;
        // Cell i holds column i+1, so cells start at index 0 while Combination starts at 1.
        Cells drawn(draw.begin() + 1, draw.begin() + 1 + shape.columns());
        rows.push_back(drawn);
        Cells reversedBacks = drawn; // the draw's backs written the other way round
        // Only the back cells are reversed. With a single back the row is unchanged.
        std::reverse(reversedBacks.begin() + shape.frontCount, reversedBacks.end());
        rows.push_back(reversedBacks);
        Cells twice = drawn; // a drawn front written twice counts twice
        twice[1] = twice[0];
        rows.push_back(twice);
        Cells odd = drawn; // outside every game, zero and empty cells
        odd[0] = 99;
        odd[1] = -3;
        odd[2] = 0;
        odd[3] = std::nullopt;
        // The last cell is 64 more than the draw's last back, so it can never equal that back.
        odd[static_cast<std::size_t>(shape.columns() - 1)] = 64 + draw[static_cast<std::size_t>(shape.columns())];
        rows.push_back(odd);
        // A row of empty optionals is written as all NULL cells.
        rows.push_back(Cells(static_cast<std::size_t>(shape.columns())));
        Cells frontAsBack = drawn; // a drawn front among the backs is no back hit
        // Index frontCount is the first back cell, so the draw's first front is placed where a
        // back belongs.
        frontAsBack[static_cast<std::size_t>(shape.frontCount)] = draw[1];
        rows.push_back(frontAsBack);
        // Seeding with the period gives the same 3000 rows on every run. Front cells are drawn
        // from 1..frontMax, back cells from 1..backMax.
        std::mt19937 rng(period);
        for (int i = 0; i < 3000; ++i) {
            Cells random;
            for (int c = 1; c <= shape.columns(); ++c)
                random.push_back(std::uniform_int_distribution<int>(1, c <= shape.frontCount ? shape.frontMax
                                                                                              : shape.backMax)(rng));
            rows.push_back(random);
        }
        // The three extra placeholders are for ID, 序号 and 总期数, which come before the number
        // columns.
        QStringList placeholders(shape.columns() + 3, QStringLiteral("?"));
        const QString insert = QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数,%1) VALUES (%2)")
                                   .arg(columns.join(QLatin1Char(',')), placeholders.join(QLatin1Char(',')));
        HitCounts expected{};
        std::vector<DrawScore> scores;
        // One transaction covers the three thousand and more inserts, instead of one commit per
        // insert.
        Sql(db, QStringLiteral("BEGIN"));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // ID and 序号 are both i+1, which lets the read-back loop map an ID back to
            // scores[ID-1].
            QVariantList values{static_cast<int>(i + 1), static_cast<int>(i + 1), period};
            Combination ticket{};
            for (int c = 1; c <= shape.columns(); ++c) {
                const std::optional<int>& cell = rows[i][static_cast<std::size_t>(c - 1)];
                values << (cell ? QVariant(*cell) : QVariant());
                // A NULL cell becomes 0 in the ticket. Because the expectation comes from
                // ScoreTicket on this same ticket, the store must score empty cells the way 0 is
                // scored.
                ticket[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(cell.value_or(0));
            }
            Sql(db, insert, values);
            scores.push_back(ScoreTicket(ticket, draw, shape));
            // expected tallies rows by [front hits][back hits], the layout that run.hits is
            // compared against.
            ++expected[static_cast<std::size_t>(scores.back().redHits)][static_cast<std::size_t>(scores.back().blueHit)];
        }
        // This row of the previous period holds the draw's first front, which would be a hit if
        // that period were scored.
        Sql(db, QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数,%1) VALUES (?,1,?,?)").arg(columns[0]),
            {100000, period - 1, draw[1]});
        Sql(db, QStringLiteral("COMMIT"));

        const auto run = log::CheckDraw(s, period);
        ASSERT_TRUE(run.ok) << run.error.toStdString();
        EXPECT_EQ(run.scored, static_cast<int>(rows.size()));
        EXPECT_EQ(run.hits, expected);
        QSqlQuery q = store::Exec(db, QStringLiteral("SELECT ID,%1,%2 FROM 日志表 WHERE 总期数=? ORDER BY ID")
                                          .arg(store::FrontHitsColumn(*game), store::BackHitsColumn(*game)),
                                  {period});
        std::size_t seen = 0;
        while (q.next()) {
            // IDs start at 1. ASSERT_LT catches any row of this period that the loop did not
            // insert.
            const std::size_t i = static_cast<std::size_t>(q.value(0).toInt() - 1);
            ASSERT_LT(i, scores.size());
            EXPECT_EQ(q.value(1).toInt(), scores[i].redHits) << "row " << i;
            EXPECT_EQ(q.value(2).toInt(), scores[i].blueHit) << "row " << i;
            ++seen;
        }
        // Counting the rows confirms that none of the period's rows was left out of the query.
        EXPECT_EQ(seen, rows.size());
        // These three checks pin the hand-built rows: the full draw, the reversed backs still
        // hitting every back, and the duplicated front.
        EXPECT_EQ(scores[0].redHits, shape.frontCount);
        EXPECT_EQ(scores[1].blueHit, shape.backCount);
        EXPECT_EQ(scores[2].redHits, shape.frontCount);
        EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE ID=100000 AND %1 IS NULL")
                                .arg(store::FrontHitsColumn(*game))),
                  1);
    }
}

// Given up before the scores are committed, the check writes nothing.
TEST(CheckDraw, AbandonedAfterScoringLeavesTheRowsUnscored)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    const QSqlDatabase db = s.main();
    Sql(db, QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球) VALUES "
                           "(1,1,3000,1,2,3,4,5,6,7)"));
    int asked = 0;
    // The callback returns true only on its second call. asked == 2 afterwards shows it was not
    // called again once the check was told to stop.
    const auto run = log::CheckDraw(s, 3000, [&] { return ++asked == 2; });
    EXPECT_TRUE(run.abandoned);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(asked, 2);
    // The single row has both hit columns still NULL, so no partial scoring was stored.
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE 红球中 IS NULL AND 蓝球中 IS NULL")), 1);
}

// The check reads the draw's prize table by its label: published amounts,
// an unpublished one, and a temporary level listed only for that draw.
TEST(CheckDraw, WinningsByTheDrawsStoredPrizeTable)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    const QSqlDatabase db = s.main();
    Sql(db, QStringLiteral("UPDATE 历史记录 SET 红球A=1,红球B=2,红球C=3,红球D=10,红球E=11,红球F=12,蓝球=7 WHERE 总期数=3000"));
    const int label = log::DrawLabel(db, 3000);
    ASSERT_GT(label, 2000000);
    // Emptying 奖级 first leaves only the rows inserted below, so every amount is known.
    Sql(db, QStringLiteral("DELETE FROM 奖级"));
    // The draw's label gets level 1 with a NULL amount, level 2 at 250000, level 3 at 3000 and
    // level 7 at 5. label+1 gets only a level 2 row.
    Sql(db, QStringLiteral("INSERT INTO 奖级 (期数,奖级,中奖注数,每注奖金) VALUES (?,1,3,NULL),(?,2,40,250000),"
                           "(?,3,500,3000),(?,7,9000,5),(?,2,1,999)"),
        {label, label, label, label, label + 1});
    // 6+1, 6+0, 5+1, 3+0, 3+1, 0+1, 0+0
    Sql(db, QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球) VALUES "
                           "(1,1,3000,1,2,3,10,11,12,7),(2,2,3000,1,2,3,10,11,12,8),(3,3,3000,1,2,3,10,11,13,7),"
                           "(4,4,3000,1,2,3,20,21,22,9),(5,5,3000,1,2,3,20,21,22,7),(6,6,3000,20,21,22,23,24,25,7),"
                           "(7,7,3000,20,21,22,23,24,25,8)"));
    const auto run = log::CheckDraw(s, 3000);
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    const PrizeSummary& m = run.summary;
    EXPECT_EQ(m.tickets, 7);
    // Seven tickets cost 14, which is 2 per ticket.
    EXPECT_EQ(m.cost, 14);
    EXPECT_EQ(m.winners, (std::array<std::int64_t, 8>{0, 1, 1, 1, 0, 1, 1, 1}));
    EXPECT_EQ(m.winnings, 250000 + 3000 + 10 + 5 + 5) << "一等奖 unpublished, left out";
    // Level 1 has a winner but no published amount, so the total leaves it out and says so.
    EXPECT_TRUE(m.floatingLeftOut);
    EXPECT_FALSE(m.levelYuan[1].has_value());

    // label+1 lists level 2 only, so the temporary level is not listed there.
    const PrizeTable other = log::LoadPrizeTable(db, label + 1);
    EXPECT_TRUE(other.level[2].listed);
    EXPECT_FALSE(other.level[TemporaryPrizeLevel].listed);
    // One table is returned per distinct 期数 left in 奖级: label and label+1.
    EXPECT_EQ(log::LoadPrizeTables(db).size(), 2u);
    // A label with no 奖级 rows yields a table in which nothing is listed.
    EXPECT_FALSE(log::LoadPrizeTable(db, label + 2).level[1].listed);
}

// Each log row's prize by its own period's table; a period's summary counts
// only its checked rows.
TEST(PrizeTablesByPeriod, RowPrizesAndThePeriodsSummary)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    const QSqlDatabase db = s.main();
    const int label = log::DrawLabel(db, 3000);
    // Period 3000 gets only level 1 with no amount and level 2 at 250000. Period 2999 gets no rows
    // at all.
    Sql(db, QStringLiteral("DELETE FROM 奖级"));
    Sql(db, QStringLiteral("INSERT INTO 奖级 (期数,奖级,中奖注数,每注奖金) VALUES (?,1,3,NULL),(?,2,40,250000)"),
        {label, label});
    // Only the period and hit counts are set; prizeOf is not given any numbers.
    const auto row = [](int period, std::optional<std::int16_t> red, std::optional<std::int16_t> blue) {
        log::LogRow r;
        r.period = period;
        r.redHits = red;
        r.blueHit = blue;
        return r;
    };
    const std::vector<log::LogRow> rows = {row(3000, 6, 1), row(3000, 6, 0), row(3000, 4, 0), row(3000, 2, 0),
                                           row(3000, std::nullopt, std::nullopt), row(2999, 6, 0)};
    struct Expected {
        bool checked;
        int level;
        std::optional<std::int64_t> yuan;
    };
    // 4+0 gives level 5 at 10 although 奖级 lists no level 5, so that amount does not come from the
    // stored table. 2+0 gives level 0 at 0. Null hits make the row unchecked.
    const std::vector<Expected> expected = {{true, 1, std::nullopt}, {true, 2, 250000}, {true, 5, 10},
                                            {true, 0, 0},            {false, 0, std::nullopt},
                                            {true, 2, std::nullopt}}; // 2999 has no table: floating unknown
    log::PrizeTablesByPeriod tables(db);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const log::RowPrize p = tables.prizeOf(rows[i]);
        EXPECT_EQ(p.checked, expected[i].checked);
        EXPECT_EQ(p.level, expected[i].level);
        EXPECT_EQ(p.yuan, expected[i].yuan);
    }
    const PrizeSummary m = tables.summarise(rows, 3000);
    EXPECT_EQ(m.tickets, 4) << "the unchecked row and the other period's are left out";
    EXPECT_EQ(m.winnings, 250000 + 10);
    // The level-1 row has no amount, so it is left out of the winnings and the flag is set.
    EXPECT_TRUE(m.floatingLeftOut);
}

