/*
 * Reads the draw history and draw dates the program carries as resources, named by game key.
 * NumberedDraws normalises the text, parses it year by year, numbers the draws and measures each
 * one's parameters. It does this in one HistoryWindow holding the draw and the ten draws before
 * it. ShippedDrawDates reads the CSV that the schema upgrade matches against stored draws.
 */
#include "ShippedHistory.h"

#include "core/DrawText.h"

#include <QDate>
#include <QFile>

#include <algorithm>

namespace cq::store {

namespace {
QString shippedFile(const Game& game, const char* extension)
{
    return QStringLiteral(":/chengqiong/%1-history.%2")
        .arg(QString::fromLatin1(game.key.data(), static_cast<qsizetype>(game.key.size())), QLatin1String(extension));
}
} // namespace

std::vector<ShippedDraw> NumberedDraws(const QString& text, const Game& game)
{
    const std::u32string normalised = NormaliseDrawText(text.toStdU32String());
    // Years run from the game's first year up to the current calendar year.
    const std::vector<ParsedDraw> parsed =
        ReadDrawsByYear(normalised, game.firstYear, QDate::currentDate().year(), game.shape);
    std::vector<ShippedDraw> draws;
    draws.reserve(parsed.size());
    HistoryWindow window;
    for (const ParsedDraw& p : parsed) {
        ShippedDraw d;
        // Period is the draw's 1-based place in parse order.
        d.period = static_cast<std::int32_t>(draws.size()) + 1;
        d.label = p.label;
        std::copy(std::begin(p.numbers), std::end(p.numbers), d.numbers);
        // Row 0 the draw itself; rows 1..10 the ten draws before it, newest first.
        for (int r = 0; r <= 10; ++r) {
            // For the third draw, draws.size() is 2: r = 1 and r = 2 reach the two earlier draws,
            // and from r = 3 on i is negative, so those rows are zero.
            const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(draws.size()) - r;
            const std::int16_t* numbers = r == 0 ? p.numbers : i >= 0 ? draws[static_cast<std::size_t>(i)].numbers : nullptr;
            // Rows 0 to 10 are all rewritten on every pass, so nothing from the previous draw
            // stays in the reused window.
            for (int c = 1; c <= game.shape.columns(); ++c)
                window.at(r, c) = numbers ? numbers[c - 1] : 0;
        }
        d.params = ComputeParameters(window, game.shape);
        draws.push_back(d);
    }
    return draws;
}

std::vector<ShippedDraw> ShippedHistoryDraws(const Game& game)
{
    QFile file(shippedFile(game, "txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return NumberedDraws(QString::fromUtf8(file.readAll()), game);
}

std::vector<ShippedDate> ShippedDrawDates(const Game& game)
{
    QFile file(shippedFile(game, "csv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<ShippedDate> dates;
    while (!file.atEnd()) {
        // label,date, then the fronts and the backs
        const QList<QByteArray> fields = file.readLine().trimmed().split(',');
        // A line with the wrong number of fields, or any field that is not a number, leaves ok
        // false and is skipped; blank lines are skipped too.
        bool ok = fields.size() == 2 + game.shape.columns();
        ShippedDate d;
        d.label = ok ? fields[0].toInt(&ok) : 0;
        for (int c = 0; ok && c < game.shape.columns(); ++c)
            d.numbers[c] = static_cast<std::int16_t>(fields[c + 2].toInt(&ok));
        if (!ok)
            continue; // the header
        d.date = QString::fromLatin1(fields[1]);
        dates.push_back(d);
    }
    return dates;
}

} // namespace cq::store
