#include "TestSupport.h"
#include "TinyHttpServer.h"

#include "history/HistoryImport.h"
#include "history/SourceChain.h"
#include "store/Schema.h"

#include <QVariant>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

namespace {
int complete(store::Store& s)
{
    return Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录 WHERE 已完成='Y'"));
}

// The laid-down history without its last 2026 draws, so that an import has work to do.
void dropRecentDraws(store::Store& s)
{
    Sql(s.main(), QStringLiteral("DELETE FROM 历史记录 WHERE 期数>2026090"));
}
} // namespace

TEST(HttpImport, ReadsTheMirrorOverHttp)
{
    TinyHttpServer server;
    server.serve(ShippedHistoryText());
    ScratchStore scratch;
    store::Store& s = scratch.open();
    dropRecentDraws(s);
    const auto result = history::ImportHistory(s, server.url(), 5000);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.stored, 6);
    EXPECT_EQ(complete(s), 3493);
    EXPECT_EQ(Count(s.second(), QStringLiteral("SELECT COUNT(*) FROM 号码分布")), 3493 + 2) << "rebuilt";
}

TEST(HttpImport, BrokenMirrorsFailAndLeaveEveryCompleteRow)
{
    struct Case {
        const char* what;
        QByteArray body;
        TinyHttpServer::Mode mode;
    };
    const QByteArray text = ShippedHistoryText();
    static constexpr char garbage[] = "\x89PNG\r\n\x1a\n\x00\x00\xff\xfe garbage";
    const Case cases[] = {
        {"not found", QByteArray(), TinyHttpServer::Mode::NotFound},
        {"slow", text, TinyHttpServer::Mode::Silent},
        {"empty", QByteArray(), TinyHttpServer::Mode::Normal},
        {"binary garbage", QByteArray(garbage, sizeof garbage - 1), TinyHttpServer::Mode::Normal},
        {"body shorter than announced", text.left(text.size() / 2), TinyHttpServer::Mode::Truncated},
    };
    for (const Case& c : cases) {
        TinyHttpServer server;
        server.serve(c.body, c.mode);
        ScratchStore scratch;
        store::Store& s = scratch.open();
        dropRecentDraws(s);
        const auto result = history::ImportHistory(s, server.url(), 700);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_FALSE(result.error.isEmpty()) << c.what;
        EXPECT_EQ(complete(s), 3493 - 6) << c.what;
        EXPECT_EQ(server.requests(), 1) << c.what;
    }
}

TEST(HttpImport, TextCutMidLineStoresExactlyTheValidDraws)
{
    const QByteArray text = ShippedHistoryText();
    const qsizetype cut = text.indexOf("2026094 ") + 14; // inside the line of 2026094
    TinyHttpServer server;
    server.serve(text.left(cut));
    ScratchStore scratch;
    store::Store& s = scratch.open();
    dropRecentDraws(s);
    const auto result = history::ImportHistory(s, server.url(), 5000);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.stored, 3) << "2026091 … 2026093";
    EXPECT_EQ(complete(s), 3493 - 3);
}

TEST(HttpImport, OutOfRangeNumbersEndTheRunAtThatDraw)
{
    QByteArray text = ShippedHistoryText();
    const qsizetype at = text.indexOf("2026093 ");
    text.replace(at + 8, 2, "40"); // first red of 2026093 becomes 40
    TinyHttpServer server;
    server.serve(text);
    ScratchStore scratch;
    store::Store& s = scratch.open();
    dropRecentDraws(s);
    const auto result = history::ImportHistory(s, server.url(), 5000);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.stored, 2);
    EXPECT_EQ(history::LastPeriodNo(s.main()), 3493 - 4);
}

TEST(UpdateHistory, FallsBackToTheNextSource)
{
    TinyHttpServer broken;
    broken.serve({}, TinyHttpServer::Mode::NotFound);
    TinyHttpServer good;
    good.serve(ShippedHistoryText());
    ScratchStore scratch;
    store::Store& s = scratch.open();
    dropRecentDraws(s);
    history::SetSources(s.main(), {broken.url().toString(), good.url().toString()});
    const auto result = history::UpdateFromSources(s, 5000, 5000);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(broken.requests(), 1);
    EXPECT_EQ(good.requests(), 1);
    EXPECT_EQ(complete(s), 3493);

    history::SetSources(s.main(), {broken.url().toString(), broken.url().toString()});
    EXPECT_FALSE(history::UpdateFromSources(s, 5000, 5000).ok);
    EXPECT_EQ(complete(s), 3493);
}

TEST(MirrorAddresses, OnlyHttpHttpsAndFile)
{
    for (const char* ok : {"http://a.example/x.txt", "https://a.example/x.txt", "file:///tmp/x.txt"})
        EXPECT_TRUE(history::IsAllowedSourceUrl(QUrl(QString::fromLatin1(ok)))) << ok;
    for (const char* bad : {"ftp://a.example/x", "javascript:alert(1)", "qrc:/x", "http:///nohost", "data:,2008001"})
        EXPECT_FALSE(history::IsAllowedSourceUrl(QUrl(QString::fromLatin1(bad)))) << bad;
    EXPECT_TRUE(history::SourceUrlFromUserInput(QStringLiteral("some/file.txt")).isLocalFile());
}
