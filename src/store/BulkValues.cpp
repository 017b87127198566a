/*
 * Turns spans of integers into JSON array text such as "[1,-2,30]", or "[]" for an empty span.
 */
#include "BulkValues.h"

#include <charconv>
#include <string>

namespace cq::store {

namespace {
template <typename T>
QString jsonArray(std::span<const T> values)
{
    std::string text;
    text.reserve(values.size() * 14 + 2);
    text.push_back('[');
    char digits[24];
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0)
            text.push_back(',');
        // 24 bytes hold any int64 in decimal with its sign. to_chars writes no terminator, so its
        // end pointer bounds the append.
        const auto end = std::to_chars(digits, digits + sizeof digits, values[i]).ptr;
        text.append(digits, end);
    }
    text.push_back(']');
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
} // namespace

QString JsonIntegerArray(std::span<const std::int64_t> values)
{
    return jsonArray(values);
}

QString JsonIntegerArray(std::span<const std::int32_t> values)
{
    return jsonArray(values);
}

} // namespace cq::store
