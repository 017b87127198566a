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
    for (const Column& c : columns) {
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

} // namespace cq::cli
