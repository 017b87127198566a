/*
 * Tests fetching history from a local TinyHttpServer, and the checks on addresses made before any
 * fetch. Import cases start from the laid-down history with its draws after 2026090 deleted, serve
 * all or part of the shipped text, then count complete rows; a failure must keep every complete
 * row and make exactly one request. Other cases fall back along a list of sources, demand that
 * every transfer error is in Chinese and names the server, and check which addresses and inputs
 * IsAllowedSourceUrl, SourceInputProblem and SourceAddressProblem refuse.
 */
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
// Counts only rows marked 已完成='Y'.
int complete(store::Store& s)
{
    return Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录 WHERE 已完成='Y'"));
}

// The laid-down history without its last 2026 draws, so that an import has work to do.
void dropRecentDraws(store::Store& s)
{
    // Removes 2026091 … 2026096, six draws, leaving 3493 - 6 complete rows.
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
    // The distribution table in the second database is counted too, since a successful import must
    // rebuild it as well as the history.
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
    // sizeof garbage - 1 below keeps the embedded zero bytes and drops only the array's final
    // terminator.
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
        // The 700 ms limit makes the silent server fail quickly; one request per case shows a
        // failure is not retried.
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
    // Fourteen bytes past the start of "2026094 " lands inside that draw's numbers, so the partial
    // line is dropped and only 2026091 … 2026093 are stored.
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
    // Skips the 8 bytes of "2026093 " and overwrites the two digits of its first red with 40; the
    // import still succeeds with 2026091 and 2026092, so the last period is 3493 - 4.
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
    // The broken source comes first, so the good one is reached only by falling back; each is
    // asked once.
    history::SetSources(s.main(), {broken.url().toString(), good.url().toString()});
    const auto result = history::UpdateFromSources(s, 5000, 5000);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(broken.requests(), 1);
    EXPECT_EQ(good.requests(), 1);
    EXPECT_EQ(complete(s), 3493);

    // With every source broken the update fails, and the draws stored in the first round stay
    // complete.
    history::SetSources(s.main(), {broken.url().toString(), broken.url().toString()});
    EXPECT_FALSE(history::UpdateFromSources(s, 5000, 5000).ok);
    EXPECT_EQ(complete(s), 3493);
}

TEST(HttpImport, EveryTransferFailureIsToldInChineseNamingTheServer)
{
    struct Case {
        const char* what;
        TinyHttpServer::Mode mode;
        QByteArray body; // for a redirect: where to; "self": the server's own address
        const char* part;
    };
    const Case cases[] = {
        {"a redirect loop", TinyHttpServer::Mode::Redirect, "self", "重定向次数过多"},
        {"a redirect to an unknown protocol", TinyHttpServer::Mode::Redirect, "gopher2://127.0.0.1/x", "不支持的协议"},
        {"a server that hangs up", TinyHttpServer::Mode::Hangup, {}, "关闭了连接"},
        {"a body that cannot be unpacked", TinyHttpServer::Mode::BadGzip, "not gzip at all, only text", "无法解压"},
        {"not found", TinyHttpServer::Mode::NotFound, {}, "HTTP 404"},
    };
    for (const Case& c : cases) {
        TinyHttpServer server;
        // For the loop the body is the server's own address, known only once the server exists, so
        // each redirect points back to itself.
        server.serve(c.body == "self" ? server.url().toEncoded() : c.body, c.mode);
        const history::FetchResult r = history::FetchBytes(server.url(), 5'000);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.part))) << c.what << ": " << r.error.toStdString();
        // Every message must name the host that failed, here the local server.
        EXPECT_TRUE(r.error.contains(QStringLiteral("127.0.0.1"))) << c.what << ": " << r.error.toStdString();
        // Qt's own English words never reach the user.
        for (const char* english : {"redirect", "Redirect", "protocol", "closed", "Decompression", "Error"})
            EXPECT_FALSE(r.error.contains(QLatin1String(english))) << c.what << ": " << r.error.toStdString();
    }
}

TEST(MirrorAddresses, OnlyHttpHttpsAndFile)
{
    // Only http, https and file pass; an http address with no host fails too, and a bare relative
    // path typed as input becomes a local file URL.
    for (const char* ok : {"http://a.example/x.txt", "https://a.example/x.txt", "file:///tmp/x.txt"})
        EXPECT_TRUE(history::IsAllowedSourceUrl(QUrl(QString::fromLatin1(ok)))) << ok;
    for (const char* bad : {"ftp://a.example/x", "javascript:alert(1)", "qrc:/x", "http:///nohost", "data:,2008001"})
        EXPECT_FALSE(history::IsAllowedSourceUrl(QUrl(QString::fromLatin1(bad)))) << bad;
    EXPECT_TRUE(history::SourceUrlFromUserInput(QStringLiteral("some/file.txt")).isLocalFile());
}

TEST(MirrorAddresses, AnInvalidAddressIsNeverTakenForAFileName)
{
    struct Case {
        const char* source;
        const char* problemPart; // null: fine
    };
    const Case cases[] = {
        {"some/file.txt", nullptr},
        {"C:relative.txt", nullptr},
        {"2026-08-22.txt", nullptr},
        {"http://a.example/x.txt", nullptr},
        {"http://exa mple.cn/x.txt", "不是有效的地址"},
        {"https://[::1/x", "不是有效的地址"},
        {"http:///x.txt", "缺少主机名"},
        {"ftp://a.example/x", "只接受"},
        {"file:relative.txt", "绝对路径"},
        {"http://a.example/\u202Etxt.exe", "不可见的格式字符"},
        {"http://a.example/%E2%80%AEtxt.exe", "不可见的格式字符"},
        {"https://a.example/x%E2%81%A6y", "不可见的格式字符"},
        {"https://a.example/x%e2%80%8by", "不可见的格式字符"},
        {"\u2067report.txt", "不可见的格式字符"},
        {"", "没有给出来源"},
    };
    for (const Case& c : cases) {
        const QString source = QString::fromUtf8(c.source);
        const QString problem = history::SourceInputProblem(source);
        // A null problemPart marks an acceptable input, for which SourceInputProblem returns an
        // empty string.
        if (!c.problemPart) {
            EXPECT_EQ(problem, QString()) << c.source;
        } else {
            EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problemPart)))
                << c.source << ": " << problem.toStdString();
            // A refused input that starts with http must never be taken instead as a local file
            // name.
            EXPECT_FALSE(source.startsWith(QLatin1String("http")) &&
                         history::SourceUrlFromUserInput(source).isLocalFile())
                << c.source;
        }
    }
    // The address check alone also refuses these other format characters, written plainly or
    // percent-encoded.
    for (const char* hidden : {"https://a.example/\u200Fx", "https://a.example/\u061Cx", "https://a.example/\u2069x",
                               "https://a.example/x%E2%80%AA"})
        EXPECT_FALSE(history::SourceAddressProblem(QString::fromUtf8(hidden)).isEmpty()) << hidden;
}

// Characters drawn as nothing make two different addresses look the same:
// each is refused wherever it stands, written plainly or percent-encoded,
// while visible neighbours of the same scripts pass.
TEST(MirrorAddresses, CharactersDrawnAsNothingAreRefused)
{
    const char32_t invisible[] = {0x3164, 0x115F, 0x1160, 0x034F, 0xFE0F, 0xFE00,  0x2800,  0x00AD,  0x180E,
                                  0x17B4, 0xFFA0, 0x2064, 0xFFF0, 0xFEFF, 0x1BCA0, 0x1D173, 0xE0001, 0xE0100};
    for (const char32_t c : invisible) {
        const QString ch = QStringView(QChar::fromUcs4(c)).toString(); // fromUcs4 would drop a U+FEFF
        const QString encoded = QString::fromLatin1(ch.toUtf8().toPercentEncoding());
        // Each character is tried in the path, inside the host and percent-encoded in the query,
        // so neither its position nor its spelling lets it through.
        for (const QString& address :
             {QStringLiteral("https://a.example/ssq%1.txt").arg(ch), QStringLiteral("https://a%1.example/x").arg(ch),
              QStringLiteral("https://a.example/x?name=%1").arg(encoded)}) {
            const QString problem = history::SourceAddressProblem(address);
            EXPECT_TRUE(problem.contains(QStringLiteral("显示为空白")))
                << std::hex << static_cast<unsigned>(c) << ' ' << problem.toStdString();
        }
        // The same character in a bare file name given as input is refused too.
        EXPECT_FALSE(history::SourceInputProblem(QStringLiteral("ssq%1.txt").arg(ch)).isEmpty())
            << std::hex << static_cast<unsigned>(c);
    }
    // Visible characters next to the refused ones must pass both checks, so the refusal does not
    // cover their whole script.
    const char32_t visible[] = {0x3165, 0x1161, 0x2801, 0x2010, 0x00AE, 0x1D17B, 0xFFA1, 0x53CC, 0x1F600};
    for (const char32_t c : visible) {
        const QString ch = QStringView(QChar::fromUcs4(c)).toString(); // fromUcs4 would drop a U+FEFF
        EXPECT_EQ(history::SourceAddressProblem(QStringLiteral("https://a.example/ssq%1.txt").arg(ch)), QString())
            << std::hex << static_cast<unsigned>(c);
        EXPECT_EQ(history::SourceInputProblem(QStringLiteral("ssq%1.txt").arg(ch)), QString())
            << std::hex << static_cast<unsigned>(c);
    }
}
