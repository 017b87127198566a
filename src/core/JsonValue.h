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

// How much of a document a parse takes on, so that hostile input can exhaust
// neither the stack nor the memory.
struct JsonLimits {
    int depth = 64;                   // arrays and objects nested
    std::size_t values = 1'000'000;   // values of the whole document, members and elements counted
    std::size_t items = SIZE_MAX;     // members of one object or elements of one array
    // Memory of the parsed document as the parser counts it: every value,
    // every member name and all text (each list and object holds no more
    // room than its members need once it is closed).
    std::size_t bytes = SIZE_MAX;
};

// RFC 8259 JSON: one value with optional white space around it. Strings are
// decoded (\uXXXX surrogate pairs become one character; a lone surrogate is
// an error). A document beyond one of the limits is an error, found as soon
// as the limit is passed.
JsonParse ParseJson(std::string_view text, const JsonLimits& limits);
JsonParse ParseJson(std::string_view text, int maxDepth = 64, std::size_t maxValues = 1'000'000);

} // namespace cq
