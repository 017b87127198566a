/*
 * Tests how draw text is normalised into digits and a few date characters separated by single '#',
 * in a wide form and a one-byte form, and how the seven numbers after a whole label are then read
 * with range and repeat checks. It also checks the year scan down from the highest year, per-year
 * reading, the fixed per-year draw counts, and that LabelIndex finds the same first whole label a
 * plain search finds.
 */
#include "core/DrawText.h"

#include <gtest/gtest.h>

using namespace cq;

namespace {
std::u32string u32(const char* utf8)
{
    // Test texts are ASCII apart from the few CJK characters spelled as escapes.
    std::u32string s;
    for (const char* p = utf8; *p; ++p)
        s.push_back(static_cast<unsigned char>(*p));
    return s;
}
} // namespace

TEST(NormaliseDrawText, KeepsDigitsAndDateCharactersCollapsesTheRest)
{
    // Runs of any other characters collapse to one '#': "abc " and ", " each become a single '#'.
    EXPECT_EQ(NormaliseDrawText(u32("abc 2008001, 05 12")), u32("#2008001#05#12"));
    // U+5E74 collapses like a letter, while U+6708 and U+65E5 are kept as date characters.
    EXPECT_EQ(NormaliseDrawText(U"2008\u5E7401\u670802\u65E5 x"), U"2008#01\u670802\u65E5#");
    EXPECT_EQ(NormaliseDrawText(U""), U"");
    EXPECT_EQ(NormaliseDrawText(U"\uFFFD\u0000\n\t"), U"#");
    EXPECT_TRUE(IsDrawTextChar(U'\u53F7'));
    EXPECT_FALSE(IsDrawTextChar(U'#'));
    EXPECT_FALSE(IsDrawTextChar(U'\uFF10')); // full-width zero is not a digit here
    // The one-byte form: the same text, the date characters as letters.
    EXPECT_EQ(NormaliseDrawTextNarrow(U"2008\u5E7401\u670802\u65E5 \u53F7x"), "2008#01y02r#h#");
    EXPECT_EQ(NormaliseDrawTextNarrow(U"\uFFFD\u0000\n\t"), "#");
}

TEST(ParseDraw, ReadsSevenNumbersAfterTheLabel)
{
    struct Case {
        const char* text;
        std::int32_t label;
        bool ok;
        std::int16_t numbers[7];
    };
    // Commas separate numbers as well as spaces do; the label must be whole and preceded by other
    // text, and seven in-range numbers must follow it with no red repeated.
    const Case cases[] = {
        {"head\n2008001 05 12 18 20 22 31 07\n", 2008001, true, {5, 12, 18, 20, 22, 31, 7}},
        {"x 2008001,1,2,3,4,5,6,16 y", 2008001, true, {1, 2, 3, 4, 5, 6, 16}},
        {"x 2008001 30 2 31 4 33 6 9", 2008001, true, {30, 2, 31, 4, 33, 6, 9}}, // order kept
        {"x 2008001 01 02 03 04 05 34 09", 2008001, false, {}},                  // red out of range
        {"x 2008001 01 02 03 04 05 06 17", 2008001, false, {}},                  // blue out of range
        {"x 2008001 05 08 05 17 20 30 09", 2008001, false, {}},                  // a red twice
        {"x 2008001 01 02 03 04 05 06 00", 2008001, false, {}},
        {"x 2008001 01 02 03 04 05 06", 2008001, false, {}},                     // truncated
        {"x 2008001 01 02 03", 2008001, false, {}},
        {"2008001 01 02 03 04 05 06 07", 2008001, false, {}}, // the label may not open the file
        {"x 2008002 01 02 03 04 05 06 07", 2008001, false, {}},
        {"x 12008001 01 02 03 04 05 06 07", 2008001, false, {}}, // only a whole label matches
    };
    for (const Case& c : cases) {
        // Zeroed so that unread slots hold a defined value; the numbers are compared only when the
        // parse succeeds.
        std::int16_t out[7] = {}, narrowOut[7] = {};
        const std::u32string text = NormaliseDrawText(u32(c.text));
        const std::string narrow = NormaliseDrawTextNarrow(u32(c.text));
        EXPECT_EQ(ParseDraw(c.label, text, out), c.ok) << c.text;
        EXPECT_EQ(ParseDraw(c.label, narrow, narrowOut), c.ok) << c.text;
        // Parsing from the narrow index's position must give the same answer as ParseDraw.
        EXPECT_EQ(ParseDrawAt(LabelIndex(narrow).find(c.label), narrow, narrowOut), c.ok) << c.text;
        if (c.ok) {
            for (int k = 0; k < 7; ++k) {
                EXPECT_EQ(out[k], c.numbers[k]) << c.text << " number " << k;
                EXPECT_EQ(narrowOut[k], c.numbers[k]) << c.text << " number " << k;
            }
        }
    }
}

TEST(ParseDraw, NumbersBeyondTheReadingWindowAreMissing)
{
    // Seven numbers with many leading zeros no longer fit the 25 characters read.
    std::int16_t out[7];
    const std::u32string text = NormaliseDrawText(u32("x 2008001 0001 0002 0003 0004 0005 0006 0007"));
    EXPECT_FALSE(ParseDraw(2008001, text, out));
    // A digit run too long for a number makes the parse fail.
    const std::u32string huge = NormaliseDrawText(u32("x 2008001 99999999999999999 1 2 3 4 5 6"));
    EXPECT_FALSE(ParseDraw(2008001, huge, out));
}

TEST(LatestYear, ScansDownFromTheHighestYear)
{
    const std::u32string text = NormaliseDrawText(u32("x 2024001 1 2 3 4 5 6 7 2025001 1 2 3 4 5 6 7"));
    // With no 2026 label the scan stops at 2025; starting at 2024, it returns 2024 and never looks
    // at 2025.
    EXPECT_EQ(LatestYear(text, 2026, 2000), 2025);
    EXPECT_EQ(LatestYear(text, 2024, 2000), 2024);
    EXPECT_FALSE(LatestYear(NormaliseDrawText(u32("nothing here")), 2026, 2000).has_value());
}

TEST(ReadDrawsByYear, EachYearRunsUntilItsFirstBadLabel)
{
    const std::u32string text = NormaliseDrawText(u32(
        "h\n2010001 1 2 3 4 5 6 7\n2010002 1 2 3 4 5 34 7\n2010003 1 2 3 4 5 6 7\n"
        "2011001 7 8 9 10 11 12 1\n2011002 7 8 9 10 11 12 2\n"));
    // The red 34 in 2010002 ends 2010, so the valid 2010003 is never read, while 2011 yields both
    // of its draws; draws[2] is 2011002.
    const auto draws = ReadDrawsByYear(text, 2010, 2011);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].label, 2010001);
    EXPECT_EQ(draws[1].label, 2011001);
    EXPECT_EQ(draws[2].numbers[6], 2);
}

TEST(DrawsBeforeYear, RealCountsUpToTheLastCompleteYear)
{
    EXPECT_EQ(DrawsBeforeYear(2000), 0);
    EXPECT_EQ(DrawsBeforeYear(2003), 0);
    EXPECT_EQ(DrawsBeforeYear(2004), 89);
    EXPECT_EQ(DrawsBeforeYear(2005), 211);
    // That is 3493 − 96 − 453 − 300 = 2644.
    EXPECT_EQ(DrawsBeforeYear(2021), 3493 - 96 - 151 * 3 - 150 * 2);
    EXPECT_EQ(DrawsBeforeYear(2026), 3493 - 96);
    // No count is given for 2027, so the optional is empty.
    EXPECT_FALSE(DrawsBeforeYear(2027).has_value());
}

TEST(LabelIndex, FindsTheFirstWholeLabelLikeASearchDoes)
{
    // "12008001" and "2008001日" are not the label 2008001; its first whole occurrence is.
    const std::u32string text = NormaliseDrawText(
        U"x 12008001 9 2008001\u65E5 1 2008002 1 2 3 4 5 6 7 2008001 1 2 3 4 5 6 8 2008001 9 9 9 9 9 9 9");
    const LabelIndex index(text);
    // 1200800 appears only inside 12008001, and 2008003 not at all, so both lookups fail for them.
    for (std::int32_t label : {2008001, 2008002, 2008003, 1200800}) {
        std::int16_t viaIndex[7] = {}, viaSearch[7] = {};
        const bool a = ParseDrawAt(index.find(label), text, viaIndex);
        const bool b = ParseDraw(label, text, viaSearch);
        EXPECT_EQ(a, b) << label;
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(viaIndex[k], viaSearch[k]) << label;
    }
    std::int16_t out[7];
    ASSERT_TRUE(ParseDrawAt(index.find(2008001), text, out));
    // The first whole 2008001 is the one ending in 8; the later one followed by nines is ignored.
    EXPECT_EQ(out[6], 8);
}
