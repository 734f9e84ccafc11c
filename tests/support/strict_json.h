#pragma once
// A strict JSON parser for tests (RFC 8259 and nothing more): no trailing
// commas, no leading zeros, no NaN or Infinity, only the standard escapes,
// surrogate escapes in pairs, no duplicate keys, well-formed UTF-8 only. It
// also refuses raw DEL and C1 control characters inside strings, which JSON
// would allow but our output never writes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ba::testing {

struct JsonValue {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    std::string text;  // a string's decoded UTF-8, or a number as written
    std::vector<JsonValue> items;
    std::vector<std::string> keys;      // an object's keys, in order
    std::vector<JsonValue> values;      // and their values

    bool isNull() const { return type == Type::Null; }
    // The member `key`; throws std::out_of_range when absent or not an object.
    const JsonValue& operator[](std::string_view key) const;
    const JsonValue& operator[](std::size_t index) const { return items.at(index); }
    bool has(std::string_view key) const;
    // A number's value; throws unless it is a whole number.
    long long integer() const;
    std::size_t size() const { return type == Type::Array ? items.size() : keys.size(); }
};

struct JsonParseResult {
    std::optional<JsonValue> value;
    std::string error;  // what is wrong and where, when !value
};

// Parses exactly one JSON text (surrounding white space allowed).
JsonParseResult parseStrictJson(std::string_view text);

// Splits JSON Lines output at "\n"; each line must end with one.
std::vector<std::string> jsonLines(const std::string& output);

}  // namespace ba::testing
