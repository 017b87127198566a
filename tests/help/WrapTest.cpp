/*
 * Tests DisplayWidth and Fill from help/Wrap. Wide CJK characters count two columns. Filled text
 * must keep every non-space character in order, fit the width unless a line is one unbreakable
 * word, and indent continuation lines. It must also never start a line with punctuation that
 * NoBreakBefore flags.
 */
#include "help/Wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cq::help;

namespace {

// Splits on '\n' and always adds the final piece, so text ending in a newline yields an empty last
// line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// Drops spaces and newlines, so a comparison ignores where Fill broke lines or indented them.
std::string WithoutSpace(const std::string& text)
{
    std::string out;
    for (const char c : text)
        if (c != ' ' && c != '\n')
            out += c;
    return out;
}

} // namespace

TEST(Wrap, WideCharactersTakeTwoColumns)
{
    EXPECT_EQ(DisplayWidth("abc"), 3);
    EXPECT_EQ(DisplayWidth("双色球"), 6);
    // Worked: 总期数 is 6 columns, the space and P 1 each, the full-width brackets 2 each, and 1–33
    // is 4 columns.
    EXPECT_EQ(DisplayWidth("总期数 P（1–33）"), 6 + 1 + 1 + 2 + 4 + 2); // the en dash is narrow
}

// Every line fits, nothing is lost or reordered, and closing punctuation
// never starts a line.
TEST(Wrap, FilledLinesFitKeepEveryCharacterAndKeepPunctuationWithItsWord)
{
    const struct {
        std::string text;
        int width;
        int indent;
    } cases[] = {
        {"the data folder (by default ~/.local/share/chengqiong/chengqiong). A new or empty folder gets the shipped "
         "store.", 40, 4},
        {"数据文件夹（默认 ~/.local/share/chengqiong）。新的或空的文件夹会放入随程序附带的存储，每次启动先写新备份。",
         30, 2},
        {"每行一期：总期数 期数 六个红球 蓝球 码和 码距 奇数 直落号码 数字斜线 温参I 温参II 已完成。", 17, 0},
        {"short", 79, 10},
    };
    for (const auto& c : cases) {
        const std::string filled = Fill(c.text, c.width, c.indent);
        EXPECT_EQ(WithoutSpace(filled), WithoutSpace(c.text));
        const std::vector<std::string> lines = Lines(filled);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            // A line is allowed to overflow only if it holds no space after its indent, that is, a
            // single word wider than the width.
            const bool oneLongWord = line.find(' ', static_cast<std::size_t>(i ? c.indent : 0)) == std::string::npos
                                  && DisplayWidth(line) > c.width;
            // The first line carries no indent in the text, so the indent is added to its width;
            // later lines already contain their indent spaces.
            EXPECT_TRUE(DisplayWidth(line) + (i ? 0 : c.indent) <= c.width || oneLongWord) << line;
            if (i > 0) {
                EXPECT_EQ(line.substr(0, static_cast<std::size_t>(c.indent)), std::string(static_cast<std::size_t>(c.indent), ' '));
                EXPECT_FALSE(NoBreakBefore(line.substr(static_cast<std::size_t>(c.indent)))) << line;
            }
        }
        // Text wider than the width minus the indent must wrap onto more than one line.
        if (DisplayWidth(c.text) + c.indent > c.width)
            EXPECT_GT(lines.size(), 1u);
    }
}
