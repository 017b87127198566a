/*
 * Prints rows in one of two ways: space-joined for scripts, or right-aligned under a heading line
 * that is printed before the first row. Each column is as wide as its declared width or its
 * heading's display width, whichever is wider.
 */
#include "TextTable.h"
#include "Cli.h"

namespace cq::cli {

namespace {

// Terminal columns: two for each Chinese character.
int displayWidth(const QString& text)
{
    int width = 0;
    for (const QChar c : text)
        width += c.unicode() >= 0x1100 ? 2 : 1;
    return width;
}

QString rightAligned(const QString& text, int width)
{
    return QString(std::max(0, width - displayWidth(text)), QLatin1Char(' ')) + text;
}

} // namespace

TextTable::TextTable(std::vector<Column> columns, bool porcelain) : porcelain_(porcelain)
{
    addColumns(columns);
}

void TextTable::addColumns(const std::vector<Column>& columns)
{
    for (const Column& c : columns) {
        // A heading "红1" with a width of 2 gives a column 3 wide.
        widths_.push_back(std::max(c.width, displayWidth(c.heading)));
        headings_.push_back(c.heading);
    }
}

void TextTable::row(const QStringList& fields)
{
    if (porcelain_) {
        out() << fields.join(QLatin1Char(' ')) << '\n';
        return;
    }
    const auto line = [&](auto text) {
        QStringList cells;
        // Prints only as many cells as both the columns and the fields allow. Extra fields are
        // dropped, and the heading line is cut to the field count of the first row.
        for (std::size_t i = 0; i < widths_.size() && i < static_cast<std::size_t>(fields.size()); ++i)
            cells << rightAligned(text(i), widths_[i]);
        out() << cells.join(QStringLiteral("  ")) << '\n';
    };
    if (!headed_) {
        line([&](std::size_t i) { return headings_[i]; });
        headed_ = true;
    }
    line([&](std::size_t i) { return fields[static_cast<qsizetype>(i)]; });
}

std::vector<TextTable::Column> NumberHeadings(const Game& game)
{
    std::vector<TextTable::Column> columns;
    const auto add = [&](std::string_view name, int count) {
        const QString first = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).left(1);
        // A part with one number gets its name's first character alone; a part with more numbers
        // gets that character plus 1, 2 and so on.
        for (int i = 1; i <= count; ++i)
            columns.push_back({count == 1 ? first : first + QString::number(i), 2});
    };
    add(game.frontName, game.shape.frontCount);
    add(game.backName, game.shape.backCount);
    return columns;
}

} // namespace cq::cli
