/*
 * Builds the answers fake draw sources give in tests, in four formats (an issuer JSON page, an XML
 * draw list, a plain text table and a daily CSV), from draws read out of the ssq-history.csv test
 * data. The formatters share two() for two-digit numbers and reds() for the six reds joined by a
 * separator. Helpers alongside count complete rows, dump history rows and prepare a store with its
 * recent draws removed.
 */
#include "SourceAnswers.h"

#include "history/SourceChain.h"

#include <QFile>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace cq::test {

std::vector<Draw> drawsBetween(int first, int last)
{
    // A line is used only with exactly 9 fields, label, date and seven numbers, and a label within
    // first … last; other lines are skipped.
    QFile f(QStringLiteral(CQ_TEST_DATA_DIR "/ssq-history.csv"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    std::vector<Draw> draws;
    while (!f.atEnd()) {
        const QList<QByteArray> x = f.readLine().trimmed().split(',');
        if (x.size() != 9 || x[0].toInt() < first || x[0].toInt() > last)
            continue;
        Draw d{x[0].toInt(), QString::fromLatin1(x[1]), {}};
        for (int c = 0; c < 7; ++c)
            d.numbers[c] = x[c + 2].toInt();
        draws.push_back(d);
    }
    return draws;
}

std::vector<Draw> recentDraws()
{
    return drawsBetween(2026086, 2026096);
}

namespace {
QString two(int n)
{
    // Pads to two digits: 5 becomes "05".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString reds(const Draw& d, const QString& separator)
{
    QStringList r;
    for (int c = 0; c < 6; ++c)
        r << two(d.numbers[c]);
    return r.join(separator);
}

} // namespace

QByteArray issuerJson(const std::vector<Draw>& draws)
{
    QStringList records;
    // Records run newest first, the reverse of the input; the prize figures are the same fixed
    // values for every draw, and total is the draw count.
    for (auto d = draws.rbegin(); d != draws.rend(); ++d) {
        records << QStringLiteral(
                       "{\"name\":\"双色球\",\"code\":\"%1\",\"date\":\"%2(四)\",\"week\":\"四\",\"red\":\"%3\","
                       "\"blue\":\"%4\",\"blue2\":\"\",\"sales\":\"366105242\",\"poolmoney\":\"2377447244\","
                       "\"prizegrades\":[{\"type\":1,\"typenum\":\"12\",\"typemoney\":\"7110664\"},"
                       "{\"type\":2,\"typenum\":\"77\",\"typemoney\":\"411168（含加奖1000）\"},"
                       "{\"type\":3,\"typenum\":\"617\",\"typemoney\":\"3000\"},{\"type\":4,\"typenum\":\"45795\","
                       "\"typemoney\":\"200\"},{\"type\":5,\"typenum\":\"1009501\",\"typemoney\":\"10\"},"
                       "{\"type\":6,\"typenum\":\"6329337\",\"typemoney\":\"5\"},{\"type\":7,\"typenum\":\"\","
                       "\"typemoney\":\"\"}]}")
                       .arg(d->label)
                       .arg(d->date, reds(*d, QStringLiteral(",")), two(d->numbers[6]));
    }
    return QStringLiteral("{\"state\":0,\"message\":\"查询成功\",\"total\":%1,\"pageNum\":1,\"pageNo\":1,"
                          "\"pageSize\":30,\"Tflag\":0,\"result\":[%2]}")
        .arg(draws.size())
        .arg(records.join(QLatin1Char(',')))
        .toUtf8();
}

QByteArray drawListXml(const std::vector<Draw>& draws)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xml>\n");
    for (const Draw& d : draws)
        xml += QStringLiteral("<row expect=\"%1\" opencode=\"%2|%3\" opentime=\"%4 21:15:00\"/>\n")
                   .arg(d.label % 100000, 5, 10, QLatin1Char('0'))
                   .arg(reds(d, QStringLiteral(",")), two(d.numbers[6]), d.date);
    return (xml + QStringLiteral("</xml>\n")).toUtf8();
}

QByteArray plainTextTable(const std::vector<Draw>& draws)
{
    QString text;
    for (const Draw& d : draws)
        text += QStringLiteral("%1 %2 %3 %4 %3 336926030 2046143432 10 6841671 126 182705 999 3000 58846 200 "
                               "1135454 10 9377883 5\n")
                    .arg(d.label)
                    .arg(d.date, reds(d, QStringLiteral(" ")), two(d.numbers[6]));
    return text.toUtf8();
}

QByteArray dailyCsv(const std::vector<Draw>& draws)
{
    // Opens with a byte order mark and, as issuerJson does, lists newest first; back_numbers holds
    // the blue as ['07'] outside any double quotes.
    QString csv = QStringLiteral("\uFEFFterm,draw_time,draw_result,front_numbers,back_numbers\n");
    for (auto d = draws.rbegin(); d != draws.rend(); ++d) {
        QStringList quoted;
        for (int c = 0; c < 6; ++c)
            quoted << QStringLiteral("'%1'").arg(two(d->numbers[c]));
        csv += QStringLiteral("%1,%2 21:15:00,\"%3|%4\",\"[%5]\",['%4']\n")
                   .arg(d->label % 100000, 5, 10, QLatin1Char('0'))
                   .arg(d->date, reds(*d, QStringLiteral(",")), two(d->numbers[6]), quoted.join(QStringLiteral(", ")));
    }
    return csv.toUtf8();
}

int complete(store::Store& s)
{
    return Count(s.main(), QStringLiteral("SELECT COUNT(*) FROM 历史记录 WHERE 已完成='Y'"));
}

QStringList historyRows(store::Store& s, int from)
{
    QStringList rows;
    QSqlQuery q(s.main());
    // from is a 总期数, not a label; rows come in 总期数 order, 17 columns each.
    q.exec(QStringLiteral("SELECT * FROM 历史记录 WHERE 总期数>=%1 ORDER BY 总期数").arg(from));
    while (q.next()) {
        QStringList f;
        for (int c = 0; c < 17; ++c)
            f << q.value(c).toString();
        rows << f.join(QLatin1Char(' '));
    }
    return rows;
}

StaleStore::StaleStore(const std::vector<QString>& addresses, int firstMissing)
{
    store = &scratch.open();
    // Removes every draw from label firstMissing on, in the history and in 开奖信息 alike, so the
    // sources set next have those draws to supply.
    Sql(store->main(), QStringLiteral("DELETE FROM 历史记录 WHERE 期数>=?"), {firstMissing});
    Sql(store->main(), QStringLiteral("DELETE FROM 开奖信息 WHERE 期数>=?"), {firstMissing});
    history::SetSources(store->main(), QStringList(addresses.begin(), addresses.end()));
}

} // namespace cq::test
