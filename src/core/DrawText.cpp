/*
 * Reduces draw text to digits, 日 月 号 and single "#" separators, either as 32-bit characters or one
 * byte each, then finds each draw by its seven-digit label and reads the numbers after it. The
 * templates serve both forms because "#" and the digits have the same values in both. LabelIndex
 * records each label's position in one pass so ReadDrawsByYear need not search once per label, and
 * parseDrawAt reads the columns and checks their ranges and repeats against a GameShape.
 */
#include "DrawText.h"

#include "Game.h"

#include <algorithm>

#include <array>
#include <cstdio>

namespace cq {

bool IsDrawTextChar(char32_t c)
{
    return (c >= U'0' && c <= U'9') || c == U'\u65E5' /*日*/ || c == U'\u6708' /*月*/ || c == U'\u53F7' /*号*/;
}

std::u32string NormaliseDrawText(std::u32string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (const char32_t c : text) {
        // Empty input gives empty output; input starting with other characters gives a leading
        // "#".
        if (IsDrawTextChar(c))
            out.push_back(c);
        else if (out.empty() || out.back() != U'#')
            out.push_back(U'#');
    }
    return out;
}

std::string NormaliseDrawTextNarrow(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) {
        if (c >= U'0' && c <= U'9')
            out.push_back(static_cast<char>(c));
        else if (c == U'\u65E5')
            out.push_back('r');
        else if (c == U'\u6708')
            out.push_back('y');
        else if (c == U'\u53F7')
            out.push_back('h');
        else if (out.empty() || out.back() != '#')
            out.push_back('#');
    }
    return out;
}

std::string NormaliseUtf8DrawText(std::string_view bytes)
{
    // In UTF-8 no byte of a multi-byte character is an ASCII digit, so the
    // bytes can be walked one by one; 日 月 号 are matched whole.
    static constexpr struct {
        char bytes[4];
        char narrow;
    } kept[] = {{"\xE6\x97\xA5", 'r'}, {"\xE6\x9C\x88", 'y'}, {"\xE5\x8F\xB7", 'h'}};
    std::string out;
    out.reserve(bytes.size());
    // Bytes that are neither digits nor one of the three characters, including bytes of invalid
    // UTF-8, fold into the surrounding "#".
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c >= '0' && c <= '9') {
            out.push_back(c);
            continue;
        }
        char narrow = 0;
        for (const auto& k : kept) {
            // substr is shortened near the end, so a tail shorter than three bytes never matches
            // and is never read past.
            if (bytes.substr(i, 3) == std::string_view(k.bytes, 3)) {
                narrow = k.narrow;
                // Together with the loop's ++i this steps over all three bytes of the match.
                i += 2;
            }
        }
        if (narrow)
            out.push_back(narrow);
        else if (out.empty() || out.back() != '#')
            out.push_back('#');
    }
    return out;
}

namespace {

// Both forms of normalised text are read by the same code: the characters
// that matter ("#" and the digits) have the same values in both.
template <typename Char>
std::basic_string<Char> labelText(std::int32_t label)
{
    std::basic_string<Char> s;
    for (const char c : std::to_string(label))
        s.push_back(static_cast<Char>(c));
    return s;
}

template <typename Char>
bool isDigit(Char c)
{
    return c >= Char('0') && c <= Char('9');
}

template <typename Char>
bool containsLabelText(std::basic_string_view<Char> normalised, std::int32_t label)
{
    return normalised.find(labelText<Char>(label)) != std::basic_string_view<Char>::npos;
}

template <typename Char>
bool parseDrawAt(const GameShape& shape, std::size_t start, std::basic_string_view<Char> normalised,
                 std::int16_t out[7])
{
    using View = std::basic_string_view<Char>;
    // Also rejects npos, which LabelIndex::find returns for an absent label.
    if (start >= normalised.size())
        return false;
    // The 55 characters from the "#" before the label; within them, the 25
    // characters from the "#" that closes the label.
    const View head = normalised.substr(start, 55);
    const std::size_t close = head.find(Char('#'), 1);
    const View numbers = head.substr(close, 25);

    std::size_t pos = 0;
    for (int k = 0; k < shape.columns(); ++k) {
        // A missing "#" or a "#" with no digits after it leaves the value 0, which the range check
        // below rejects.
        pos = numbers.find(Char('#'), pos);
        std::int32_t value = 0;
        if (pos != View::npos) {
            ++pos;
            while (pos < numbers.size() && isDigit(numbers[pos])) {
                // Digits stop accumulating after 100000, so a long digit run cannot overflow; the
                // stored value is then clamped to 32767, still out of any range.
                if (value < 100000)
                    value = value * 10 + static_cast<std::int32_t>(numbers[pos] - Char('0'));
                ++pos;
            }
        } else {
            pos = numbers.size();
        }
        out[k] = static_cast<std::int16_t>(value > 32767 ? 32767 : value);
    }
    // A draw never holds a number of one kind twice.
    const auto kindOk = [&](int first, int count, int max) {
        // out is 0-based: fronts at 0..frontCount-1, backs just after. Each must be 1..max and
        // differ from every earlier number of its kind.
        for (int k = first; k < first + count; ++k) {
            if (out[k] < 1 || out[k] > max)
                return false;
            for (int j = first; j < k; ++j) {
                if (out[j] == out[k])
                    return false;
            }
        }
        return true;
    };
    return kindOk(0, shape.frontCount, shape.frontMax) && kindOk(shape.frontCount, shape.backCount, shape.backMax);
}

template <typename Char>
bool parseDrawAt(std::size_t start, std::basic_string_view<Char> normalised, std::int16_t out[7])
{
    return parseDrawAt(SsqShape, start, normalised, out);
}

template <typename Char>
bool parseDraw(std::int32_t label, std::basic_string_view<Char> normalised, std::int16_t out[7])
{
    // The "#" on both sides keeps 2008001 from matching inside a longer number such as 12008001;
    // the first occurrence is used.
    const std::basic_string<Char> key = Char('#') + labelText<Char>(label) + Char('#');
    const std::size_t start = normalised.find(key);
    if (start == std::basic_string_view<Char>::npos)
        return false;
    return parseDrawAt(start, normalised, out);
}

template <typename Char>
std::optional<int> latestYear(std::basic_string_view<Char> normalised, int highest, int lowest)
{
    for (int year = highest; year >= lowest; --year) {
        // Matches anywhere, even inside a longer digit run, unlike the "#label#" that ParseDraw
        // needs; year 2024 looks for 2024001.
        if (containsLabelText(normalised, year * 1000 + 1))
            return year;
    }
    return std::nullopt;
}

template <typename Char>
std::vector<ParsedDraw> readDrawsByYear(std::basic_string_view<Char> normalised, int firstYear, int lastYear,
                                        const GameShape& shape)
{
    const LabelIndex index(normalised);
    std::vector<ParsedDraw> draws;
    for (int year = firstYear; year <= lastYear; ++year) {
        // Each year stops at its first label that does not parse, and an absent label fails as
        // npos, so a gap ends only that year; the next year starts again at 001.
        for (std::int32_t label = year * 1000 + 1; label < (year + 1) * 1000; ++label) {
            ParsedDraw d;
            d.label = label;
            if (!parseDrawAt(shape, index.find(label), normalised, d.numbers))
                break;
            draws.push_back(d);
        }
    }
    return draws;
}

} // namespace

bool ContainsLabelText(std::u32string_view normalised, std::int32_t label)
{
    return containsLabelText(normalised, label);
}

bool ContainsLabelText(std::string_view normalised, std::int32_t label)
{
    return containsLabelText(normalised, label);
}

LabelIndex::LabelIndex(std::u32string_view normalised)
{
    build(normalised);
}

LabelIndex::LabelIndex(std::string_view normalised)
{
    build(normalised);
}

template <typename Char>
void LabelIndex::build(std::basic_string_view<Char> normalised)
{
    constexpr std::size_t npos = std::basic_string_view<Char>::npos;
    // Text before the first "#" and after the last "#" is never indexed, because a label needs a
    // "#" on both sides.
    std::size_t hash = normalised.find(Char('#'));
    while (hash != npos) {
        const std::size_t next = normalised.find(Char('#'), hash + 1);
        if (next == npos)
            break;
        // Exactly seven characters between two "#" that begin "20", which limits labels to
        // 2000001..2099999.
        if (next - hash == 8 && normalised[hash + 1] == Char('2') && normalised[hash + 2] == Char('0')) {
            std::int32_t label = 0;
            bool digits = true;
            for (std::size_t i = hash + 1; i < next && digits; ++i) {
                digits = isDigit(normalised[i]);
                // The label is accumulated even from non-digits but is kept only when all seven
                // were digits.
                label = label * 10 + static_cast<std::int32_t>(normalised[i] - Char('0'));
            }
            if (digits)
                positions_.emplace(label, hash);
        }
        // The closing "#" opens the next segment, so adjacent labels share their "#".
        hash = next;
    }
}

std::size_t LabelIndex::find(std::int32_t label) const
{
    const auto it = positions_.find(label);
    // npos is the largest size_t for every view type, so this value is the one both forms of the
    // parser compare with.
    return it == positions_.end() ? std::u32string_view::npos : it->second;
}

bool ParseDraw(std::int32_t label, std::u32string_view normalised, std::int16_t out[7])
{
    return parseDraw(label, normalised, out);
}

bool ParseDraw(std::int32_t label, std::string_view normalised, std::int16_t out[7])
{
    return parseDraw(label, normalised, out);
}

bool ParseDrawAt(std::size_t start, std::u32string_view normalised, std::int16_t out[7])
{
    return parseDrawAt(start, normalised, out);
}

bool ParseDrawAt(std::size_t start, std::string_view normalised, std::int16_t out[7])
{
    return parseDrawAt(start, normalised, out);
}

bool ParseDrawAt(const GameShape& shape, std::size_t start, std::string_view normalised, std::int16_t out[7])
{
    return parseDrawAt(shape, start, normalised, out);
}

std::optional<int> LatestYear(std::u32string_view normalised, int highest, int lowest)
{
    return latestYear(normalised, highest, lowest);
}

std::optional<int> LatestYear(std::string_view normalised, int highest, int lowest)
{
    return latestYear(normalised, highest, lowest);
}

std::vector<ParsedDraw> ReadDrawsByYear(std::u32string_view normalised, int firstYear, int lastYear,
                                        const GameShape& shape)
{
    return readDrawsByYear(normalised, firstYear, lastYear, shape);
}

std::vector<ParsedDraw> ReadDrawsByYear(std::string_view normalised, int firstYear, int lastYear,
                                        const GameShape& shape)
{
    return readDrawsByYear(normalised, firstYear, lastYear, shape);
}

bool SameDraw(const GameShape& shape, const std::int16_t a[7], const std::int16_t b[7])
{
    const auto sameKind = [&](int first, int count) {
        std::int16_t x[7], y[7];
        // The kinds are sorted in copies, so the callers' arrays are left untouched; equal sorted
        // copies mean the same numbers in any order.
        std::copy(a + first, a + first + count, x);
        std::copy(b + first, b + first + count, y);
        std::sort(x, x + count);
        std::sort(y, y + count);
        return std::equal(x, x + count, y);
    };
    return sameKind(0, shape.frontCount) && sameKind(shape.frontCount, shape.backCount);
}

bool SameDraw(const std::int16_t a[7], const std::int16_t b[7])
{
    return SameDraw(SsqShape, a, b);
}

std::string DrawNumbersText(const GameShape& shape, const std::int16_t numbers[7])
{
    std::string text;
    char two[8];
    for (int c = 0; c < shape.columns(); ++c) {
        // The 8-byte buffer holds any int16_t with its sign; "%02d" pads 7 to "07".
        std::snprintf(two, sizeof two, "%02d", numbers[c]);
        // "+" goes between the last front and the first back, a space elsewhere; numbers is
        // indexed from 0 here.
        text += c == 0 ? "" : c == shape.frontCount ? "+" : " ";
        text += two;
    }
    return text;
}

std::optional<std::int32_t> DrawsBeforeYear(int year)
{
    // Delegates to the overload taking a Game, with 双色球.
    return DrawsBeforeYear(SsqGame(), year);
}

} // namespace cq
