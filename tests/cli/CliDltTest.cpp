// 大乐透 through the command line: its tickets combined, listed, checked by
// the version of its prize rule the draw falls in (with and without 追加),
// exported and shrunk, on a scratch data folder beside 双色球's files.
#include "CliRunner.h"
#include "TestSupport.h"

#include "store/Sql.h"
#include "store/Store.h"

#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

using namespace cq;
using namespace cq::test;

namespace {

CliRun dlt(const QString& dir, QStringList args)
{
    return RunCli(QStringList{QStringLiteral("--porcelain"), QStringLiteral("--data-dir"), dir, QStringLiteral("--game"),
                              QStringLiteral("dlt")} +
                  args);
}

QString joined(const std::vector<int>& numbers)
{
    QStringList parts;
    for (int n : numbers)
        parts << QString::number(n);
    return parts.join(QLatin1Char(','));
}

// A stored draw of the folder's 大乐透 history: its 总期数 and numbers.
struct StoredDraw {
    int period = 0;
    std::vector<int> fronts;
    std::vector<int> backs;
};

StoredDraw storedDraw(const QString& dir, int label)
{
    store::Store s(dir, DltGame());
    EXPECT_TRUE(s.open());
    QSqlQuery q = store::Exec(s.main(), QStringLiteral("SELECT 总期数,前区A,前区B,前区C,前区D,前区E,后区A,后区B "
                                                       "FROM 历史记录 WHERE 期数=? AND 已完成='Y'"),
                              {label});
    StoredDraw d;
    if (!q.next()) {
        ADD_FAILURE() << "no draw " << label;
        return d;
    }
    d.period = q.value(0).toInt();
    for (int c = 1; c <= 5; ++c)
        d.fronts.push_back(q.value(c).toInt());
    for (int c = 6; c <= 7; ++c)
        d.backs.push_back(q.value(c).toInt());
    return d;
}

// The numbers the draw does not hold, the first `count` of 1..max.
std::vector<int> notDrawn(const std::vector<int>& drawn, int max, int count)
{
    std::vector<int> others;
    for (int n = 1; n <= max && static_cast<int>(others.size()) < count; ++n)
        if (std::find(drawn.begin(), drawn.end(), n) == drawn.end())
            others.push_back(n);
    return others;
}

// The selection every check below buys: the draw's five fronts and two
// others with its first front as banker (15 sets of fronts: one holding all
// five drawn, 8 holding four, 6 holding three), and its two backs and two
// others (6 pairs: one holding both, 4 one, 1 none). 90 tickets:
//   5+2: 1  5+1: 4  5+0: 1  4+2: 8  4+1: 32  4+0: 8  3+2: 6  3+1: 24  3+0: 6.
CliRun buyAround(const QString& dir, const StoredDraw& d)
{
    std::vector<int> fronts = d.fronts;
    for (int n : notDrawn(d.fronts, 35, 2))
        fronts.push_back(n);
    std::vector<int> backs = d.backs;
    for (int n : notDrawn(d.backs, 12, 2))
        backs.push_back(n);
    return dlt(dir, {QStringLiteral("generate"), QStringLiteral("--period"), QString::number(d.period),
                     QStringLiteral("--fronts"), joined(fronts), QStringLiteral("--backs"), joined(backs),
                     QStringLiteral("--bankers"), QString::number(d.fronts.front())});
}

// The prize table the 17500.cn file published for the draw: every level it
// lists with winners, as an import stores them.
void storePublishedTable(const QString& dir, int label)
{
    QFile f(QStringLiteral(CQ_TEST_DATA_DIR "/sources/dlt/17500-dlt_asc-2024-07-26.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString key = QString::number(label % 100000).rightJustified(5, QLatin1Char('0')) + QLatin1Char(' ');
    QStringList fields;
    while (!f.atEnd()) {
        const QString line = QString::fromLatin1(f.readLine()).trimmed();
        if (line.startsWith(key))
            fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    ASSERT_GE(fields.size(), 36) << label;
    store::Store s(dir, DltGame());
    ASSERT_TRUE(s.open());
    for (int level = 1; level <= 9; ++level) {
        const qint64 winners = fields[16 + 2 * level].toLongLong();
        const qint64 yuan = fields[17 + 2 * level].toLongLong();
        if (winners > 0)
            Sql(s.main(), QStringLiteral("INSERT INTO 奖级 (期数,奖级,中奖注数,每注奖金) VALUES (?,?,?,?)"),
                {label, level, winners, yuan});
    }
}

void setPool(const QString& dir, int label, std::optional<qint64> pool)
{
    store::Store s(dir, DltGame());
    ASSERT_TRUE(s.open());
    Sql(s.main(), QStringLiteral("UPDATE 开奖信息 SET 奖池=? WHERE 期数=?"),
        {pool ? QVariant(*pool) : QVariant(), label});
}

} // namespace

// One draw of each version of the rule, the same 90 tickets bought around
// it. Expected amounts worked out by hand from the rule (prizes.md) and the
// published floating amounts:
// - version 3 (2018100; 6 levels; 追加 60 % on 1–3, 50 % on the fixed 4–5):
//   table 8691899, 179521, 2882 for levels 1–3; 4: 4+1 or 3+2 at 200; 5: 4+0, 3+1 at 10; 6: 3+0 at 5.
//   1×8691899 + 4×179521 + 9×2882 + 38×200 + 32×10 + 6×5 = 9443871;
//   追加: 1×(8691899+5215139) + 4×(179521+107712) + 9×(2882+1729) + 38×300 + 32×15 + 6×5 = 15109379.
// - version 4 (2024085; 9 levels; 追加 80 % on 1–2): table 10000000, 100556;
//   3: 5+0 10000, 4: 4+2 3000, 5: 4+1 300, 6: 3+2 200, 7: 4+0 100, 8: 3+1 15, 9: 3+0 5.
//   10000000 + 4×100556 + 10000 + 8×3000 + 32×300 + 6×200 + 8×100 + 24×15 + 6×5 = 10448214;
//   追加: 18000000 + 4×181000 + the same 45990 = 18769990.
// - version 5 (2026095; 7 levels): levels 1–2 unpublished; 3: 5+0 or 4+2 (9 tickets), 4: 4+1 (32),
//   5: 3+2 or 4+0 (14), 6: 3+1 (24), 7: 3+0 (6) at 5000/300/150/15/5, or after a pool of at least
//   800000000 left by 2026094 at 6666/380/200/18/7: 57090 or 75428; unknown without the pool.
//   No 追加 share on levels 3–7: only the price changes.
TEST(CliDlt, CheckPaysByTheDrawsVersionOfTheRule)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QStringLiteral("/fresh");
    struct Case {
        int label;
        bool zhuijia;
        std::optional<qint64> previousPool;
        const char* expected;
    };
    const Case cases[] = {
        {2018100, false, {}, "90\n1 1 8691899\n2 4 718084\n3 9 25938\n4 38 7600\n5 32 320\n6 6 30\ntotal 180 9443871\n"},
        {2018100, true, {},
         "90\n1 1 13907038\n2 4 1148932\n3 9 41499\n4 38 11400\n5 32 480\n6 6 30\ntotal 270 15109379\n"},
        {2024085, false, {},
         "90\n1 1 10000000\n2 4 402224\n3 1 10000\n4 8 24000\n5 32 9600\n6 6 1200\n7 8 800\n8 24 360\n9 6 30\n"
         "total 180 10448214\n"},
        {2024085, true, {},
         "90\n1 1 18000000\n2 4 724000\n3 1 10000\n4 8 24000\n5 32 9600\n6 6 1200\n7 8 800\n8 24 360\n9 6 30\n"
         "total 270 18769990\n"},
        {2026095, false, 799999999,
         "90\n1 1 -\n2 4 -\n3 9 45000\n4 32 9600\n5 14 2100\n6 24 360\n7 6 30\ntotal 180 57090\n"},
        {2026095, false, 800000000,
         "90\n1 1 -\n2 4 -\n3 9 59994\n4 32 12160\n5 14 2800\n6 24 432\n7 6 42\ntotal 180 75428\n"},
        {2026095, true, 800000000,
         "90\n1 1 -\n2 4 -\n3 9 59994\n4 32 12160\n5 14 2800\n6 24 432\n7 6 42\ntotal 270 75428\n"},
        {2026095, false, std::nullopt, "90\n1 1 -\n2 4 -\n3 9 -\n4 32 -\n5 14 -\n6 24 -\n7 6 -\ntotal 180 0\n"},
    };
    QSet<int> bought;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1%2").arg(c.label).arg(c.zhuijia ? " 追加" : "").toStdString());
        const StoredDraw d = storedDraw(dir, c.label);
        if (!bought.contains(c.label)) {
            bought.insert(c.label);
            const CliRun generated = buyAround(dir, d);
            ASSERT_EQ(generated.exitCode, 0) << generated.err.toStdString();
            ASSERT_EQ(generated.out, QStringLiteral("90\n"));
            if (c.label < 2026000)
                storePublishedTable(dir, c.label);
        }
        if (c.label > 2026000)
            setPool(dir, 2026094, c.previousPool);
        QStringList args{QStringLiteral("check"), QStringLiteral("--period"), QString::number(d.period)};
        if (c.zhuijia)
            args << QStringLiteral("--zhuijia");
        const CliRun check = dlt(dir, args);
        EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
        EXPECT_EQ(check.out, QString::fromUtf8(c.expected));
    }

    // The readable form names the version's levels and why an amount is missing.
    const StoredDraw latest = storedDraw(dir, 2026095);
    const CliRun readable = RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("--game"), QStringLiteral("dlt"),
                                    QStringLiteral("check"), QStringLiteral("--period"), QString::number(latest.period)});
    EXPECT_TRUE(readable.out.contains(QStringLiteral("一等奖 1 注，奖金 浮动（未公布）"))) << readable.out.toStdString();
    EXPECT_TRUE(readable.out.contains(QStringLiteral("七等奖 6 注，奖金 未定（上期奖池未知）"))) << readable.out.toStdString();
    const StoredDraw nine = storedDraw(dir, 2024085);
    const CliRun nineLevels = RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("--game"), QStringLiteral("dlt"),
                                      QStringLiteral("check"), QStringLiteral("--period"), QString::number(nine.period)});
    EXPECT_TRUE(nineLevels.out.contains(QStringLiteral("九等奖 6 注，奖金 30 元"))) << nineLevels.out.toStdString();

    // 双色球 has no 追加.
    const CliRun ssq = RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("check"), QStringLiteral("--period"),
                               QStringLiteral("3000"), QStringLiteral("--zhuijia")});
    EXPECT_EQ(ssq.exitCode, 2);
}

namespace {

// The level of a version-4 draw (2019–2026, nine levels) by fronts and backs matched.
int versionFourLevel(int fronts, int backs)
{
    const int levels[6][3] = {
        {0, 0, 9}, // 0+2
        {0, 0, 9}, // 1+2
        {0, 9, 8}, // 2+1, 2+2
        {9, 8, 6}, // 3+0, 3+1, 3+2
        {7, 5, 4}, // 4+0, 4+1, 4+2
        {3, 2, 1}, // 5+0, 5+1, 5+2
    };
    return levels[fronts][backs];
}

int matched(const std::vector<int>& ticket, const std::vector<int>& drawn)
{
    return static_cast<int>(std::count_if(ticket.begin(), ticket.end(), [&](int n) {
        return std::find(drawn.begin(), drawn.end(), n) != drawn.end();
    }));
}

QString twoDigits(const std::vector<int>& numbers)
{
    QStringList parts;
    for (int n : numbers)
        parts << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return parts.join(QLatin1Char(' '));
}

} // namespace

// The combined tickets are every five fronts holding the banker with every
// pair of backs, each once, numbered in order; the check writes each row's
// hits and level; the export writes them in the game's own line.
TEST(CliDlt, CombinedTicketsAreListedCheckedAndExported)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QStringLiteral("/fresh");
    const StoredDraw d = storedDraw(dir, 2024085);
    ASSERT_EQ(buyAround(dir, d).exitCode, 0);
    storePublishedTable(dir, 2024085);
    ASSERT_EQ(dlt(dir, {QStringLiteral("check"), QStringLiteral("--period"), QString::number(d.period)}).exitCode, 0);

    // The tickets asked for, made here: fronts of seven holding the banker, backs of four.
    std::vector<int> fronts = d.fronts;
    for (int n : notDrawn(d.fronts, 35, 2))
        fronts.push_back(n);
    std::vector<int> backs = d.backs;
    for (int n : notDrawn(d.backs, 12, 2))
        backs.push_back(n);
    QSet<QString> wanted;
    for (int skipA = 0; skipA < 7; ++skipA)
        for (int skipB = skipA + 1; skipB < 7; ++skipB) {
            if (fronts[static_cast<std::size_t>(skipA)] == d.fronts.front() ||
                fronts[static_cast<std::size_t>(skipB)] == d.fronts.front())
                continue;
            std::vector<int> five;
            for (int i = 0; i < 7; ++i)
                if (i != skipA && i != skipB)
                    five.push_back(fronts[static_cast<std::size_t>(i)]);
            std::sort(five.begin(), five.end());
            for (int a = 0; a < 4; ++a)
                for (int b = a + 1; b < 4; ++b) {
                    std::vector<int> pair{backs[static_cast<std::size_t>(a)], backs[static_cast<std::size_t>(b)]};
                    std::sort(pair.begin(), pair.end());
                    wanted.insert(twoDigits(five) + QStringLiteral("+") + twoDigits(pair));
                }
        }
    ASSERT_EQ(wanted.size(), 90);

    const CliRun log = dlt(dir, {QStringLiteral("log"), QStringLiteral("--period"), QString::number(d.period),
                                 QStringLiteral("--prizes")});
    ASSERT_EQ(log.exitCode, 0) << log.err.toStdString();
    const QStringList lines = log.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 90);
    QSet<QString> listed;
    std::map<int, QString> bySerial;
    for (const QString& line : lines) {
        // 序号 总期数 F1..F5 B1 B2 前区中 后区中 ID 缩水标记 追加 奖级 奖金
        const QStringList f = line.split(QLatin1Char(' '));
        ASSERT_EQ(f.size(), 16) << line.toStdString();
        std::vector<int> five, pair;
        for (int c = 2; c <= 6; ++c)
            five.push_back(f[c].toInt());
        for (int c = 7; c <= 8; ++c)
            pair.push_back(f[c].toInt());
        EXPECT_TRUE(std::is_sorted(five.begin(), five.end())) << line.toStdString();
        const QString ticket = twoDigits(five) + QStringLiteral("+") + twoDigits(pair);
        listed.insert(ticket);
        bySerial[f[0].toInt()] = ticket;
        EXPECT_EQ(f[1].toInt(), d.period);
        const int frontHits = matched(five, d.fronts);
        const int backHits = matched(pair, d.backs);
        EXPECT_EQ(f[9].toInt(), frontHits) << line.toStdString();
        EXPECT_EQ(f[10].toInt(), backHits) << line.toStdString();
        EXPECT_EQ(f[13], QStringLiteral("0")) << "checked without 追加";
        EXPECT_EQ(f[14].toInt(), versionFourLevel(frontHits, backHits)) << line.toStdString();
    }
    EXPECT_EQ(listed, wanted);
    EXPECT_EQ(bySerial.size(), 90u);
    EXPECT_EQ(bySerial.begin()->first, 1);
    EXPECT_EQ(bySerial.rbegin()->first, 90);

    // The export: serial (8 wide), the 总期数, the fronts, then the backs after a "+" or a blank.
    for (const bool plus : {true, false}) {
        const QString out = tmp.filePath(plus ? QStringLiteral("plus.txt") : QStringLiteral("plain.txt"));
        const CliRun exported =
            dlt(dir, {QStringLiteral("export"), QStringLiteral("--period"), QString::number(d.period),
                      QStringLiteral("--fields"),
                      plus ? QStringLiteral("serial,period,numbers,plus") : QStringLiteral("serial,period,numbers"),
                      QStringLiteral("--out"), out});
        ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(f.readAll());
        ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n\r\n")));
        const QStringList rows = text.chopped(4).split(QStringLiteral("\r\n"));
        ASSERT_EQ(rows.size(), 90);
        for (int serial = 1; serial <= 90; ++serial) {
            QString ticket = bySerial[serial];
            if (!plus)
                ticket.replace(QLatin1Char('+'), QLatin1Char(' '));
            EXPECT_EQ(rows[serial - 1], QString::number(serial).leftJustified(8) + QString::number(d.period) +
                                            QLatin1Char(' ') + ticket);
        }
    }
}

TEST(CliDlt, NumbersOutsideTheGameAreRefused)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QStringLiteral("/fresh");
    struct Case {
        const char* args;
        int exitCode;
        const char* err;
    };
    const Case cases[] = {
        {"--reds 1,2,3,4,5,6 --blues 1", 2, "--reds"},
        {"--fronts 1,2,3,4,36 --backs 1,2", 2, "1 to 35"},
        {"--fronts 1,2,3,4,5 --backs 1,13", 2, "1 to 12"},
        {"--fronts 1,2,3,4,5,6 --backs 1,2 --bankers 7", 2, "--bankers must be among --fronts"},
        {"--fronts 1,2,3,4,5,6,7 --backs 1,2 --bankers 1,2,3,4,5,6", 2, "at most 5 bankers"},
        {"--fronts 1,2,3,4 --backs 1,2", 1, "出错啦^_^前区号码至少要有5个,后区号码至少要有2个才可以!"},
        {"--fronts 1,2,3,4,5 --backs 1", 1, "出错啦^_^前区号码至少要有5个,后区号码至少要有2个才可以!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = dlt(dir, QStringList{QStringLiteral("generate"), QStringLiteral("--period"),
                                                QStringLiteral("2914")} +
                                        QString::fromUtf8(c.args).split(QLatin1Char(' ')));
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << run.err.toStdString();
    }
    EXPECT_TRUE(dlt(dir, {QStringLiteral("log"), QStringLiteral("--period"), QStringLiteral("0")}).out.isEmpty());
    // Five fronts and two backs: exactly the one ticket.
    const CliRun one = dlt(dir, {QStringLiteral("generate"), QStringLiteral("--period"), QStringLiteral("2914"),
                                 QStringLiteral("--fronts"), QStringLiteral("35,1,34,2,33"), QStringLiteral("--backs"),
                                 QStringLiteral("12,11")});
    EXPECT_EQ(one.out, QStringLiteral("1\n"));
    EXPECT_EQ(dlt(dir, {QStringLiteral("log"), QStringLiteral("--period"), QStringLiteral("2914")}).out,
              QStringLiteral("1 2914 1 2 33 34 35 11 12 - - 1 - -\n"));
}

// settings numbers 大乐透's fronts 1–35 and its backs 36–47; a back marked
// "×" never comes out of the search.
TEST(CliDlt, SettingsMarkTheGamesNumbersAndTheSearchHonoursThem)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QStringLiteral("/fresh");
    ASSERT_EQ(dlt(dir, {QStringLiteral("settings"), QStringLiteral("mark"), QStringLiteral("47"),
                        QString::fromUtf8("×")})
                  .exitCode,
              0);
    ASSERT_EQ(dlt(dir, {QStringLiteral("settings"), QStringLiteral("mark"), QStringLiteral("35"),
                        QString::fromUtf8("×")})
                  .exitCode,
              0);
    EXPECT_EQ(dlt(dir, {QStringLiteral("settings"), QStringLiteral("mark"), QStringLiteral("48"),
                        QString::fromUtf8("×")})
                  .exitCode,
              2);
    const QStringList shown =
        dlt(dir, {QStringLiteral("settings"), QStringLiteral("show")}).out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(shown.size(), 8 + 10 + 47);
    EXPECT_EQ(shown.back(), QString::fromUtf8("number 47 D ×"));
    EXPECT_EQ(shown[shown.size() - 13], QString::fromUtf8("number 35 C ×"));
    EXPECT_TRUE(shown[7].endsWith(QStringLiteral("后区走势图"))) << shown[7].toStdString();

    const CliRun search =
        dlt(dir, {QStringLiteral("generate"), QStringLiteral("--period"), QStringLiteral("2914"), QStringLiteral("--search")});
    ASSERT_EQ(search.exitCode, 0) << search.err.toStdString();
    EXPECT_GT(search.out.toInt(), 0);
    const QStringList rows = dlt(dir, {QStringLiteral("log"), QStringLiteral("--period"), QStringLiteral("2914")})
                                 .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), search.out.toInt());
    for (const QString& row : rows) {
        const QStringList f = row.split(QLatin1Char(' '));
        ASSERT_EQ(f.size(), 14);
        EXPECT_NE(f[6], QStringLiteral("35")) << row.toStdString();
        EXPECT_NE(f[8], QStringLiteral("12")) << row.toStdString();
        EXPECT_LT(f[7].toInt(), f[8].toInt()) << row.toStdString();
    }
}

// An update that brings 大乐透's draws checks their log as 双色球's does.
TEST(CliDlt, UpdateChecksTheLogOfTheDrawsThatCameIn)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QStringLiteral("/fresh");
    const StoredDraw d = storedDraw(dir, 2026095);
    {
        store::Store s(dir, DltGame());
        ASSERT_TRUE(s.open());
        Sql(s.main(), QStringLiteral("DELETE FROM 历史记录 WHERE 总期数>=?"), {d.period});
    }
    const QStringList listed =
        dlt(dir, {QStringLiteral("sources")}).out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 0; i < listed.size(); ++i)
        ASSERT_EQ(dlt(dir, {QStringLiteral("sources"), QStringLiteral("remove"), QStringLiteral("1")}).exitCode, 0);
    const QString csv = QUrl::fromLocalFile(QStringLiteral(CQ_TEST_DATA_DIR "/sources/dlt/daily-mirror-dlt_history.csv"))
                            .toString();
    ASSERT_EQ(dlt(dir, {QStringLiteral("sources"), QStringLiteral("add"), csv}).exitCode, 0);
    // The drawn fronts and backs: the one ticket wins 一等奖.
    ASSERT_EQ(dlt(dir, {QStringLiteral("generate"), QStringLiteral("--period"), QString::number(d.period),
                        QStringLiteral("--fronts"), joined(d.fronts), QStringLiteral("--backs"), joined(d.backs)})
                  .out,
              QStringLiteral("1\n"));
    const CliRun update = RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("--game"), QStringLiteral("dlt"),
                                  QStringLiteral("update")});
    EXPECT_EQ(update.exitCode, 0) << update.err.toStdString();
    EXPECT_TRUE(update.out.contains(QStringLiteral("第 %1 期开奖已到，核对日志 1 注：中奖 一等奖 1 注；").arg(d.period)))
        << update.out.toStdString();
    EXPECT_EQ(dlt(dir, {QStringLiteral("log"), QStringLiteral("--period"), QString::number(d.period)}).out,
              QStringLiteral("1 %1 %2 %3 5 2 1 - 0\n")
                  .arg(d.period)
                  .arg(joined(d.fronts).replace(QLatin1Char(','), QLatin1Char(' ')))
                  .arg(joined(d.backs).replace(QLatin1Char(','), QLatin1Char(' '))));
}

// Every shrink keeps, for any ticket the filters let through, a kept ticket
// sharing at least the level's points with it (fronts and backs matched, of
// seven), in row order and with the fewest rows; checked here row by row.
TEST(CliDlt, ShrinkKeepsItsGuaranteeOverSevenPoints)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QStringLiteral("/fresh");
    for (const int level : {6, 5, 4}) {
        for (const bool least : {false, true}) {
            SCOPED_TRACE(testing::Message() << "level " << level << (least ? " least" : " in order"));
            // 8 fronts × 4 backs: 56 × 6 = 336 tickets.
            ASSERT_EQ(dlt(dir, {QStringLiteral("generate"), QStringLiteral("--period"), QStringLiteral("2000"),
                                QStringLiteral("--fronts"), QStringLiteral("1,2,3,4,5,6,7,8"), QStringLiteral("--backs"),
                                QStringLiteral("1,2,3,4")})
                          .out,
                      QStringLiteral("336\n"));
            QStringList args{QStringLiteral("shrink"), QStringLiteral("--period"), QStringLiteral("2000"),
                             QStringLiteral("--level"), QString::number(level), QStringLiteral("--filters"),
                             QString(), QStringLiteral("--verify")};
            if (least)
                args << QStringLiteral("--least");
            const CliRun shrink = dlt(dir, args);
            ASSERT_EQ(shrink.exitCode, 0) << shrink.err.toStdString();
            const QStringList lines = shrink.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            ASSERT_EQ(lines.size(), 2);
            EXPECT_EQ(lines[1], QStringLiteral("verified %1").arg(level));

            std::vector<std::vector<int>> kept, all;
            for (const QString& row : dlt(dir, {QStringLiteral("log"), QStringLiteral("--period"), QStringLiteral("2000")})
                                          .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const QStringList f = row.split(QLatin1Char(' '));
                std::vector<int> numbers;
                for (int c = 2; c <= 8; ++c)
                    numbers.push_back(f[c].toInt());
                all.push_back(numbers);
                if (f[12] == QLatin1String("1"))
                    kept.push_back(numbers);
            }
            ASSERT_EQ(all.size(), 336u);
            EXPECT_EQ(static_cast<int>(kept.size()), lines[0].split(QLatin1Char(' '))[1].toInt());
            EXPECT_LT(kept.size(), all.size());
            const auto points = [](const std::vector<int>& a, const std::vector<int>& b) {
                const std::vector<int> af(a.begin(), a.begin() + 5), ab(a.begin() + 5, a.end());
                const std::vector<int> bf(b.begin(), b.begin() + 5), bb(b.begin() + 5, b.end());
                return matched(af, bf) + matched(ab, bb);
            };
            for (const std::vector<int>& t : all) {
                int best = 0;
                for (const std::vector<int>& k : kept)
                    best = std::max(best, points(t, k));
                EXPECT_GE(best, level) << twoDigits(t).toStdString();
            }
        }
    }
}

// What 追加 won, as the 17500.cn table publishes it beside each level, is
// stored with the draw's prize table and wins over the rule's share: in
// 2022049 the tickets of 三等奖 bought with 追加 got 5000 元 more, where the
// rule of that version gives 追加 on levels 1 and 2 only. The log remembers
// whether its rows were last checked with 追加, and pays each row so.
TEST(CliDlt, StoredZhuijiaWinsOverTheRuleAndTheLogRemembersIt)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QStringLiteral("/fresh");
    const StoredDraw d = storedDraw(dir, 2022049);
    // The table ends before the history does: it fills the prize tables of the draws it agrees on.
    dlt(dir, {QStringLiteral("import"), QStringLiteral(CQ_TEST_DATA_DIR "/sources/dlt/17500-dlt_asc-2024-07-26.txt")});
    {
        store::Store s(dir, DltGame());
        ASSERT_TRUE(s.open());
        const auto zhuijia = [&](int label, int level) {
            QSqlQuery q = store::Exec(s.main(), QStringLiteral("SELECT 追加注数, 追加每注奖金 FROM 奖级 WHERE 期数=? AND 奖级=?"),
                                      {label, level});
            if (!q.next())
                return QStringLiteral("no level");
            return q.value(0).toString() + u'/' + q.value(1).toString();
        };
        EXPECT_EQ(zhuijia(2007001, 1), QStringLiteral("1/3000000"));
        EXPECT_EQ(zhuijia(2007001, 3), QStringLiteral("1/14679"));
        EXPECT_EQ(zhuijia(2024085, 1), QStringLiteral("/")) << "nobody won level 1 with 追加";
        EXPECT_EQ(zhuijia(2024085, 2), QStringLiteral("49/80444"));
        EXPECT_EQ(zhuijia(2022049, 3), QStringLiteral("85/5000"));
        EXPECT_EQ(zhuijia(2022049, 4), QStringLiteral("/"));
    }
    ASSERT_EQ(buyAround(dir, d).exitCode, 0);
    const QString period = QString::number(d.period);
    // 10000000 + 8000000; 4 × (218856 + 175084); 10000 + 5000 stored (the rule: 10000 alone); the rest as without.
    const CliRun withZhuijia = dlt(dir, {QStringLiteral("check"), QStringLiteral("--period"), period, QStringLiteral("--zhuijia")});
    ASSERT_EQ(withZhuijia.exitCode, 0) << withZhuijia.err.toStdString();
    EXPECT_EQ(withZhuijia.out, QStringLiteral("90\n1 1 18000000\n2 4 1575760\n3 1 15000\n4 8 24000\n5 32 9600\n6 6 1200\n"
                                              "7 8 800\n8 24 360\n9 6 30\ntotal 270 19626750\n"));

    // 序号 总期数 F1..F5 B1 B2 前区中 后区中 ID 缩水标记 追加 奖级 奖金, for the one 5+0 ticket and every row.
    const auto listed = [&] {
        std::map<QString, QStringList> rows; // by "front hits+back hits", the last row of each
        int remembered = 0;
        const QStringList lines = dlt(dir, {QStringLiteral("log"), QStringLiteral("--period"), period, QStringLiteral("--prizes")})
                                      .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            const QStringList f = line.split(QLatin1Char(' '));
            EXPECT_EQ(f.size(), 16) << line.toStdString();
            if (f.size() != 16)
                continue;
            rows[f[9] + u'+' + f[10]] = f;
            remembered += f[13].toInt();
        }
        EXPECT_EQ(lines.size(), 90);
        return std::pair{rows, remembered};
    };
    auto [rows, remembered] = listed();
    EXPECT_EQ(remembered, 90);
    EXPECT_EQ(rows[QStringLiteral("5+0")].mid(13), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("15000")}));
    EXPECT_EQ(rows[QStringLiteral("5+2")].mid(13), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("18000000")}));

    ASSERT_EQ(dlt(dir, {QStringLiteral("check"), QStringLiteral("--period"), period}).exitCode, 0);
    std::tie(rows, remembered) = listed();
    EXPECT_EQ(remembered, 0) << "a check without 追加 clears it";
    EXPECT_EQ(rows[QStringLiteral("5+0")].mid(13), (QStringList{QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("10000")}));
    EXPECT_EQ(rows[QStringLiteral("5+2")].mid(13), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("10000000")}));

    // The backtest pays the draw's tickets of every level with the stored 追加 where it has one.
    std::map<bool, QStringList> line;
    for (const bool zhuijia : {false, true}) {
        QStringList args{QStringLiteral("backtest"), QStringLiteral("--last"), QStringLiteral("1"), QStringLiteral("--from"), period};
        if (zhuijia)
            args << QStringLiteral("--zhuijia");
        const CliRun run = dlt(dir, args);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // draw 总期数 期数 DRAW PASSED REJECTED TICKETS COST WINNINGS W1..W9 FLOATING
        line[zhuijia] = run.out.section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(' '));
        ASSERT_EQ(line[zhuijia].size(), 19);
    }
    const qint64 w1 = line[true][9].toLongLong(), w2 = line[true][10].toLongLong(), w3 = line[true][11].toLongLong();
    ASSERT_GT(w3, 0);
    EXPECT_EQ(line[true][8].toLongLong() - line[false][8].toLongLong(), w1 * 8000000 + w2 * 175084 + w3 * 5000);
}

// A backtest's verdict on a 大乐透 draw is whether generate --search for that
// draw puts the draw's ticket among its rows, and its count is the rows
// written; with 追加 each ticket costs 3 元.
TEST(CliDlt, BacktestAgreesWithTheSearchOfEachDraw)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QStringLiteral("/fresh");
    std::map<int, QStringList> draws; // 总期数 → the history fields
    const int from = 2900;
    for (const QString& line : dlt(dir, {QStringLiteral("history"), QStringLiteral("--from"), QString::number(from)})
                                   .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char(' '));
        if (f[0].toInt() <= from + 2)
            draws[f[0].toInt()] = f;
    }
    ASSERT_EQ(draws.size(), 3u);
    // Only the fronts of the first two draws may appear, and the backs of the first and the last.
    QSet<int> fronts, backs;
    for (const int p : {from, from + 1})
        for (int c = 2; c <= 6; ++c)
            fronts.insert(draws[p][c].toInt());
    for (const int p : {from, from + 2})
        for (int c = 7; c <= 8; ++c)
            backs.insert(draws[p][c].toInt());
    for (int n = 1; n <= 35; ++n)
        if (!fronts.contains(n))
            ASSERT_EQ(dlt(dir, {QStringLiteral("settings"), QStringLiteral("mark"), QString::number(n),
                                QString::fromUtf8("×")})
                          .exitCode,
                      0);
    for (int b = 1; b <= 12; ++b)
        if (!backs.contains(b))
            ASSERT_EQ(dlt(dir, {QStringLiteral("settings"), QStringLiteral("mark"), QString::number(35 + b),
                                QString::fromUtf8("×")})
                          .exitCode,
                      0);

    for (const bool zhuijia : {false, true}) {
        QStringList args{QStringLiteral("backtest"), QStringLiteral("--last"), QStringLiteral("3"),
                         QStringLiteral("--from"), QString::number(from + 2)};
        if (zhuijia)
            args << QStringLiteral("--zhuijia");
        const CliRun run = dlt(dir, args);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // draw 总期数 期数 DRAW PASSED REJECTED TICKETS COST WINNINGS W1..W9 FLOATING
            const QStringList f = lines[i].split(QLatin1Char(' '));
            ASSERT_EQ(f.size(), 19) << lines[i].toStdString();
            const int period = f[1].toInt();
            ASSERT_EQ(period, from + i);
            EXPECT_EQ(f[2], draws[period][1]) << "the label";
            EXPECT_EQ(f[7].toLongLong(), f[6].toLongLong() * (zhuijia ? 3 : 2)) << "the cost";
            if (zhuijia)
                continue;
            const CliRun generated = dlt(dir, {QStringLiteral("generate"), QStringLiteral("--period"),
                                               QString::number(period), QStringLiteral("--search")});
            ASSERT_EQ(generated.exitCode, 0) << generated.err.toStdString();
            EXPECT_EQ(f[6], generated.out.trimmed()) << "tickets of " << period;
            const QString drawRow = draws[period].mid(2, 7).join(QLatin1Char(' '));
            bool found = false;
            for (const QString& row :
                 dlt(dir, {QStringLiteral("log"), QStringLiteral("--period"), QString::number(period)}).out.split(QLatin1Char('\n')))
                found = found || row.section(QLatin1Char(' '), 2, 8) == drawRow;
            EXPECT_EQ(f[4] == QLatin1String("1"), found) << period;
        }
    }
}

// The readable backtest names the back test by 大乐透's backs: in the
// summary of what each test kept and in the table of whether it beats chance.
TEST(CliDlt, ReadableBacktestNamesTheBacks)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QStringLiteral("/fresh");
    const CliRun run = RunCli({QStringLiteral("--data-dir"), dir, QStringLiteral("--game"), QStringLiteral("dlt"),
                               QStringLiteral("backtest"), QStringLiteral("--last"), QStringLiteral("3")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'));
    // The table right-aligns its first column.
    const auto backLines = std::count_if(lines.begin(), lines.end(), [](const QString& l) {
        return l.simplified().startsWith(QStringLiteral("后区 "));
    });
    EXPECT_EQ(backLines, 2) << "the summary's line and the table's row: " << run.out.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("蓝球"))) << run.out.toStdString();
}

// unlikely lists 大乐透's fronts and backs, each within its range.
TEST(CliDlt, UnlikelyNamesFrontsAndBacks)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QStringLiteral("/fresh");
    const CliRun run = dlt(dir, {QStringLiteral("unlikely"), QStringLiteral("--period"), QStringLiteral("2913")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    int marked = 0;
    for (int i = 0; i < 3; ++i) {
        const QStringList f = lines[i].split(QLatin1Char(' '));
        ASSERT_EQ(f.size(), 6) << lines[i].toStdString();
        EXPECT_EQ(f[0] + f[1], QStringLiteral("pass%1").arg(i + 1));
        EXPECT_EQ(f[2], QStringLiteral("fronts"));
        EXPECT_EQ(f[4], QStringLiteral("backs"));
        for (const auto& [field, max] : {std::pair{3, 35}, std::pair{5, 12}}) {
            if (f[field] == QLatin1String("-"))
                continue;
            for (const QString& n : f[field].split(QLatin1Char(','))) {
                EXPECT_GE(n.toInt(), 1);
                EXPECT_LE(n.toInt(), max) << lines[i].toStdString();
                ++marked;
            }
        }
    }
    EXPECT_GT(marked, 0);
}
