// What a source publishes of 追加 joins each level of a stored 大乐透 prize
// table by the rule of the level itself: filled where nothing is stored, a
// difference told and the stored figures kept.
#include "TestSupport.h"

#include "history/SourceStore.h"
#include "history/SourceUpdate.h"
#include "store/Sql.h"

#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

namespace {

constexpr std::int32_t Label = 2024085;

// The stored draw with a prize table of two levels, 追加 on the second.
SourceReading tableOfTheDraw(const QSqlDatabase& db, std::int64_t zhuijiaWinners, std::int64_t firstWinners = 2)
{
    SourceDraw d;
    d.label = Label;
    QSqlQuery q = store::Exec(db, QStringLiteral("SELECT 前区A,前区B,前区C,前区D,前区E,后区A,后区B FROM 历史记录 "
                                                 "WHERE 期数=?"),
                              {Label});
    EXPECT_TRUE(q.next());
    for (int c = 0; c < 7; ++c)
        d.numbers[c] = static_cast<std::int16_t>(q.value(c).toInt());
    d.prizes = {{1, firstWinners, 10000000}, {2, 133, 100556}};
    d.zhuijia = {{2, zhuijiaWinners, 80444}};
    SourceReading r;
    r.format = SourceFormat::PlainTextTable;
    r.ok = true;
    r.draws = {d};
    return r;
}

QString zhuijiaOf(const QSqlDatabase& db, int level)
{
    QSqlQuery q = store::Exec(db, QStringLiteral("SELECT 追加注数, 追加每注奖金 FROM 奖级 WHERE 期数=? AND 奖级=?"),
                              {Label, level});
    return q.next() ? q.value(0).toString() + u'/' + q.value(1).toString() : QStringLiteral("no level");
}

} // namespace

TEST(DltPrizeTableStore, ZhuijiaIsFilledWhereEmptyAndKeptWhereItDiffers)
{
    ScratchStore scratch;
    store::Store& s = scratch.open(DltGame());
    const QSqlDatabase db = s.main();
    const BeijingTime now = history::NowInBeijing();

    history::SourceOutcome o = history::StoreSourceDraws(s, tableOfTheDraw(db, 49), now);
    EXPECT_EQ(o.completed, 1);
    EXPECT_EQ(zhuijiaOf(db, 1), QStringLiteral("/")) << "no 追加 published for level 1";
    EXPECT_EQ(zhuijiaOf(db, 2), QStringLiteral("49/80444"));

    // An amount not yet stored is filled in.
    Sql(db, QStringLiteral("UPDATE 奖级 SET 追加每注奖金=NULL WHERE 期数=? AND 奖级=2"), {Label});
    o = history::StoreSourceDraws(s, tableOfTheDraw(db, 49), now);
    EXPECT_EQ(o.completed, 1);
    EXPECT_TRUE(o.conflicts.isEmpty()) << o.conflicts.join(u'\n').toStdString();
    EXPECT_EQ(zhuijiaOf(db, 2), QStringLiteral("49/80444"));

    // Another count is told and the stored one stays.
    o = history::StoreSourceDraws(s, tableOfTheDraw(db, 50), now);
    EXPECT_EQ(o.completed, 0);
    EXPECT_EQ(o.conflicts, QStringList{QStringLiteral(
                               "期号 2024085 二等奖追加：已存 49 注、每注 80444 元，来源 50 注、每注 80444 元（保留已存的）")});
    EXPECT_EQ(zhuijiaOf(db, 2), QStringLiteral("49/80444"));

    // Beside a level whose own figures differ, nothing of the source's 追加 joins it.
    Sql(db, QStringLiteral("UPDATE 奖级 SET 中奖注数=134, 追加注数=NULL, 追加每注奖金=NULL WHERE 期数=? AND 奖级=2"),
        {Label});
    o = history::StoreSourceDraws(s, tableOfTheDraw(db, 49), now);
    EXPECT_EQ(o.conflicts.size(), 1);
    EXPECT_EQ(zhuijiaOf(db, 2), QStringLiteral("/"));
}
