/*
 * Formats export rows as text lines: an optional serial padded to eight characters, an optional
 * period, then the fronts and backs as two-digit numbers with an optional "+" before the backs.
 * ExportText ends each line with CRLF, adds a blank line after every fifth row when separator is
 * set, and ends with one more CRLF.
 */
#include "ExportText.h"

#include <string_view>

namespace cq {

namespace {

std::string_view trimBlanks(std::string_view s)
{
    // Trims spaces only; a blank string gives an empty view.
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A number as at least two digits, with a leading zero below 10.
std::string twoDigits(std::int32_t n)
{
    // Negation goes through int64 so the lowest int32 value does not overflow; -5 gives "-05".
    const std::string digits = std::to_string(n < 0 ? -static_cast<std::int64_t>(n) : n);
    return (n < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

} // namespace

std::string ExportLine(const ExportOptions& options, const ExportRow& row, const GameShape& shape)
{
    std::string line;
    if (options.serial) {
        line = std::to_string(row.serial);
        if (line.size() < 8)
            line.append(8 - line.size(), ' ');
    }
    if (options.period)
        line += std::to_string(row.period) + " ";
    if (options.numbers) {
        for (int c = 1; c <= shape.frontCount; ++c)
            line += twoDigits(row.numbers[c]) + " ";
        for (int c = shape.firstBack(); c <= shape.columns(); ++c) {
            if (options.plus && c == shape.firstBack())
                line = std::string(trimBlanks(line)) + "+";
            line += twoDigits(row.numbers[c]) + " ";
        }
    }
    // Drops the space left after the last number.
    return std::string(trimBlanks(line));
}

std::string ExportText(const ExportOptions& options, std::span<const ExportRow> rows, const GameShape& shape)
{
    std::string text;
    std::size_t count = 0;
    for (const ExportRow& row : rows) {
        text += ExportLine(options, row, shape);
        text += "\r\n";
        ++count;
        if (options.separator && count % 5 == 0)
            text += "\r\n";
    }
    // The final CRLF is added even when rows is empty, giving "\r\n".
    text += "\r\n";
    return text;
}

} // namespace cq
