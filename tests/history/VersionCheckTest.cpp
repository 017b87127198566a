/*
 * Runs CheckNewVersion against a local server to see which replies give a notice and which also
 * give an address to open, checks the query string it sends, checks that a non-web update address
 * is never requested and that a silent server ends at the time limit, and checks how PageBodyText
 * reduces a page to plain text.
 */
#include "TinyHttpServer.h"

#include "history/VersionCheck.h"

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

// Cases compare the notice flag and the address to open: a file URL in the reply gives a notice
// with no address, and a reply with no address gives no notice.
TEST(CheckNewVersion, OnlyAWebAddressInTheReplyIsOffered)
{
    struct Case {
        const char* page;
        bool notice;
        const char* url;
    };
    const Case cases[] = {
        {"<html><body>\n  https://www.vexano.com/download/new.html \n</body></html>", true,
         "https://www.vexano.com/download/new.html"},
        {"<html><body><p>file:///etc/vexano</p></body></html>", true, ""},
        {"<html><body>up to date</body></html>", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        TinyHttpServer server;
        server.serve(QByteArray(c.page));
        const auto notice = history::CheckNewVersion(server.url(QStringLiteral("/ver?")).toString(), 7,
                                                     QStringLiteral("  澄穹 双色球分析  "), 5000);
        EXPECT_EQ(notice.newVersion, c.notice) << c.page;
        EXPECT_EQ(notice.openUrl.toString().toStdString(), c.url) << c.page;
        // VER and NAME follow the given "?", and of the padded two-word name only the first word
        // is sent.
        EXPECT_EQ(QUrl::fromPercentEncoding(server.lastRequestTarget()), QStringLiteral("/ver?VER=7&NAME=澄穹"));
    }
}

TEST(CheckNewVersion, NonWebUpdateAddressIsNeverAsked)
{
    // A file update address gives no notice; the silent server shows that the 500 limit ends the
    // wait.
    EXPECT_FALSE(history::CheckNewVersion(QStringLiteral("file:///etc/passwd?"), 1, QStringLiteral("x")).newVersion);
    TinyHttpServer silent;
    silent.serve({}, TinyHttpServer::Mode::Silent);
    EXPECT_FALSE(history::CheckNewVersion(silent.url(QStringLiteral("/?")).toString(), 1, QStringLiteral("x"), 500)
                     .newVersion) << "a time limit ends the wait";
}

TEST(PageBodyText, StripsMarkupAndTrims)
{
    // The head with its title and the script contents are dropped, &amp; becomes &, and
    // surrounding whitespace is trimmed.
    EXPECT_EQ(history::PageBodyText(QStringLiteral("<html><head><title>t</title></head><body class=x>"
                                                   "<script>var a = 1;</script> a &amp; b <br/> </body></html>")),
              QStringLiteral("a & b"));
    EXPECT_EQ(history::PageBodyText(QStringLiteral("  plain  ")), QStringLiteral("plain"));
}
