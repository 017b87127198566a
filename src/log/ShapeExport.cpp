/*
 * Lays out the export text for tickets of any game shape: 双色球's shape goes to the core's
 * ExportText, and every other shape is built here one line per row, with CRLF line ends.
 */
#include "ShapeExport.h"

namespace cq::log {

namespace {

// Zero-pads to two digits and keeps a minus sign in front, so 7 gives "07" and -7 gives "-07";
// negating in 64 bits keeps the lowest int32 from overflowing.
std::string twoDigits(std::int32_t n)
{
    const std::string digits = std::to_string(n < 0 ? -static_cast<std::int64_t>(n) : n);
    return (n < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

std::string lineOfShape(const ExportOptions& options, const ExportRow& row, const GameShape& shape)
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
        for (int c = 1; c <= shape.columns(); ++c) {
            // With plus set, the space after the last front is dropped so that "+" joins it: "05 "
            // followed by "+06 ".
            if (c == shape.firstBack() && options.plus) {
                while (!line.empty() && line.back() == ' ')
                    line.pop_back();
                line += "+";
            }
            line += twoDigits(row.numbers[static_cast<std::size_t>(c)]) + " ";
        }
    }
    const auto first = line.find_first_not_of(' ');
    // Trims spaces at both ends, so a line with every option off comes out as an empty string.
    return first == std::string::npos ? std::string() : line.substr(first, line.find_last_not_of(' ') - first + 1);
}

} // namespace

std::string ExportTextOfShape(const ExportOptions& options, std::span<const ExportRow> rows, const GameShape& shape)
{
    if (shape == SsqShape)
        return ExportText(options, rows);
    std::string text;
    std::size_t count = 0;
    for (const ExportRow& row : rows) {
        text += lineOfShape(options, row, shape);
        text += "\r\n";
        ++count;
        // Adds a blank line after every fifth row when separator is set; the CRLF after the loop
        // is added even when there are no rows.
        if (options.separator && count % 5 == 0)
            text += "\r\n";
    }
    text += "\r\n";
    return text;
}

} // namespace cq::log
