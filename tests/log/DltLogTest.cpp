// The log layer on 大乐透's store: its columns (前区A … 后区B, 前区中, 后区中),
// its two backs and its prize rule's versions.
#include "TestSupport.h"

#include "log/DrawCheck.h"
#include "log/LogTable.h"
#include "log/LogViewIndex.h"
#include "log/PrizeTables.h"
#include "log/TypedTickets.h"
#include "log/WinningsText.h"
#include "core/PrizeRules.h"
#include "store/Sql.h"

#include <QTemporaryDir>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

namespace {

class DltLogTest : public testing::Test {
protected:
    void SetUp() override
    {
        store = std::make_unique<store::Store>(tmp.path() + QStringLiteral("/data"), DltGame());
        ASSERT_TRUE(store->open()) << store->errorString().toStdString();
        db = store->main();
    }

    int periodOf(int label) const
    {
        return Count(db, QStringLiteral("SELECT 总期数 FROM 历史记录 WHERE 期数=?"), {label});
    }

    QTemporaryDir tmp;
    std::unique_ptr<store::Store> store;
    QSqlDatabase db;
};

Combination ticket(std::initializer_list<int> numbers)
{
    Combination t{};
    int c = 1;
    for (int n : numbers)
        t[static_cast<std::size_t>(c++)] = static_cast<std::int16_t>(n);
    return t;
}

} // namespace

// A typed ticket lands in the game's seven columns; the view, its index and
// its pages read the same rows back, and the index counts two backs matched.
TEST_F(DltLogTest, TypedTicketsAndTheViewReadTheGamesColumns)
{
    log::TypedTicket typed;
    typed.cell = {1, 5, 3, 9, 17, 28, 35, 2, 12};
    log::StoreTypedTicket(db, typed, DltGame());
    ASSERT_TRUE(typed.id.has_value());
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE ID=? AND 前区A=3 AND 前区E=35 AND 后区A=2 "
                                       "AND 后区B=12"),
                    {*typed.id}),
              1);
    typed.cell[8] = 11; // corrected in place
    log::StoreTypedTicket(db, typed, DltGame());
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 日志表")), 1);

    // Hits as a check leaves them: the best first, NULL last.
    Sql(db, QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数,前区A,前区B,前区C,前区D,前区E,后区A,后区B,前区中,后区中) "
                           "VALUES (7,2,5,1,2,3,4,5,1,2,2,2),(8,3,5,1,2,3,4,6,1,3,5,0),(9,4,5,1,2,3,4,7,1,4,2,1)"));
    const std::vector<log::LogRow> rows = log::LoadLogRows(db, 5, 0, DltGame());
    ASSERT_EQ(rows.size(), 4u);
    std::vector<std::int32_t> ids;
    for (const log::LogRow& r : rows)
        ids.push_back(r.id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{8, 7, 9, *typed.id}));
    EXPECT_EQ(rows[0].numbers, ticket({1, 2, 3, 4, 6, 1, 3}));
    EXPECT_EQ(rows[3].numbers, ticket({3, 9, 17, 28, 35, 2, 11}));
    EXPECT_FALSE(rows[3].redHits.has_value());

    const std::optional<log::LogViewIndex> index = log::IndexLogView(db, 5, 0, {}, DltGame());
    ASSERT_TRUE(index.has_value());
    EXPECT_EQ(index->ids, ids);
    EXPECT_EQ(index->hits[0][2][2], 1) << "two backs matched are counted";
    EXPECT_EQ(index->hits[0][5][0], 1);
    EXPECT_EQ(index->hits[0][2][1], 1);
    const std::vector<log::LogRow> page = log::LoadLogRowsById(db, index->ids, DltGame());
    ASSERT_EQ(page.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(page[i].numbers, rows[i].numbers);
        EXPECT_EQ(page[i].blueHit, rows[i].blueHit);
    }
}

// The same hits win what the draw's own version pays: 4+0 is 五等奖 of 10 元
// in version 3, 七等奖 of 100 元 in version 4, 五等奖 of 150 元 in version 5
// (200 after a pool of 8亿 or more, unknown while the pool is).
TEST_F(DltLogTest, RowPrizesFollowEachDrawsVersionOfTheRule)
{
    Sql(db, QStringLiteral("UPDATE 开奖信息 SET 奖池=? WHERE 期数=?"), {900000000, 2026094});
    Sql(db, QStringLiteral("UPDATE 开奖信息 SET 奖池=NULL WHERE 期数=?"), {2026093});
    struct Case {
        int label;
        int fronts;
        int backs;
        int level;
        std::optional<std::int64_t> yuan;
    };
    const Case cases[] = {
        {2018100, 4, 0, 5, 10},  {2018100, 0, 2, 6, 5},  {2018100, 2, 0, 0, 0},
        {2024085, 4, 0, 7, 100}, {2024085, 3, 2, 6, 200}, {2024085, 0, 2, 9, 5},
        {2026095, 4, 0, 5, 200}, {2026094, 4, 0, 5, std::nullopt}, {2026095, 2, 2, 6, 18},
    };
    log::PrizeTablesByPeriod tables(db, DltGame());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.label << ' ' << c.fronts << '+' << c.backs);
        log::LogRow row;
        row.period = periodOf(c.label);
        ASSERT_GT(row.period, 0);
        row.redHits = static_cast<std::int16_t>(c.fronts);
        row.blueHit = static_cast<std::int16_t>(c.backs);
        const log::RowPrize prize = tables.prizeOf(row);
        EXPECT_TRUE(prize.checked);
        EXPECT_EQ(prize.level, c.level);
        EXPECT_EQ(prize.yuan, c.yuan);
    }
    // A period's summary counts two backs matched.
    log::LogRow a, b;
    a.period = b.period = periodOf(2024085);
    a.redHits = 3;
    a.blueHit = 2;
    b.redHits = 0;
    b.blueHit = 2;
    const std::vector<log::LogRow> rows{a, b};
    const PrizeSummary s = tables.summarise(rows, a.period);
    EXPECT_EQ(s.tickets, 2);
    EXPECT_EQ(s.winnings, 205);
}

// The total's note says what it leaves out: a fixed amount that hangs on an
// unknown pool is not a floating one.
TEST(PrizeTotalNote, NamesWhatIsLeftOut)
{
    const PrizeRule& current = PrizeRuleFor(DltGame(), 2026095); // raised amounts after a pool of 8亿
    const PrizeRule& ssq = PrizeRuleFor(SsqGame(), 2026096);
    struct Case {
        const PrizeRule* rule;
        int level;                         // the one level won
        std::optional<std::int64_t> yuan;  // its amount, empty when unknown
        const char* note;
    };
    const Case cases[] = {
        {&current, 3, std::nullopt, "（未计上期奖池未知的固定奖金）"},
        {&current, 1, std::nullopt, "（未计浮动奖金）"},
        {&current, 3, 5000, ""},
        {&ssq, 1, std::nullopt, "（未计浮动奖金）"},
        {&ssq, 4, 200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        PrizeSummary s;
        s.tickets = 2;
        s.cost = 4;
        s.winners[static_cast<std::size_t>(c.level)] = 1;
        s.levelYuan[static_cast<std::size_t>(c.level)] = c.yuan;
        s.winnings = c.yuan.value_or(0);
        s.floatingLeftOut = !c.yuan;
        EXPECT_EQ(log::PrizeTotalText(s, *c.rule),
                  QStringLiteral("共 2 注，投入 4 元，中奖 %1 元%2，盈亏 %3 元")
                      .arg(s.winnings)
                      .arg(QString::fromUtf8(c.note))
                      .arg(s.winnings - 4));
    }
    // Both kinds left out at once.
    PrizeSummary both;
    both.winners[1] = both.winners[3] = 1;
    both.floatingLeftOut = true;
    EXPECT_TRUE(log::PrizeTotalText(both, current).contains(QStringLiteral("（未计浮动奖金及上期奖池未知的固定奖金）")));
}

// A check with 追加 marks the rows it scores, one without clears them; each
// row is paid with 追加 or without as it was checked, a stored 追加 amount
// winning over the rule's share, and a period's summary prices each row so.
TEST_F(DltLogTest, RowsCheckedWithZhuijiaArePaidWithIt)
{
    const int period = periodOf(2024085);
    QSqlQuery drawn = store::Exec(db, QStringLiteral("SELECT 前区A,前区B,前区C,前区D,前区E,后区A,后区B FROM 历史记录 "
                                                     "WHERE 总期数=?"),
                                  {period});
    ASSERT_TRUE(drawn.next());
    std::vector<int> d;
    for (int c = 0; c < 7; ++c)
        d.push_back(drawn.value(c).toInt());
    const int otherBack = d[5] == 1 || d[6] == 1 ? (d[5] == 2 || d[6] == 2 ? 3 : 2) : 1;
    std::vector<int> otherFronts; // five fronts the draw does not hold
    for (int n = 1; static_cast<int>(otherFronts.size()) < 5; ++n)
        if (std::find(d.begin(), d.begin() + 5, n) == d.begin() + 5)
            otherFronts.push_back(n);
    // 5+2 (一等奖), 5+1 (二等奖), 0+2 (九等奖)
    Sql(db, QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数,前区A,前区B,前区C,前区D,前区E,后区A,后区B) VALUES "
                           "(1,1,?,?,?,?,?,?,?,?),(2,2,?,?,?,?,?,?,?,?),(3,3,?,?,?,?,?,?,?,?)"),
        {period, d[0], d[1], d[2], d[3], d[4], d[5], d[6],
         period, d[0], d[1], d[2], d[3], d[4], std::min(d[5], otherBack), std::max(d[5], otherBack),
         period, otherFronts[0], otherFronts[1], otherFronts[2], otherFronts[3], otherFronts[4], d[5], d[6]});
    Sql(db, QStringLiteral("INSERT INTO 奖级 (期数,奖级,中奖注数,每注奖金,追加注数,追加每注奖金) VALUES "
                           "(2024085,1,2,10000000,NULL,NULL),(2024085,2,133,100556,49,90000),(2024085,9,6149553,5,NULL,NULL)"));
    for (const bool zhuijia : {true, false, true}) {
        SCOPED_TRACE(zhuijia);
        const log::DrawCheckRun run = log::CheckDraw(*store, period, {}, zhuijia);
        ASSERT_TRUE(run.ok) << run.error.toStdString();
        EXPECT_EQ(run.summary.cost, zhuijia ? 9 : 6);
        EXPECT_EQ(run.summary.winnings, zhuijia ? 18000000 + 190556 + 5 : 10000000 + 100556 + 5);
        const std::vector<log::LogRow> rows = log::LoadLogRows(db, period, 0, DltGame());
        ASSERT_EQ(rows.size(), 3u);
        log::PrizeTablesByPeriod tables(db, DltGame());
        std::vector<std::optional<std::int64_t>> paid;
        for (const log::LogRow& r : rows) {
            EXPECT_EQ(r.zhuijia, zhuijia);
            paid.push_back(tables.prizeOf(r).yuan);
        }
        // By the view's order: the best hits first.
        EXPECT_EQ(paid, (std::vector<std::optional<std::int64_t>>{zhuijia ? 18000000 : 10000000,
                                                                  zhuijia ? 190556 : 100556, 5}));
    }
    // Rows of one period bought both ways: each at its own price.
    Sql(db, QStringLiteral("UPDATE 日志表 SET 追加=0 WHERE ID=2"));
    const std::vector<log::LogRow> rows = log::LoadLogRows(db, period, 0, DltGame());
    log::PrizeTablesByPeriod tables(db, DltGame());
    const PrizeSummary mixed = tables.summarise(rows, period);
    EXPECT_EQ(mixed.tickets, 3);
    EXPECT_EQ(mixed.cost, 3 + 2 + 3);
    EXPECT_EQ(mixed.winnings, 18000000 + 100556 + 5);
    EXPECT_EQ(mixed.winners[2], 1);
    EXPECT_EQ(mixed.levelYuan[2], 100556);
}
