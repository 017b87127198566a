#include "DrawText.h"

#include <array>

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
        if (IsDrawTextChar(c))
            out.push_back(c);
        else if (out.empty() || out.back() != U'#')
            out.push_back(U'#');
    }
    return out;
}

namespace {
std::u32string labelText(std::int32_t label)
{
    std::u32string s;
    for (const char c : std::to_string(label))
        s.push_back(static_cast<char32_t>(c));
    return s;
}
} // namespace

bool ContainsLabelText(std::u32string_view normalised, std::int32_t label)
{
    return normalised.find(labelText(label)) != std::u32string_view::npos;
}

LabelIndex::LabelIndex(std::u32string_view normalised)
{
    std::size_t hash = normalised.find(U'#');
    while (hash != std::u32string_view::npos) {
        const std::size_t next = normalised.find(U'#', hash + 1);
        if (next == std::u32string_view::npos)
            break;
        if (next - hash == 8 && normalised[hash + 1] != U'0') {
            std::int32_t label = 0;
            bool digits = true;
            for (std::size_t i = hash + 1; i < next && digits; ++i) {
                digits = normalised[i] >= U'0' && normalised[i] <= U'9';
                label = label * 10 + static_cast<std::int32_t>(normalised[i] - U'0');
            }
            if (digits)
                positions_.emplace(label, hash);
        }
        hash = next;
    }
}

std::size_t LabelIndex::find(std::int32_t label) const
{
    const auto it = positions_.find(label);
    return it == positions_.end() ? std::u32string_view::npos : it->second;
}

bool ParseDraw(std::int32_t label, std::u32string_view normalised, std::int16_t out[7])
{
    const std::u32string key = U"#" + labelText(label) + U"#";
    const std::size_t start = normalised.find(key);
    if (start == std::u32string_view::npos)
        return false;
    return ParseDrawAt(start, normalised, out);
}

bool ParseDrawAt(std::size_t start, std::u32string_view normalised, std::int16_t out[7])
{
    if (start >= normalised.size())
        return false;
    // The 55 characters from the "#" before the label; within them, the 25
    // characters from the "#" that closes the label.
    const std::u32string_view head = normalised.substr(start, 55);
    const std::size_t close = head.find(U'#', 1);
    const std::u32string_view numbers = head.substr(close, 25);

    std::size_t pos = 0;
    for (int k = 0; k < 7; ++k) {
        pos = numbers.find(U'#', pos);
        std::int32_t value = 0;
        if (pos != std::u32string_view::npos) {
            ++pos;
            while (pos < numbers.size() && numbers[pos] >= U'0' && numbers[pos] <= U'9') {
                if (value < 100000)
                    value = value * 10 + static_cast<std::int32_t>(numbers[pos] - U'0');
                ++pos;
            }
        } else {
            pos = numbers.size();
        }
        out[k] = static_cast<std::int16_t>(value > 32767 ? 32767 : value);
    }
    for (int k = 0; k < 6; ++k) {
        if (out[k] < 1 || out[k] > 33)
            return false;
        // A draw never holds a red twice.
        for (int j = 0; j < k; ++j) {
            if (out[j] == out[k])
                return false;
        }
    }
    return out[6] >= 1 && out[6] <= 16;
}

std::optional<int> LatestYear(std::u32string_view normalised, int highest, int lowest)
{
    for (int year = highest; year >= lowest; --year) {
        if (ContainsLabelText(normalised, year * 1000 + 1))
            return year;
    }
    return std::nullopt;
}

std::vector<ParsedDraw> ReadDrawsByYear(std::u32string_view normalised, int firstYear, int lastYear)
{
    const LabelIndex index(normalised);
    std::vector<ParsedDraw> draws;
    for (int year = firstYear; year <= lastYear; ++year) {
        for (std::int32_t label = year * 1000 + 1; label < (year + 1) * 1000; ++label) {
            ParsedDraw d;
            d.label = label;
            if (!ParseDrawAt(index.find(label), normalised, d.numbers))
                break;
            draws.push_back(d);
        }
    }
    return draws;
}

std::optional<std::int32_t> DrawsBeforeYear(int year)
{
    // Draws per year from 2003 to the last complete year (2020 was cut short
    // when sales were suspended).
    constexpr int first = 2003;
    constexpr std::array<std::int32_t, 23> perYear = {
        89, 122, 153, 154, 153, 154, 154, 153, 153, 154, 154, 152,
        154, 153, 154, 153, 151, 134, 150, 150, 151, 151, 151};
    if (year <= first)
        return 0;
    const int years = year - first;
    if (years > static_cast<int>(perYear.size()))
        return std::nullopt;
    std::int32_t total = 0;
    for (int i = 0; i < years; ++i)
        total += perYear[i];
    return total;
}

} // namespace cq
