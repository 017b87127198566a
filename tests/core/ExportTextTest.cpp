/*
 * Checks how ExportLine lays out one row under combinations of the five switches, and how
 * ExportText joins rows with CRLF endings, an empty line after every fifth row and one more at the
 * end, even when there are no rows.
 */
#include "core/ExportText.h"

#include <gtest/gtest.h>

using namespace cq;

namespace {

// Builds the options in member order: serial, period, numbers, separator, plus.
ExportOptions with(bool serial, bool period, bool numbers, bool separator, bool plus)
{
    return {serial, period, numbers, separator, plus};
}

// Element 0 of the numbers is never written; each line starts at 01.
const ExportRow firstTicket{1, 2005, {0, 1, 2, 3, 4, 5, 6, 7}};

} // namespace

TEST(ExportText, LineLayoutsOfEachSwitchCombination)
{
    struct Case { const char* what; ExportOptions options; ExportRow row; std::string line; };
    // The serial fills eight columns before the period, so 1 gets seven blanks and an eight-digit
    // serial gets none; the seventh number follows the sixth after a + only when plus is on, and
    // after a blank otherwise.
    const Case cases[] = {
        {"the initial choice", ExportOptions{}, firstTicket, "01 02 03 04 05 06+07"},
        {"numbers without plus", with(false, false, true, false, false), firstTicket, "01 02 03 04 05 06 07"},
        {"serial, period, numbers, plus", with(true, true, true, false, true), firstTicket, "1       2005 01 02 03 04 05 06+07"},
        {"serial and period", with(true, true, false, false, false), firstTicket, "1       2005"},
        {"plus without numbers writes no plus", with(true, false, false, false, true), firstTicket, "1"},
        {"all off", with(false, false, false, false, false), firstTicket, ""},
        {"an eight-digit serial gets no blanks", with(true, true, false, false, false), {12345678, 700, {}}, "12345678700"},
        {"two-digit numbers stay two digits", ExportOptions{}, {3, 9, {0, 10, 19, 23, 28, 32, 33, 16}}, "10 19 23 28 32 33+16"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExportLine(c.options, c.row), c.line) << c.what;
}

TEST(ExportText, SeparatorLinesAndTheFinalEmptyLine)
{
    std::vector<ExportRow> rows;
    for (int n = 1; n <= 12; ++n)
        rows.push_back({n, 2005, {0, 1, 2, 3, 4, 5, static_cast<std::int16_t>(n + 6), 1}});
    const ExportOptions options = with(true, false, false, true, false);
    // Rows 5 and 10 are each followed by an empty separator line; 12 is no multiple of five, so
    // only the final empty line follows it.
    const std::string expected = "1\r\n2\r\n3\r\n4\r\n5\r\n\r\n6\r\n7\r\n8\r\n9\r\n10\r\n\r\n11\r\n12\r\n\r\n";
    EXPECT_EQ(ExportText(options, rows), expected);

    EXPECT_EQ(ExportText(ExportOptions{}, {}), "\r\n") << "no rows: one empty line";
    const std::vector<ExportRow> five(5, firstTicket);
    EXPECT_EQ(ExportText(with(false, false, false, true, false), five), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n")
        << "all off: empty ticket lines, the separator and the final line";
}
