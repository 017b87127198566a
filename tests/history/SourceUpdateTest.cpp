// The update over the list of sources, against a local server answering in
// each format the sources publish.
#include "SourceAnswers.h"
#include "TestSupport.h"
#include "TinyHttpServer.h"

#include "history/Freshness.h"
#include "history/HistoryImport.h"
#include "history/SourceChain.h"
#include "history/SourceUpdate.h"
#include "store/Schema.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace cq;
using namespace cq::test;

// Each of the five formats, served alone to a store that lacks the ten draws from 2026087 on, must
// bring exactly those ten in: 3483 complete draws become 3493, and the rows must match a freshly
// opened scratch store, which holds the full shipped history.
TEST(SourceUpdate, EveryFormatBringsTheMissingDrawsWithDatesAndParameters)
{
    const std::vector<Draw> draws = recentDraws();
    // The first record is 2026086, the last draw the stale store keeps, which the source must hold
    // so the import can continue from it; the other ten are the missing ones.
    ASSERT_EQ(draws.size(), 11u);
    ScratchStore reference;
    // The reference store has nothing cut, so its rows from total period 3484 on are exactly the
    // ten draws the stale store lacks.
    const QStringList expectedRows = historyRows(reference.open(), 3484);
    ASSERT_EQ(expectedRows.size(), 10);

    struct Case {
        const char* format;
        QByteArray body;
        // Only the formats marked true carry prize tables, so only they should leave six 奖级 rows
        // for 2026096.
        bool prizes;
    };
    const Case cases[] = {
        {"issuer JSON", issuerJson(draws), true},
        {"draw-list XML", drawListXml(draws), false},
        {"plain-text table", plainTextTable(draws), true},
        {"daily CSV", dailyCsv(draws), false},
        {"mirror text", ShippedHistoryText(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        TinyHttpServer server;
        server.serve(c.body);
        StaleStore setup({server.url().toString()});
        store::Store& s = *setup.store;
        // The first limit is for the whole update and the second for each source; the test of a
        // silent first source below depends on that split.
        const history::UpdateReport report = history::UpdateFromSources(s, 10'000, 5'000);
        ASSERT_TRUE(report.ok) << history::UpdateSummary(report).toStdString();
        EXPECT_EQ(complete(s), 3493);
        EXPECT_EQ(historyRows(s, 3484), expectedRows) << "numbered on, every parameter right";
        // The second database's distribution table must hold a row for the new last period, 3493,
        // so it must be rebuilt after the import and not left at 3483.
        EXPECT_EQ(Count(s.second(), QStringLiteral("SELECT COUNT(*) FROM 号码分布 WHERE 总期数='3493' AND N04='4'")), 1)
            << "distribution rebuilt";
        const bool dated = QByteArray(c.format) != "mirror text";
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 开奖信息 WHERE 期数=2026096 AND "
                                                 "开奖日期='2026-08-20'")),
                  dated ? 1 : 0);
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 奖级 WHERE 期数=2026096")), c.prizes ? 6 : 0);
        // Only dated formats report the span they filled, from 2026087 to 2026096.
        if (dated) {
            EXPECT_EQ(report.sources[0].firstLabel, 2026087);
            EXPECT_EQ(report.sources[0].lastLabel, 2026096);
        }
        // For this fixed moment after the last draw, label 2026096 with missing 0 means the store
        // now reaches the newest draw the schedule expects by then.
        const auto fresh = history::LoadFreshness(s.main(), 1787400000); // 2026-08-22, a Saturday
        ASSERT_TRUE(fresh.has_value());
        EXPECT_EQ(fresh->label, 2026096);
        EXPECT_EQ(fresh->missing, 0);
    }
}

// Amounts and winner counts from the issuer JSON must reach 奖级 as the source gives them, at the
// level the source names.
TEST(SourceUpdate, PrizeAmountsAreStoredAsPublished)
{
    const std::vector<Draw> draws = recentDraws();
    TinyHttpServer server;
    server.serve(issuerJson(draws));
    StaleStore setup({server.url().toString()});
    ASSERT_TRUE(history::UpdateFromSources(*setup.store, 10'000, 5'000).ok);
    const QSqlDatabase db = setup.store->main();
    EXPECT_EQ(Count(db, QStringLiteral("SELECT 每注奖金 FROM 奖级 WHERE 期数=2026090 AND 奖级=1")), 7110664);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT 每注奖金 FROM 奖级 WHERE 期数=2026090 AND 奖级=2")), 411168);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT 中奖注数 FROM 奖级 WHERE 期数=2026090 AND 奖级=6")), 6329337);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM 奖级 WHERE 奖级=7")), 0) << "no temporary level";
}

// The configured address asks for pageSize=30 with an empty issueStart; the update must fill
// issueStart with the last stored label, 2026086, and start at page 1, and eleven records then fit
// in a single request.
TEST(SourceUpdate, IssuerIsAskedFromTheLastStoredDrawOn)
{
    TinyHttpServer server;
    server.serve(issuerJson(recentDraws()));
    const QString address = server.url(QStringLiteral("/cwl_admin/front/cwlkj/search/kjxx/findDrawNotice")).toString()
                            + QStringLiteral("?name=ssq&issueCount=&issueStart=&issueEnd=&pageNo=1&pageSize=30");
    StaleStore setup({address});
    ASSERT_TRUE(history::UpdateFromSources(*setup.store, 10'000, 5'000).ok);
    EXPECT_EQ(server.requests(), 1) << "one page holds them all";
    EXPECT_TRUE(server.lastRequestTarget().contains("issueStart=2026086")) << server.lastRequestTarget().toStdString();
    EXPECT_TRUE(server.lastRequestTarget().contains("pageNo=1"));
}

// Each broken answer must fail the update, leave the complete count as it was, give a one-line
// reason containing the listed word, and store the report's summary as the source's lastOutcome.
TEST(SourceUpdate, BrokenSourcesAreSkippedWithTheirReasonAndNothingIsLost)
{
    const std::vector<Draw> draws = recentDraws();
    std::vector<Draw> conflicting = draws;
    // For any blue from 1 to 16, % 16 + 1 gives a different one in that range: 9 becomes 10, and
    // 16 becomes 1.
    conflicting[3].numbers[6] = conflicting[3].numbers[6] % 16 + 1; // 2026089, already stored, another blue
    QByteArray xml = drawListXml(draws);
    QByteArray csv = dailyCsv(draws);
    // 2026093's record keeps only two reds, so that one line becomes invalid while the rest of the
    // CSV stays whole.
    csv.replace("\"05,08,15,20,21,24|09\"", "\"05,08|09\""); // 2026093 cut short

    struct Case {
        const char* what;
        QByteArray body;
        TinyHttpServer::Mode mode;
        const char* reason; // a word of the reported reason
        // The conflict case cuts from 2026090, so 2026089 is still stored and the changed record
        // contradicts a stored draw instead of arriving as a new one.
        int firstMissing;   // the conflict needs 2026089 stored
    };
    const Case cases[] = {
        {"403 anti-bot page", "<html><body>访问被拒绝</body></html>", TinyHttpServer::Mode::Forbidden, "403", 2026087},
        {"HTML page", "<!DOCTYPE html><html><head><title>验证</title></head><body>2026097 01 02</body></html>",
         TinyHttpServer::Mode::Normal, "HTML", 2026087},
        {"issuer failure", "{\"state\":1,\"message\":\"系统繁忙\",\"result\":[]}", TinyHttpServer::Mode::Normal, "系统繁忙",
         2026087},
        {"truncated XML", xml.left(xml.size() - 40), TinyHttpServer::Mode::Normal, "", 2026087},
        {"draw that differs from a stored one", drawListXml(conflicting), TinyHttpServer::Mode::Normal, "不一致", 2026090},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TinyHttpServer server;
        server.serve(c.body, c.mode);
        StaleStore setup({server.url().toString()}, c.firstMissing);
        store::Store& s = *setup.store;
        const int before = complete(s);
        const history::UpdateReport report = history::UpdateFromSources(s, 10'000, 5'000);
        EXPECT_FALSE(report.ok);
        ASSERT_EQ(report.sources.size(), 1);
        EXPECT_TRUE(report.sources[0].reason.contains(QString::fromUtf8(c.reason)))
            << report.sources[0].reason.toStdString();
        // A reason with a line break would spread one source's outcome over several lines of the
        // summary.
        EXPECT_EQ(report.sources[0].reason.count(QLatin1Char('\n')), 0);
        EXPECT_EQ(complete(s), before);
        // LoadSources reads back the stored list, so this checks that even a failed source has its
        // outcome saved.
        EXPECT_EQ(history::LoadSources(s.main())[0].lastOutcome, report.sources[0].summary());
    }

    // A broken line costs that line only: the draws before it come in, and the gap it leaves is named.
    TinyHttpServer server;
    // The CSV from above, with 2026093 cut short, is served to a store missing the usual ten draws
    // from 2026087.
    server.serve(csv);
    StaleStore setup({server.url().toString()});
    const history::UpdateReport report = history::UpdateFromSources(*setup.store, 10'000, 5'000);
    ASSERT_TRUE(report.ok) << history::UpdateSummary(report).toStdString();
    EXPECT_EQ(report.sources[0].rejected.size(), 1);
    EXPECT_EQ(report.sources[0].lastLabel, 2026092);
    ASSERT_EQ(report.sources[0].gaps.size(), 1);
    EXPECT_TRUE(report.sources[0].gaps[0].contains(QStringLiteral("2026092")));
    // Six, not nine: 2026087 to 2026092 come in, and nothing after the broken line is stored, not
    // even the valid 2026094 to 2026096.
    EXPECT_EQ(complete(*setup.store), 3483 + 6);
}

// The silent server accepts the connection and never answers: with a whole budget of 60'000 and a
// per-source limit of 1'000, the first source times out and enough budget remains for the second
// to add the ten draws.
TEST(SourceUpdate, TheNextSourceServesWhenTheFirstFailsAndTheBudgetCoversThemAll)
{
    TinyHttpServer silent;
    silent.serve({}, TinyHttpServer::Mode::Silent);
    TinyHttpServer good;
    good.serve(drawListXml(recentDraws()));
    StaleStore setup({silent.url().toString(), good.url().toString()});
    const history::UpdateReport report = history::UpdateFromSources(*setup.store, 60'000, 1'000);
    ASSERT_TRUE(report.ok);
    ASSERT_EQ(report.sources.size(), 2);
    EXPECT_TRUE(report.sources[0].reason.contains(QStringLiteral("连接超时"))) << report.sources[0].reason.toStdString();
    EXPECT_EQ(report.sources[1].added, 10);

    // A budget spent on the first source leaves none for the second.
    StaleStore again({silent.url().toString(), good.url().toString()});
    // Here the whole budget, 1'000, is shorter than the per-source limit, 30'000, so waiting on
    // the silent source uses it all up and the report lists that source only.
    const history::UpdateReport short_ = history::UpdateFromSources(*again.store, 1'000, 30'000);
    EXPECT_FALSE(short_.ok);
    EXPECT_EQ(short_.sources.size(), 1);
}

// Each case is a source that would break the chain of labels if taken as it is; nothing may be
// stored unless the source can continue from the last stored draw.
TEST(SourceUpdate, NoSourceChangesSkipsOrInventsHistory)
{
    std::vector<Draw> invented = recentDraws();
    invented.push_back({2026190, QString(), {1, 2, 3, 4, 5, 6, 7}}); // beyond any year's schedule
    QByteArray undated = issuerJson(invented);
    undated.replace("\"date\":\"(四)\",", ""); // the invented record carries no date

    struct Case {
        const char* what;
        QByteArray body;
        int firstMissing;
        const char* told; // a word of the reason, a gap or a refused record
        bool served;
    };
    // The store ends at 2025100 and the CSV starts at 2026001, so the last stored draw is missing
    // from the source; the next case's list ends at 2026080, before the stored 2026086; the last
    // case still serves its ten real draws while the invented one is refused.
    const Case cases[] = {
        {"a year boundary over a gap: the store ends at 2025100, the CSV holds 2026 only",
         dailyCsv(drawsBetween(2026001, 2026096)), 2025101, "来源里没有本地最后一期 2025100，无法接续", false},
        {"a list older than the store", drawListXml(drawsBetween(2026070, 2026080)), 2026087, "2026086", false},
        {"an undated draw far beyond the schedule", undated, 2026087, "超出开奖日程", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TinyHttpServer server;
        server.serve(c.body);
        StaleStore setup({server.url().toString()}, c.firstMissing);
        store::Store& s = *setup.store;
        const int before = complete(s);
        const history::UpdateReport report = history::UpdateFromSources(s, 10'000, 5'000);
        EXPECT_EQ(report.ok, c.served) << history::UpdateSummary(report).toStdString();
        ASSERT_EQ(report.sources.size(), 1);
        const history::SourceOutcome& o = report.sources[0];
        // The expected word may sit in the reason, a gap or a refused record, so the three are
        // searched together.
        const QString told = o.reason + o.gaps.join(u' ') + o.rejected.join(u' ');
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.told))) << told.toStdString();
        // The invented label must be absent in every case, including the one where the source
        // serves.
        EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录 WHERE 期数=2026190")), 0);
        if (!c.served) {
            EXPECT_EQ(complete(s), before);
        }
    }
}

// Sources are asked in order until one serves: the first is older than the store, the second holds
// 2026086 but skips 2026087, and only the third, which is complete, adds the ten draws.
TEST(SourceUpdate, ASourceThatCannotContinueLeavesItToTheNext)
{
    TinyHttpServer older;
    older.serve(drawListXml(drawsBetween(2026070, 2026080)));
    TinyHttpServer gap; // holds the last stored draw, then skips 2026087
    std::vector<Draw> skipping = recentDraws();
    // Index 0 is 2026086, so erasing index 1 removes 2026087.
    skipping.erase(skipping.begin() + 1);
    gap.serve(dailyCsv(skipping));
    TinyHttpServer good;
    good.serve(plainTextTable(recentDraws()));
    StaleStore setup({older.url().toString(), gap.url().toString(), good.url().toString()});
    const history::UpdateReport report = history::UpdateFromSources(*setup.store, 10'000, 5'000);
    ASSERT_TRUE(report.ok) << history::UpdateSummary(report).toStdString();
    ASSERT_EQ(report.sources.size(), 3);
    EXPECT_FALSE(report.sources[0].served);
    EXPECT_FALSE(report.sources[1].served);
    EXPECT_TRUE(report.sources[1].reason.contains(QStringLiteral("缺少 2026086 与 2026088"))) << report.sources[1].reason.toStdString();
    EXPECT_EQ(report.sources[2].added, 10);
    EXPECT_EQ(complete(*setup.store), 3493);
}

// A full update from the issuer JSON comes first; a second source that differs in the first-prize
// amount and the sales then changes nothing and reports both differences; an amount set back to
// NULL is then filled again by the first source.
TEST(SourceUpdate, StoredPrizeTablesSalesAndPoolsStayAndADifferenceIsTold)
{
    const std::vector<Draw> draws = recentDraws();
    TinyHttpServer first;
    first.serve(issuerJson(draws));
    StaleStore setup({first.url().toString()});
    store::Store& s = *setup.store;
    ASSERT_TRUE(history::UpdateFromSources(s, 10'000, 5'000).ok);
    // One sum over every amount and winner count in 奖级 serves as a fingerprint of all prize rows;
    // SUM skips NULLs, so clearing one amount lowers it.
    const QString amounts = QStringLiteral("SELECT SUM(每注奖金) + SUM(中奖注数) FROM 奖级");
    const int before = Count(s.main(), amounts);

    QByteArray other = issuerJson(draws);
    other.replace("\"typemoney\":\"7110664\"", "\"typemoney\":\"5000000\"");
    other.replace("\"sales\":\"366105242\"", "\"sales\":\"100\"");
    TinyHttpServer second;
    second.serve(other);
    history::SetSources(s.main(), {second.url().toString()});
    const history::UpdateReport report = history::UpdateFromSources(s, 10'000, 5'000);
    ASSERT_TRUE(report.ok) << history::UpdateSummary(report).toStdString();
    // Every draw is already stored, so the second source adds none and can only report
    // differences.
    EXPECT_EQ(report.added, 0);
    EXPECT_EQ(Count(s.main(), amounts), before);
    EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT 每注奖金 FROM 奖级 WHERE 期数=2026090 AND 奖级=1")), 7110664);
    EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT 销售额 FROM 开奖信息 WHERE 期数=2026090")), 366105242);
    const QString conflicts = report.sources[0].conflicts.join(u'\n');
    EXPECT_TRUE(conflicts.contains(QStringLiteral("期号 2026090 一等奖：已存 12 注、每注 7110664 元，来源 12 注、每注 5000000 元")))
        << conflicts.toStdString();
    EXPECT_TRUE(conflicts.contains(QStringLiteral("期号 2026090 销售额：已存 366105242，来源 100"))) << conflicts.toStdString();

    // Unpublished amounts are filled in once published.
    Sql(s.main(), QStringLiteral("UPDATE 奖级 SET 每注奖金=NULL WHERE 期数=2026091 AND 奖级=1"));
    // The first source publishes 7110664 for 2026091's first prize, so the NULL left by the UPDATE
    // is filled, and the fingerprint returns to its earlier value.
    history::SetSources(s.main(), {first.url().toString()});
    ASSERT_TRUE(history::UpdateFromSources(s, 10'000, 5'000).ok);
    EXPECT_EQ(Count(s.main(), QStringLiteral("SELECT 每注奖金 FROM 奖级 WHERE 期数=2026091 AND 奖级=1")), 7110664);
    EXPECT_EQ(Count(s.main(), amounts), before);
}

// Another thread sets the stop flag after 300 ms, while the update is still waiting on the silent
// first source and far inside both limits, so only the stop can end that wait.
TEST(SourceUpdate, AStopEndsTheUpdateAndLeavesTheSourcesRecordsAlone)
{
    TinyHttpServer silent;
    silent.serve({}, TinyHttpServer::Mode::Silent);
    TinyHttpServer good;
    good.serve(drawListXml(recentDraws()));
    StaleStore setup({silent.url().toString(), good.url().toString()});
    std::atomic<bool> stop = false;
    std::vector<int> asked;
    history::UpdateControl control;
    control.stop = &stop;
    // The callback runs before each source is asked, with its 1-based position and the number of
    // sources; recording only 1 shows the update ended before reaching the second.
    control.asking = [&](int position, int count) {
        asked.push_back(position);
        EXPECT_EQ(count, 2);
    };
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop = true;
    });
    const history::UpdateReport report = history::UpdateFromSources(*setup.store, 60'000, 30'000, control);
    stopper.join();
    EXPECT_TRUE(report.stopped);
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(asked, std::vector<int>{1}) << "the second source is never asked";
    EXPECT_EQ(good.requests(), 0);
    EXPECT_EQ(history::UpdateSummary(report), QStringLiteral("更新已停止"));
    // A stopped source gets no lastOutcome, unlike a failed one, whose outcome is saved.
    EXPECT_TRUE(history::LoadSources(setup.store->main())[0].lastOutcome.isEmpty());
    EXPECT_EQ(complete(*setup.store), 3483);
}

// Trickle mode sends the body slowly enough that 100'000 bytes cannot arrive within 1'500, so the
// fetch fails even though bytes keep coming.
TEST(SourceFetch, ATricklingServerIsTimedOutOnTheWholeTransfer)
{
    TinyHttpServer server;
    server.serve(QByteArray(100'000, '1'), TinyHttpServer::Mode::Trickle);
    const history::FetchResult r = history::FetchBytes(server.url(), 1'500);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("连接超时"))) << r.error.toStdString();
}

// Local file addresses are fetched too: a folder is refused, a file one byte over MaxBodyBytes is
// refused for its size, and a missing file is named as such.
TEST(SourceFetch, OnlyRegularFilesUpToTheDownloadLimitAreRead)
{
    QTemporaryDir tmp;
    const history::FetchResult fromFolder = history::FetchBytes(QUrl::fromLocalFile(tmp.path()), 1'000);
    EXPECT_FALSE(fromFolder.ok);
    EXPECT_TRUE(fromFolder.error.contains(QStringLiteral("不是普通文件"))) << fromFolder.error.toStdString();

    const QString big = tmp.path() + QStringLiteral("/big.txt");
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(history::MaxBodyBytes + 1)); // sparse: takes no disk
    f.close();
    const history::FetchResult fromBig = history::FetchBytes(QUrl::fromLocalFile(big), 1'000);
    EXPECT_FALSE(fromBig.ok);
    EXPECT_TRUE(fromBig.error.contains(QStringLiteral("过大"))) << fromBig.error.toStdString();

    const history::FetchResult missing =
        history::FetchBytes(QUrl::fromLocalFile(tmp.path() + QStringLiteral("/none")), 1'000);
    EXPECT_TRUE(missing.error.contains(QStringLiteral("文件不存在"))) << missing.error.toStdString();
}

// An address is accepted only as a single line with an http or https scheme and a host, or a file
// scheme with an absolute path; line breaks, relative file paths, other schemes, an empty host and
// a bare path all give a problem text.
TEST(SourceAddresses, OneLineAbsoluteHttpHttpsOrFileOnly)
{
    for (const char* ok : {"http://a.example/x.txt", "https://a.example/x?y=1", "file:///tmp/x.txt"})
        EXPECT_EQ(history::SourceAddressProblem(QString::fromUtf8(ok)), QString()) << ok;
    for (const char* bad : {"http://a.example/x.txt\nhttp://b.example/", "https://a.example/\r", "file:relative.txt",
                            "file:x", "ftp://a.example/x", "http:///nohost", "javascript:alert(1)", "/tmp/x.txt"})
        EXPECT_NE(history::SourceAddressProblem(QString::fromUtf8(bad)), QString()) << bad;
}

// The scratch store's shipped history ends at 2026096; 48 is the number of scheduled draw days
// between that draw's date and the given moment.
TEST(Freshness, TheLastDrawsDateTellsHowManyDrawsAreProbablyMissing)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    // 2026-12-13 12:00 UTC: the Tuesdays, Thursdays and Sundays since 2026-08-20.
    const auto fresh = history::LoadFreshness(s.main(), 1797163200);
    ASSERT_TRUE(fresh.has_value());
    EXPECT_EQ(fresh->label, 2026096);
    EXPECT_EQ(fresh->date, QStringLiteral("2026-08-20"));
    EXPECT_EQ(fresh->missing, 48);
    EXPECT_EQ(history::FreshnessText(*fresh), QStringLiteral("最新开奖：2026096（2026-08-20），可能缺少 48 期"));
}
