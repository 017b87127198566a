/*
 * Measures and wraps UTF-8 text for a terminal: code points in the listed East Asian ranges count
 * two columns, every other character one. Fill cuts a paragraph into pieces (runs of narrow
 * characters up to whitespace, or single wide characters) and lays them onto lines. Closing
 * punctuation is joined to the piece before it so that it never starts a line. DisplayWidth and
 * NoBreakBefore use the same decoding and are also called by the terminal help and manual writers.
 */
#include "Wrap.h"

#include <vector>

namespace cq::help {

namespace {

// Length in bytes of the UTF-8 sequence that starts with `lead`.
std::size_t SequenceLength(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Each continuation byte adds six bits; the lead byte adds seven, five, four or three bits for
// sequences of one to four bytes.
char32_t Decode(std::string_view s)
{
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
    switch (s.size()) {
    case 1: return b(0);
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
}

// Code points in these ranges take two columns; anything outside them, including everything above
// U+FFFF, takes one.
bool IsWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3)
        || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60)
        || (c >= 0xFFE0 && c <= 0xFFE6);
}

// The paragraph cut into pieces a line may end after: runs of narrow
// characters up to a space, and single wide characters.
struct Piece {
    std::string_view text;
    int width = 0;
    // Set when a space or newline separated this piece from the previous one; the first piece
    // never has it, so leading whitespace is dropped.
    bool spaceBefore = false;
};

std::vector<Piece> Pieces(std::string_view s)
{
    std::vector<Piece> pieces;
    bool space = false;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ' || s[i] == '\n') {
            space = true;
            ++i;
            continue;
        }
        const std::size_t start = i;
        int width = 0;
        while (i < s.size() && s[i] != ' ' && s[i] != '\n') {
            // Clamped to the bytes left so a sequence cut short at the end of the text is not read
            // past its end.
            const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(s[i])), s.size() - i);
            const bool wide = IsWide(Decode(s.substr(i, n)));
            // A wide character met after narrow ones ends the narrow run; one met at the start is
            // taken alone by the break below.
            if (wide && i > start)
                break; // a wide character starts a piece of its own
            i += n;
            width += wide ? 2 : 1;
            if (wide)
                break;
        }
        const std::string_view text = s.substr(start, i - start);
        // Example: in "数据，" the pieces are "数" and "据"; "，" follows with no space, so it is
        // appended to "据", giving one piece of width 4.
        if (!space && !pieces.empty() && NoBreakBefore(text)) {
            Piece& last = pieces.back(); // joined to what it closes
            // Both views point into the same paragraph with no whitespace between them, so the
            // range from the last piece's start to this text's end is contiguous.
            last.text = std::string_view(last.text.data(), static_cast<std::size_t>(text.data() + text.size() - last.text.data()));
            last.width += width;
            continue;
        }
        pieces.push_back({text, width, space && !pieces.empty()});
        space = false;
    }
    return pieces;
}

} // namespace

// Only the first character is tested; every listed mark is three bytes long, so shorter text can
// never match.
bool NoBreakBefore(std::string_view character)
{
    if (character.size() < 3)
        return false;
    const char32_t c = Decode(character.substr(0, SequenceLength(static_cast<unsigned char>(character[0]))));
    for (const char32_t p : std::u32string_view(U"，。、；：！？）」』》〉】"))
        if (c == p)
            return true;
    return false;
}

int DisplayWidth(std::string_view text)
{
    int width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        width += IsWide(Decode(text.substr(i, n))) ? 2 : 1;
        i += n;
    }
    return width;
}

// The column starts at the indent because the caller has already written the first line's indent
// or label. A piece is never moved off an empty line, so a piece wider than the room is placed
// whole. Example: width 79, column 77, a piece of width 3 after a space needs 4, and 81 > 79
// starts a new line. No trailing newline is added.
std::string Fill(std::string_view paragraph, int width, int indent)
{
    std::string out;
    int column = indent;
    bool lineEmpty = true;
    for (const Piece& p : Pieces(paragraph)) {
        const int needed = p.width + (p.spaceBefore && !lineEmpty ? 1 : 0);
        if (!lineEmpty && column + needed > width) {
            out += '\n';
            out.append(static_cast<std::size_t>(indent), ' ');
            column = indent;
            lineEmpty = true;
        }
        if (p.spaceBefore && !lineEmpty) {
            out += ' ';
            ++column;
        }
        out += p.text;
        column += p.width;
        lineEmpty = false;
    }
    return out;
}

} // namespace cq::help
