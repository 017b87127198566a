#pragma once
#include <string>
#include <string_view>

namespace cq::help {

// Columns the UTF-8 text takes on a terminal: two for wide (CJK) characters.
int DisplayWidth(std::string_view text);

// Punctuation such as ，。）that must not begin a line.
bool NoBreakBefore(std::string_view character);

// Fills a paragraph to lines of at most `width` columns, each line after the
// first indented by `indent` spaces (the first line is the caller's). Breaks
// at spaces, and between wide characters, which need no space between them.
std::string Fill(std::string_view paragraph, int width, int indent);

} // namespace cq::help
