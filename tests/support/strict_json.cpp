#include "support/strict_json.h"

#include <stdexcept>

#include "support/utf8.h"

namespace ba::testing {

namespace {

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    JsonParseResult run() {
        try {
            skipSpace();
            JsonValue value = parseValue(0);
            skipSpace();
            if (at_ != text_.size()) fail("text after the value");
            return {std::move(value), {}};
        } catch (const std::runtime_error& error) {
            return {std::nullopt, error.what()};
        }
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(what + " at byte " + std::to_string(at_));
    }
    bool done() const { return at_ >= text_.size(); }
    unsigned char peek() const { return done() ? 0 : static_cast<unsigned char>(text_[at_]); }
    void expect(char c) {
        if (peek() != static_cast<unsigned char>(c)) fail(std::string("expected '") + c + "'");
        ++at_;
    }
    void skipSpace() {
        while (!done() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++at_;
    }
    void literal(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) fail("bad literal");
        at_ += word.size();
    }

    JsonValue parseValue(int depth) {
        if (depth > 64) fail("nested too deeply");
        JsonValue value;
        switch (peek()) {
            case '{': parseObject(value, depth); break;
            case '[': parseArray(value, depth); break;
            case '"': value.type = JsonValue::Type::String; value.text = parseString(); break;
            case 't': literal("true"); value.type = JsonValue::Type::Bool; value.boolean = true; break;
            case 'f': literal("false"); value.type = JsonValue::Type::Bool; break;
            case 'n': literal("null"); break;
            default: value.type = JsonValue::Type::Number; value.text = parseNumber(); break;
        }
        return value;
    }

    void parseObject(JsonValue& value, int depth) {
        value.type = JsonValue::Type::Object;
        expect('{');
        skipSpace();
        if (peek() == '}') { ++at_; return; }
        for (;;) {
            skipSpace();
            if (peek() != '"') fail("expected a key");
            std::string key = parseString();
            for (const std::string& seen : value.keys) {
                if (seen == key) fail("duplicate key " + key);
            }
            skipSpace();
            expect(':');
            skipSpace();
            JsonValue member = parseValue(depth + 1);
            value.keys.push_back(std::move(key));
            value.values.push_back(std::move(member));
            skipSpace();
            if (peek() == ',') { ++at_; continue; }
            expect('}');
            return;
        }
    }

    void parseArray(JsonValue& value, int depth) {
        value.type = JsonValue::Type::Array;
        expect('[');
        skipSpace();
        if (peek() == ']') { ++at_; return; }
        for (;;) {
            skipSpace();
            value.items.push_back(parseValue(depth + 1));
            skipSpace();
            if (peek() == ',') { ++at_; continue; }
            expect(']');
            return;
        }
    }

    std::string parseNumber() {
        const std::size_t start = at_;
        if (peek() == '-') ++at_;
        if (peek() == '0') {
            ++at_;
        } else if (peek() >= '1' && peek() <= '9') {
            while (peek() >= '0' && peek() <= '9') ++at_;
        } else {
            fail("expected a value");
        }
        if (peek() == '.') {
            ++at_;
            if (!(peek() >= '0' && peek() <= '9')) fail("digit expected after '.'");
            while (peek() >= '0' && peek() <= '9') ++at_;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            if (peek() == '+' || peek() == '-') ++at_;
            if (!(peek() >= '0' && peek() <= '9')) fail("digit expected in exponent");
            while (peek() >= '0' && peek() <= '9') ++at_;
        }
        return std::string(text_.substr(start, at_ - start));
    }

    unsigned hex4() {
        unsigned code = 0;
        for (int k = 0; k < 4; ++k) {
            const unsigned char c = peek();
            unsigned digit = 0;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else fail("bad \\u escape");
            code = code * 16 + digit;
            ++at_;
        }
        return code;
    }

    // One well-formed UTF-8 character of at least two bytes, copied to `out`.
    void copyUtf8(std::string& out) {
        const unsigned char lead = peek();
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; if (lead == 0xE0) low = 0xA0; if (lead == 0xED) high = 0x9F; }
        else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; if (lead == 0xF0) low = 0x90; if (lead == 0xF4) high = 0x8F; }
        else fail("ill-formed UTF-8");
        if (at_ + static_cast<std::size_t>(length) > text_.size()) fail("cut-off UTF-8");
        const auto second = static_cast<unsigned char>(text_[at_ + 1]);
        if (second < low || second > high) fail("ill-formed UTF-8");
        for (int k = 2; k < length; ++k) {
            if ((static_cast<unsigned char>(text_[at_ + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) fail("ill-formed UTF-8");
        }
        if (length == 2 && lead == 0xC2 && second < 0xA0) fail("raw C1 control character");
        out.append(text_.substr(at_, static_cast<std::size_t>(length)));
        at_ += static_cast<std::size_t>(length);
    }

    std::string parseString() {
        expect('"');
        std::string out;
        for (;;) {
            if (done()) fail("unterminated string");
            const unsigned char c = peek();
            if (c == '"') { ++at_; return out; }
            if (c < 0x20) fail("raw control character in a string");
            if (c == 0x7F) fail("raw DEL in a string");
            if (c >= 0x80) { copyUtf8(out); continue; }
            if (c != '\\') { out += static_cast<char>(c); ++at_; continue; }
            ++at_;
            const unsigned char e = peek();
            ++at_;
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    char32_t code = hex4();
                    if (code >= 0xDC00 && code <= 0xDFFF) fail("lone low surrogate");
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        if (text_.substr(at_, 2) != "\\u") fail("lone high surrogate");
                        at_ += 2;
                        const unsigned low = hex4();
                        if (low < 0xDC00 || low > 0xDFFF) fail("bad surrogate pair");
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    out += utf8(code);
                    break;
                }
                default: fail("bad escape");
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

const JsonValue& JsonValue::operator[](std::string_view key) const {
    if (type == Type::Object) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == key) return values[i];
        }
    }
    throw std::out_of_range("no member " + std::string(key));
}

bool JsonValue::has(std::string_view key) const {
    for (const std::string& seen : keys) {
        if (seen == key) return true;
    }
    return false;
}

long long JsonValue::integer() const {
    if (type != Type::Number || text.find_first_of(".eE") != std::string::npos) {
        throw std::runtime_error("not a whole number: " + text);
    }
    return std::stoll(text);
}

JsonParseResult parseStrictJson(std::string_view text) { return Parser(text).run(); }

std::vector<std::string> jsonLines(const std::string& output) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = output.find('\n', start);
        if (end == std::string::npos) throw std::runtime_error("output does not end with a line end");
        lines.push_back(output.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace ba::testing
