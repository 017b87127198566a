#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cq {

// One value of a JSON document. Numbers keep their text, so that large
// integers (sales, pools) are read exactly and never pass through a double.
struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text;               // a Number's digits or a String's UTF-8 text
    std::vector<std::string> keys;  // an Object's member names, in order
    std::vector<JsonValue> items;   // an Array's elements or an Object's member values

    bool isObject() const { return kind == Kind::Object; }
    bool isArray() const { return kind == Kind::Array; }
    bool isString() const { return kind == Kind::String; }
    bool isNumber() const { return kind == Kind::Number; }

    // The first member of that name, or null when there is none or this is no object.
    const JsonValue* find(std::string_view key) const;
    // A Number without fraction or exponent that fits in 64 bits.
    std::optional<std::int64_t> integer() const;
};

struct JsonParse {
    std::optional<JsonValue> value; // empty when the text is not one well-formed JSON value
    std::string error;              // one line, with the byte offset, when value is empty
};

// RFC 8259 JSON: one value with optional white space around it. Strings are
// decoded (\uXXXX surrogate pairs become one character; a lone surrogate is
// an error). Arrays and objects nest at most maxDepth deep, so that hostile
// input cannot exhaust the stack, and the document holds at most maxValues
// values (members and elements counted), so that its memory is bounded.
JsonParse ParseJson(std::string_view text, int maxDepth = 64, std::size_t maxValues = 1'000'000);

} // namespace cq
