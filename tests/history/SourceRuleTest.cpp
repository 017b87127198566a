// Sources that try to change, skip or invent history, or to stop a good
// source: each one against a store that lacks its last ten draws.
#include "SourceAnswers.h"
#include "TestSupport.h"
#include "TinyHttpServer.h"

#include "history/HistoryImport.h"
#include "history/SourceChain.h"
#include "history/SourceUpdate.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

namespace {

history::UpdateReport updateFrom(StaleStore& setup)
{
    return history::UpdateFromSources(*setup.store, 20'000, 10'000);
}

QString told(const history::SourceOutcome& o)
{
    return o.reason + u'\n' + o.conflicts.join(u'\n') + u'\n' + o.gaps.join(u'\n') + u'\n' + o.rejected.join(u'\n');
}

// The issuer's endpoint as the list names it, answered in pages of seven.
QString issuerAddress(const TinyHttpServer& server)
{
    return server.url(QStringLiteral("/cwl_admin/front/cwlkj/search/kjxx/findDrawNotice")).toString() +
           QStringLiteral("?name=ssq&issueCount=&issueStart=&issueEnd=&pageNo=1&pageSize=7");
}

QByteArray issuerPage(const std::vector<Draw>& draws, int total)
{
    QByteArray page = issuerJson(draws);
    page.replace("\"total\":" + QByteArray::number(draws.size()), "\"total\":" + QByteArray::number(total));
    return page;
}

} // namespace

// What a record says of a stored draw's numbers counts, whatever else is
// wrong with the record: its date on a Friday, in the future, in another year.
TEST(HostileSource, ADisagreementBehindABadDateSpoilsTheSource)
{
    const char* const dates[] = {"2026-08-14", "2027-08-13", "2025-08-12"};
    for (const char* date : dates) {
        SCOPED_TRACE(date);
        std::vector<Draw> draws = drawsBetween(2026084, 2026096);
        draws[1].numbers[6] = draws[1].numbers[6] % 16 + 1; // 2026085, stored with another blue
        draws[1].date = QString::fromLatin1(date);
        TinyHttpServer server;
        server.serve(dailyCsv(draws));
        StaleStore setup({server.url().toString()});
        const history::UpdateReport report = updateFrom(setup);
        EXPECT_FALSE(report.ok);
        EXPECT_EQ(complete(*setup.store), 3483);
        EXPECT_TRUE(told(report.sources[0]).contains(QStringLiteral("期号 2026085：已存")))
            << told(report.sources[0]).toStdString();
    }
}

// A label given twice with other numbers, in one answer or on two pages of
// one, leaves the source unused; the same draw twice is harmless.
TEST(HostileSource, RepeatedLabelsThatDisagreeSpoilTheSource)
{
    const std::vector<Draw> draws = recentDraws();
    std::vector<Draw> other = draws;
    other[4].numbers[6] = other[4].numbers[6] % 16 + 1; // 2026090
    const std::vector<Draw> firstPage(draws.begin(), draws.begin() + 7);
    const std::vector<Draw> secondPage(draws.begin() + 4, draws.end());
    const std::vector<Draw> otherSecondPage(other.begin() + 4, other.end());
    std::vector<Draw> twice = draws;
    twice.push_back(other[4]);
    const auto mirrorLine = [](const Draw& d) {
        QByteArray line = QByteArray::number(d.label);
        for (int n : d.numbers)
            line += ' ' + QByteArray::number(n);
        return line + '\n';
    };

    struct Case {
        const char* what;
        QList<QByteArray> pages;
        bool issuer;
        int added; // -1: the source is unused
    };
    const Case cases[] = {
        {"mirror text", {ShippedHistoryText() + mirrorLine(other[4])}, false, -1},
        {"one JSON answer", {issuerJson(twice)}, false, -1},
        {"two pages of the issuer", {issuerPage(firstPage, 14), issuerPage(otherSecondPage, 14)}, true, -1},
        {"two pages repeating the same draws", {issuerPage(firstPage, 14), issuerPage(secondPage, 14)}, true, 10},
        {"mirror text repeating a line", {ShippedHistoryText() + mirrorLine(draws[4])}, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TinyHttpServer server;
        server.servePages(c.pages);
        StaleStore setup({c.issuer ? issuerAddress(server) : server.url().toString()});
        const history::UpdateReport report = updateFrom(setup);
        const history::SourceOutcome& o = report.sources[0];
        if (c.added < 0) {
            EXPECT_FALSE(o.served);
            EXPECT_TRUE(o.reason.contains(QStringLiteral("自相矛盾"))) << o.reason.toStdString();
            EXPECT_TRUE(o.conflicts.join(u' ').contains(QStringLiteral("期号 2026090：来源中 2 条记录的号码不一致")))
                << told(o).toStdString();
            EXPECT_EQ(complete(*setup.store), 3483);
        } else {
            EXPECT_TRUE(o.served) << told(o).toStdString();
            EXPECT_EQ(o.added, c.added);
            EXPECT_TRUE(o.conflicts.isEmpty()) << told(o).toStdString();
        }
    }
}

// A prize level stored with its winners but no amount yet is not empty: a
// source with another count is told and changes nothing of it.
TEST(HostileSource, AStoredWinnersCountIsNeverReplaced)
{
    TinyHttpServer server;
    server.serve(issuerJson(recentDraws()));
    StaleStore setup({server.url().toString()});
    const QSqlDatabase db = setup.store->main();
    Sql(db, QStringLiteral("DELETE FROM 奖级 WHERE 期数=2026086"));
    Sql(db, QStringLiteral("INSERT INTO 奖级 (期数, 奖级, 中奖注数, 每注奖金) VALUES (2026086, 1, 99, NULL), "
                           "(2026086, 2, 77, NULL)"));
    const history::UpdateReport report = updateFrom(setup);
    ASSERT_TRUE(report.ok) << history::UpdateSummary(report).toStdString();
    EXPECT_EQ(Count(db, QStringLiteral("SELECT 中奖注数 FROM 奖级 WHERE 期数=2026086 AND 奖级=1")), 99);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 奖级 WHERE 期数=2026086 AND 奖级=1 AND 每注奖金 IS NULL")),
              1);
    EXPECT_TRUE(report.sources[0].conflicts.join(u'\n').contains(
        QStringLiteral("期号 2026086 一等奖：已存 99 注、每注奖金未公布，来源 12 注、每注 7110664 元（保留已存的）")))
        << told(report.sources[0]).toStdString();
    // The same count: only the amount, which held nothing, is filled in.
    EXPECT_EQ(Count(db, QStringLiteral("SELECT 每注奖金 FROM 奖级 WHERE 期数=2026086 AND 奖级=2")), 411168);
}

// A first source that holds the last stored draw but nothing valid after it
// has not served: the next one is asked.
TEST(HostileSource, ASourceOfOnlyInvalidNewRecordsLeavesItToTheNext)
{
    std::vector<Draw> broken = recentDraws();
    for (std::size_t i = 1; i < broken.size(); ++i)
        broken[i].numbers[5] = 34;
    TinyHttpServer first;
    first.serve(dailyCsv(broken));
    TinyHttpServer second;
    second.serve(drawListXml(recentDraws()));
    StaleStore setup({first.url().toString(), second.url().toString()});
    const history::UpdateReport report = updateFrom(setup);
    ASSERT_TRUE(report.ok) << history::UpdateSummary(report).toStdString();
    ASSERT_EQ(report.sources.size(), 2);
    EXPECT_EQ(report.sources[0].added, 0);
    EXPECT_EQ(report.sources[0].rejectedCount, 10);
    EXPECT_EQ(report.sources[1].added, 10);
    EXPECT_EQ(complete(*setup.store), 3493);
    EXPECT_TRUE(history::UpdateSummary(report).contains(QStringLiteral("来源 2")))
        << history::UpdateSummary(report).toStdString();
}

// Mirror text goes through the same rule: a draw left out is a gap, told.
TEST(HostileSource, MirrorTextTellsItsGaps)
{
    QByteArray text = ShippedHistoryText();
    const qsizetype at = text.indexOf("\n2026090 ");
    text.remove(at, text.indexOf('\n', at + 1) - at);
    TinyHttpServer server;
    server.serve(text);
    StaleStore setup({server.url().toString()});
    const history::UpdateReport report = updateFrom(setup);
    ASSERT_TRUE(report.ok) << history::UpdateSummary(report).toStdString();
    EXPECT_EQ(report.sources[0].added, 3);
    EXPECT_EQ(report.sources[0].gaps, QStringList{QStringLiteral("缺少 2026089 与 2026091 之间的开奖")});
    EXPECT_TRUE(history::UpdateSummary(report).contains(QStringLiteral("缺少 2026089 与 2026091")));
}

// When the time runs out before every source was asked, the update says so.
TEST(HostileSource, TheTimeLimitIsToldAsSuch)
{
    TinyHttpServer silent;
    silent.serve({}, TinyHttpServer::Mode::Silent);
    TinyHttpServer good;
    good.serve(drawListXml(recentDraws()));
    StaleStore setup({silent.url().toString(), silent.url().toString(), good.url().toString()});
    const history::UpdateReport report = history::UpdateFromSources(*setup.store, 1'500, 30'000);
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(report.timedOut);
    EXPECT_EQ(report.sources.size(), 1);
    const QString summary = history::UpdateSummary(report);
    EXPECT_TRUE(summary.startsWith(QStringLiteral("时间已到：共 3 个数据来源，只问了 1 个"))) << summary.toStdString();
}

// Draws typed by hand and left incomplete go only when an update stores.
TEST(HostileSource, IncompleteRowsGoOnlyWithAStoringUpdate)
{
    for (const bool serves : {false, true}) {
        SCOPED_TRACE(serves ? "a source serves" : "every source fails");
        TinyHttpServer server;
        server.serve(drawListXml(recentDraws()),
                     serves ? TinyHttpServer::Mode::Normal : TinyHttpServer::Mode::NotFound);
        StaleStore setup({server.url().toString()});
        Sql(setup.store->main(),
            QStringLiteral("INSERT INTO 历史记录 (总期数, 期数, 红球A, 已完成) VALUES (3484, 2026087, 5, 'N')"));
        EXPECT_EQ(updateFrom(setup).ok, serves);
        EXPECT_EQ(Count(setup.store->main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录 WHERE 已完成<>'Y'")),
                  serves ? 0 : 1);
        EXPECT_EQ(complete(*setup.store), serves ? 3493 : 3483);
    }
}
