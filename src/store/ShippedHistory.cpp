#include "ShippedHistory.h"

#include "core/DrawText.h"

#include <QDate>
#include <QFile>

#include <algorithm>

namespace cq::store {

std::vector<ShippedDraw> NumberedDraws(const QString& text)
{
    const std::u32string normalised = NormaliseDrawText(text.toStdU32String());
    const std::vector<ParsedDraw> parsed = ReadDrawsByYear(normalised, 2003, QDate::currentDate().year());
    std::vector<ShippedDraw> draws;
    draws.reserve(parsed.size());
    HistoryWindow window;
    for (const ParsedDraw& p : parsed) {
        ShippedDraw d;
        d.period = static_cast<std::int32_t>(draws.size()) + 1;
        d.label = p.label;
        std::copy(std::begin(p.numbers), std::end(p.numbers), d.numbers);
        // Rows 1..10: the ten draws before this one, newest first.
        for (int r = 1; r <= 10; ++r) {
            const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(draws.size()) - r;
            for (int c = 1; c <= 7; ++c)
                window.at(r, c) = i >= 0 ? draws[static_cast<std::size_t>(i)].numbers[c - 1] : 0;
        }
        window.setCandidate(p.numbers);
        d.params = ComputeParameters(window);
        draws.push_back(d);
    }
    return draws;
}

std::vector<ShippedDraw> ShippedHistoryDraws()
{
    QFile file(QStringLiteral(":/chengqiong/ssq-history.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return NumberedDraws(QString::fromUtf8(file.readAll()));
}

std::vector<ShippedDate> ShippedDrawDates()
{
    QFile file(QStringLiteral(":/chengqiong/ssq-history.csv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<ShippedDate> dates;
    while (!file.atEnd()) {
        // label,date,r1,…,r6,blue
        const QList<QByteArray> fields = file.readLine().trimmed().split(',');
        bool ok = fields.size() == 9;
        ShippedDate d;
        d.label = ok ? fields[0].toInt(&ok) : 0;
        for (int c = 0; ok && c < 7; ++c)
            d.numbers[c] = static_cast<std::int16_t>(fields[c + 2].toInt(&ok));
        if (!ok)
            continue; // the header
        d.date = QString::fromLatin1(fields[1]);
        dates.push_back(d);
    }
    return dates;
}

} // namespace cq::store
