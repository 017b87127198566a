/*
 * Parsing helpers for the source readers: trimming and one-line display of source text, strict
 * digit readers for counts, labels, amounts and balls, the "fronts|backs" open code, and the
 * filing of each record as a draw, a rejection or a suspect, with capped message lists.
 */
#include "SourceFields.h"

#include <algorithm>

namespace cq::source {

namespace {
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

std::string_view TrimSpace(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view WithoutBom(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    return bytes;
}

// Control bytes become spaces. When maxBytes is reached with text left, trailing continuation
// bytes and then their lead byte are dropped before the ellipsis, so the last multi-byte character
// goes whole, complete or not; text of exactly maxBytes gets no ellipsis.
std::string OneLine(std::string_view text, std::size_t maxBytes)
{
    text = TrimSpace(text);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (out.size() >= maxBytes) {
            // Do not end inside a multi-byte character.
            while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80)
                out.pop_back();
            if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0)
                out.pop_back();
            out += "…";
            break;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out.push_back(c < 0x20 || c == 0x7F ? ' ' : text[i]);
    }
    return out;
}

std::optional<std::int64_t> ReadCount(std::string_view text)
{
    // Up to 18 digits keeps the value below 10^18, within int64; signs, spaces and empty text are
    // refused.
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<std::int32_t> ReadLabel(std::string_view text)
{
    if (text.size() != 5 && text.size() != 7)
        return std::nullopt;
    const auto value = ReadCount(text);
    if (!value)
        return std::nullopt;
    // A five-digit label is read as one of the 2000s: 26097 becomes 2026097.
    return static_cast<std::int32_t>(text.size() == 5 ? 2000000 + *value : *value);
}

Amount ReadAmount(std::string_view text)
{
    text = TrimSpace(text);
    if (text.empty())
        return {};
    const auto unknown = [&](const char* why) { return Amount{std::nullopt, "“" + OneLine(text, 24) + "”" + why}; };
    std::int64_t value = 0;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            // The test keeps value × 10 + digit within MaxAmount before multiplying.
            if (value > (MaxAmount - (c - '0')) / 10)
                return unknown("超出金额的范围");
            value = value * 10 + (c - '0');
        } else if (c == ',' && i > 0 && i + 1 < text.size() && isDigit(text[i + 1])) {
            continue; // thousands grouping
        } else {
            break;
        }
    }
    if (i == 0)
        return unknown("不是金额");
    // What follows the digits may be a note, but not the rest of a number.
    if (i < text.size() && (text[i] == '.' || text[i] == 'e' || text[i] == 'E'))
        return unknown("不是整数金额");
    return {value, std::nullopt};
}

std::optional<std::int16_t> ReadBall(std::string_view text)
{
    text = TrimSpace(text);
    // Only one or two digits after trimming: "07" gives 7; the range is checked elsewhere.
    if (text.empty() || text.size() > 2 || !isDigit(text[0]) || !isDigit(text.back()))
        return std::nullopt;
    return static_cast<std::int16_t>(text.size() == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0'));
}

// Each side of the bar must hold exactly its count of comma-separated balls, e.g.
// "01,02,03,04,05,06|07" for six fronts and one back; each kind is sorted afterwards, and on
// failure numbers may be partly written.
bool ReadOpenCode(const GameShape& shape, std::string_view text, std::int16_t numbers[7])
{
    const std::size_t bar = text.find('|');
    if (bar == std::string_view::npos)
        return false;
    // count numbers separated by commas, and nothing else
    const auto readKind = [&](std::string_view list, int first, int count) {
        for (int k = first; k < first + count; ++k) {
            const std::size_t comma = list.find(',');
            if ((comma == std::string_view::npos) != (k == first + count - 1))
                return false;
            const auto ball = ReadBall(list.substr(0, comma));
            if (!ball)
                return false;
            numbers[k] = *ball;
            list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        }
        return true;
    };
    if (!readKind(text.substr(0, bar), 0, shape.frontCount) ||
        !readKind(text.substr(bar + 1), shape.frontCount, shape.backCount))
        return false;
    SortNumbers(shape, numbers);
    return true;
}

std::string DatePart(std::string_view text)
{
    text = TrimSpace(text);
    // "2026-01-04 21:15" and "2026-01-04T…" give their first ten characters; any other text is
    // returned trimmed.
    if (text.size() > 10 && (isSpace(text[10]) || text[10] == '(' || text[10] == 'T'))
        text = text.substr(0, 10);
    return std::string(text);
}

void SortNumbers(const GameShape& shape, std::int16_t numbers[7])
{
    std::sort(numbers, numbers + shape.frontCount);
    std::sort(numbers + shape.frontCount, numbers + shape.columns());
}

bool TakeRecord(const Game& game, SourceReading& reading, const std::optional<std::string>& readProblem,
                SourceDraw draw, std::string_view where, const CivilDate& today)
{
    // Accepted and rejected records share one cap; at the cap the record is not filed and false is
    // returned.
    if (reading.draws.size() + reading.rejectedCount >= MaxSourceRecords)
        return false;
    const auto why = readProblem ? readProblem : CheckSourceDraw(game, draw, today);
    if (!why) {
        reading.draws.push_back(std::move(draw));
        return true;
    }
    Reject(reading, std::string(where) + "：" + *why);
    // A rejected record whose label and numbers look read is kept as a suspect, so its numbers are
    // still compared with a stored draw.
    const bool numbersRead = std::all_of(draw.numbers, draw.numbers + game.shape.columns(),
                                         [](std::int16_t n) { return n >= 1 && n <= 99; });
    if (draw.label > 0 && numbersRead)
        reading.suspects.push_back(std::move(draw));
    return true;
}

void Reject(SourceReading& reading, std::string line)
{
    // Only the first MaxRejectedLines messages are kept, but every rejection is counted.
    if (reading.rejected.size() < MaxRejectedLines)
        reading.rejected.push_back(std::move(line));
    ++reading.rejectedCount;
}

void Note(SourceReading& reading, std::string line)
{
    if (reading.notes.size() < MaxRejectedLines)
        reading.notes.push_back(std::move(line));
    ++reading.notesCount;
}

std::string TooManyRecords()
{
    return "记录过多（超过 " + std::to_string(MaxSourceRecords) + " 条），不是开奖数据";
}

std::string LineWhere(std::size_t lineNumber)
{
    return "第 " + std::to_string(lineNumber) + " 行";
}

} // namespace cq::source
