/*
 * Parses JSON text into a JsonValue tree by recursive descent and answers lookups on the finished
 * tree. Parser moves one cursor, pos_, through text_. parseValue dispatches on the first byte to
 * the container, string, literal and number readers, and containers recurse back through
 * parseValue for their members. Every reader counts against the limits as it goes (values_, bytes_
 * through spend, depth and items) and returns false at the first problem. fail records that
 * problem once with its offset, and run turns it into the one-line error.
 */
#include "JsonValue.h"

namespace cq {

const JsonValue* JsonValue::find(std::string_view key) const
{
    if (kind != Kind::Object)
        return nullptr;
    // For an object, keys and items run in parallel, so member i is named keys[i]. The scan is
    // linear, and with duplicate names the first one wins.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key)
            return &items[i];
    }
    return nullptr;
}

std::optional<std::int64_t> JsonValue::integer() const
{
    if (kind != Kind::Number || text.empty())
        return std::nullopt;
    const bool negative = text[0] == '-';
    const std::size_t first = negative ? 1 : 0;
    if (first == text.size())
        return std::nullopt;
    std::uint64_t magnitude = 0;
    for (std::size_t i = first; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt; // fraction or exponent
        // A magnitude of at most 1844674407370955160, times 10 plus 9, still fits in 64 unsigned
        // bits. Every prefix of a value in the int64 range is below that bound, so only values the
        // sign checks would reject anyway stop here.
        if (magnitude > (UINT64_MAX - 9) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    }
    if (!negative && magnitude > static_cast<std::uint64_t>(INT64_MAX))
        return std::nullopt;
    // The negative side holds one more value: -9223372036854775808 has magnitude INT64_MAX + 1,
    // and 0 − magnitude in unsigned arithmetic converts to INT64_MIN.
    if (negative && magnitude > static_cast<std::uint64_t>(INT64_MAX) + 1)
        return std::nullopt;
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

namespace {

class Parser {
public:
    Parser(std::string_view text, const JsonLimits& limits) : text_(text), limits_(limits) {}

    JsonParse run()
    {
        JsonParse result;
        JsonValue value;
        skipSpace();
        if (parseValue(value, 0)) {
            skipSpace();
            // A value that stopped early has already called fail, so the only failure added here
            // is trailing text, with its offset at the first extra byte.
            if (pos_ == text_.size())
                result.value = std::move(value);
            else
                fail("值后还有多余内容");
        }
        // errorAt_ counts from zero, so an error at the very first byte reads as byte 1.
        if (!result.value)
            result.error = "JSON 格式错误（第 " + std::to_string(errorAt_ + 1) + " 字节）：" + error_;
        return result;
    }

private:
    bool fail(const char* why)
    {
        // Only the first failure is recorded, with the cursor where it was found, so no later call
        // overwrites the reason or its offset.
        if (error_.empty()) {
            error_ = why;
            errorAt_ = pos_;
        }
        return false;
    }

    // Counts memory the document takes; false past the limit.
    bool spend(std::size_t bytes)
    {
        bytes_ += bytes;
        return bytes_ <= limits_.bytes || fail("内容过大");
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return text_[pos_]; }

    void skipSpace()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++pos_;
    }

    bool literal(std::string_view word)
    {
        // substr clips at the end of the text, so a truncated word such as tru compares unequal
        // and fails.
        if (text_.substr(pos_, word.size()) != word)
            return fail("无法识别的值");
        pos_ += word.size();
        return true;
    }

    bool parseValue(JsonValue& out, int depth)
    {
        if (atEnd())
            return fail("内容意外结束");
        // Each value counts toward limits_.values and is charged sizeof(JsonValue) before its kind
        // is known, so a container pays for itself as well as for its members.
        if (++values_ > limits_.values)
            return fail("值过多");
        if (!spend(sizeof(JsonValue)))
            return false;
        switch (peek()) {
        case '{':
            // The top-level value sits at depth 0, so a lone scalar is never measured against the
            // depth limit.
            return parseContainer(out, depth + 1, JsonValue::Kind::Object);
        case '[':
            return parseContainer(out, depth + 1, JsonValue::Kind::Array);
        case '"':
            out.kind = JsonValue::Kind::String;
            return parseString(out.text);
        case 't':
            out.kind = JsonValue::Kind::Bool;
            out.boolean = true;
            return literal("true");
        case 'f':
            out.kind = JsonValue::Kind::Bool;
            // false keeps boolean at its default, and null keeps the Null kind that out already
            // has, so only the word itself is checked.
            return literal("false");
        case 'n':
            return literal("null");
        default:
            return parseNumber(out);
        }
    }

    // An object or an array: its members (each named, in an object) up to
    // the closing bracket.
    bool parseContainer(JsonValue& out, int depth, JsonValue::Kind kind)
    {
        // With the default of 64, the 64th nested open bracket passes and the 65th fails, before
        // any of its members are read.
        if (depth > limits_.depth)
            return fail("嵌套过深");
        const bool named = kind == JsonValue::Kind::Object;
        const char close = named ? '}' : ']';
        out.kind = kind;
        ++pos_;
        skipSpace();
        // Only an immediate close is an empty container. A close right after a comma reaches the
        // member-name check, or parseValue for arrays, and fails, so trailing commas are rejected.
        if (!atEnd() && peek() == close) {
            ++pos_;
            return true;
        }
        for (;;) {
            skipSpace();
            if (named) {
                if (atEnd() || peek() != '"')
                    return fail(atEnd() ? "内容意外结束" : "缺少成员名");
                std::string key;
                if (!spend(sizeof(std::string)) || !parseString(key))
                    return false;
                skipSpace();
                if (atEnd() || peek() != ':')
                    return fail(atEnd() ? "内容意外结束" : "缺少冒号");
                ++pos_;
                skipSpace();
                out.keys.push_back(std::move(key));
            }
            // The check comes before each append, so a container may hold exactly limits_.items
            // members.
            if (out.items.size() == limits_.items)
                return fail("列表或对象的成员过多");
            out.items.emplace_back();
            if (!parseValue(out.items.back(), depth))
                return false;
            skipSpace();
            if (atEnd())
                return fail("内容意外结束");
            if (peek() == close) {
                ++pos_;
                out.items.shrink_to_fit();
                out.keys.shrink_to_fit();
                return true;
            }
            if (peek() != ',')
                return fail("缺少逗号");
            ++pos_;
        }
    }

    bool parseNumber(JsonValue& out)
    {
        const std::size_t start = pos_;
        auto digits = [&] {
            const std::size_t from = pos_;
            while (!atEnd() && peek() >= '0' && peek() <= '9')
                ++pos_;
            return pos_ - from;
        };
        if (!atEnd() && peek() == '-')
            ++pos_;
        if (atEnd() || peek() < '0' || peek() > '9')
            return fail("无法识别的值");
        // A leading 0 is taken alone. In 012 the number ends after the 0, and the 12 then fails as
        // trailing text or a missing comma.
        if (peek() == '0')
            ++pos_; // no leading zeros
        else
            digits();
        // A point or an exponent needs at least one digit after it: 1. and 1e+ fail, while 1.5e-3
        // passes.
        if (!atEnd() && peek() == '.') {
            ++pos_;
            if (digits() == 0)
                return fail("数字不完整");
        }
        if (!atEnd() && (peek() == 'e' || peek() == 'E')) {
            ++pos_;
            if (!atEnd() && (peek() == '+' || peek() == '-'))
                ++pos_;
            if (digits() == 0)
                return fail("数字不完整");
        }
        out.kind = JsonValue::Kind::Number;
        // The kept text is the whole lexeme, sign and exponent included. integer() later decides
        // whether it is a whole number.
        out.text.assign(text_.substr(start, pos_ - start));
        return spend(out.text.size());
    }

    bool hex4(std::uint32_t& out)
    {
        // pos_ never passes text_.size(), so the subtraction cannot wrap, and fewer than four
        // remaining bytes fail before any byte is read.
        if (text_.size() - pos_ < 4)
            return fail("转义不完整");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_++];
            const int v = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
            if (v < 0)
                return fail("转义中有非十六进制字符");
            out = out * 16 + static_cast<std::uint32_t>(v);
        }
        return true;
    }

    static void appendUtf8(std::string& out, std::uint32_t cp)
    {
        // Standard UTF-8 by range. For example, U+00E9 becomes C3 A9, that is 0xC0 | (0xE9 >> 6)
        // and 0x80 | 0x29.
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    bool parseString(std::string& out)
    {
        ++pos_; // the opening quote
        for (;;) {
            if (atEnd())
                return fail("字符串没有结束");
            // The check runs before each byte, so one long string stops as soon as it would pass
            // the limit. Its length is charged to bytes_ only at the closing quote.
            if (bytes_ + out.size() > limits_.bytes)
                return fail("内容过大");
            const char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return spend(out.size());
            }
            // Raw bytes below 0x20 must arrive escaped. Bytes of 0x80 and above are copied as they
            // stand.
            if (static_cast<unsigned char>(c) < 0x20)
                return fail("字符串中有控制字符");
            if (c != '\\') {
                out.push_back(c);
                ++pos_;
                continue;
            }
            ++pos_;
            if (atEnd())
                return fail("转义不完整");
            const char e = text_[pos_++];
            switch (e) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '/': out.push_back('/'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'u': {
                std::uint32_t cp = 0;
                if (!hex4(cp))
                    return false;
                if (cp >= 0xDC00 && cp <= 0xDFFF)
                    return fail("孤立的低位代理");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    std::uint32_t low = 0;
                    if (text_.substr(pos_, 2) != "\\u")
                        return fail("孤立的高位代理");
                    pos_ += 2;
                    if (!hex4(low))
                        return false;
                    if (low < 0xDC00 || low > 0xDFFF)
                        return fail("孤立的高位代理");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(out, cp);
                break;
            }
            default:
                // Steps back so that the reported offset is the escape letter itself.
                --pos_;
                return fail("无效的转义");
            }
        }
    }

    std::string_view text_;
    JsonLimits limits_;
    std::size_t values_ = 0;
    std::size_t bytes_ = 0;
    std::size_t pos_ = 0;
    std::string error_;
    std::size_t errorAt_ = 0;
};

} // namespace

JsonParse ParseJson(std::string_view text, const JsonLimits& limits)
{
    return Parser(text, limits).run();
}

JsonParse ParseJson(std::string_view text, int maxDepth, std::size_t maxValues)
{
    // In this form, items and bytes keep their unlimited defaults.
    return ParseJson(text, JsonLimits{maxDepth, maxValues});
}

} // namespace cq
