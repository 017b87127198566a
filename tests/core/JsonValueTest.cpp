/*
 * Exercises ParseJson and JsonValue: every value kind and name lookup, escapes decoded to UTF-8,
 * rejection of malformed text, the nesting limit, and exact 64-bit integers.
 */
#include "core/JsonValue.h"

#include <gtest/gtest.h>

using namespace cq;

TEST(ParseJson, ReadsEveryKindOfValue)
{
    // "a" appears twice and an empty name once; lookup must give the first "a", the array.
    const JsonParse p = ParseJson(
        " {\"a\":[1,-2.5e3,true,false,null,\"x\"],\"b\":{\"c\":{}},\"\":[] ,\"a\":0}\n");
    ASSERT_TRUE(p.value) << p.error;
    const JsonValue& v = *p.value;
    ASSERT_TRUE(v.isObject());
    const JsonValue* a = v.find("a"); // the first of two equal names
    ASSERT_TRUE(a && a->isArray());
    ASSERT_EQ(a->items.size(), 6u);
    EXPECT_EQ(a->items[0].integer(), 1);
    // A number with a fraction or exponent keeps its source text and yields no integer.
    EXPECT_EQ(a->items[1].text, "-2.5e3");
    EXPECT_FALSE(a->items[1].integer().has_value());
    EXPECT_TRUE(a->items[2].boolean);
    EXPECT_EQ(a->items[3].kind, JsonValue::Kind::Bool);
    EXPECT_FALSE(a->items[3].boolean);
    EXPECT_EQ(a->items[4].kind, JsonValue::Kind::Null);
    EXPECT_EQ(a->items[5].text, "x");
    EXPECT_TRUE(v.find("b")->find("c")->isObject());
    EXPECT_TRUE(v.find("")->isArray());
    EXPECT_EQ(v.find("missing"), nullptr);
    // Looking up a name in an array finds nothing.
    EXPECT_EQ(a->find("x"), nullptr);
}

TEST(ParseJson, DecodesEscapesIntoUtf8)
{
    const struct {
        const char* json;
        std::string text;
    } cases[] = {
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {R"("\u0041\u00e9\u4e2d")", "A\xC3\xA9\xE4\xB8\xAD"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"}, // a surrogate pair is one character
        {"\"查询成功\"", "查询成功"},
    };
    for (const auto& c : cases) {
        const JsonParse p = ParseJson(c.json);
        ASSERT_TRUE(p.value) << c.json << ": " << p.error;
        EXPECT_EQ(p.value->text, c.text) << c.json;
    }
}

TEST(ParseJson, RejectsMalformedText)
{
    // Trailing commas, leading zeros, bare signs, cut literals, raw tabs, lone surrogates,
    // unquoted names and trailing text must each fail with the format-error prefix.
    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "{\"a\":1,}", "[1 2]", "01", "1.", "-", "1e", "+1",
                            "tru", "nul", "\"abc", "\"a\tb\"", R"("\x")", R"("\u12")", R"("\ud83d")",
                            R"("\ud83d\u0041")", R"("\ude00")", "{a:1}", "[1]]", "'a'", "{\"a\":1}x"}) {
        const JsonParse p = ParseJson(bad);
        EXPECT_FALSE(p.value.has_value()) << bad;
        EXPECT_NE(p.error.find("JSON 格式错误（第 "), std::string::npos) << bad << ": " << p.error;
    }
}

TEST(ParseJson, NestingIsLimited)
{
    // The default limit admits 64 levels and refuses 65; the second argument sets another limit.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(ParseJson(nested(64)).value.has_value());
    EXPECT_FALSE(ParseJson(nested(65)).value.has_value());
    EXPECT_TRUE(ParseJson(nested(3), 3).value.has_value());
    EXPECT_FALSE(ParseJson(nested(4), 3).value.has_value());
    const JsonParse deep = ParseJson(std::string(1000000, '[')); // must not exhaust the stack
    EXPECT_NE(deep.error.find("嵌套过深"), std::string::npos) << deep.error;
}

TEST(JsonValue, IntegersAreExactToSixtyFourBits)
{
    const struct {
        const char* json;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"0", 0},
        {"-0", 0},
        {"2367795314", 2367795314},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"\"12\"", std::nullopt}, // text is not a number
    };
    // Every case parses, so value is dereferenced directly; one past INT64_MAX gives no integer.
    for (const auto& c : cases)
        EXPECT_EQ(ParseJson(c.json).value->integer(), c.value) << c.json;
}
