#include "app/html_text.h"

#include <cstdint>

#include "console/cp437.h"

namespace ba {

namespace {

bool appendHtmlSpecial(std::string& out, char ch) {
    switch (ch) {
        case '&': out += "&amp;"; return true;
        case '<': out += "&lt;"; return true;
        case '>': out += "&gt;"; return true;
        case '"': out += "&quot;"; return true;
        case '\'': out += "&#39;"; return true;
        default: return false;
    }
}

// The length of the well-formed UTF-8 sequence at `at`: positive for a
// printable character, negative for a control character, 0 for a byte that
// starts no such sequence.
int utf8Sequence(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x20 || lead == 0x7F) return -1;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0u) != 0x80u) return 0;
        code = code << 6 | (byte(at + k) & 0x3Fu);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    const bool c1 = code >= 0x80 && code <= 0x9F;
    if (overlong || surrogate || code > 0x10FFFF) return 0;
    return c1 ? -static_cast<int>(length) : static_cast<int>(length);
}

}  // namespace

void appendHtmlCp437(std::string& out, std::string_view bytes) {
    for (const char ch : bytes) {
        if (!appendHtmlSpecial(out, ch)) out += cp437::toUtf8(static_cast<std::uint8_t>(ch));
    }
}

void appendScriptJsonCp437(std::string& out, std::string_view bytes) {
    for (const char ch : bytes) {
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '<': out += "\\u003c"; break;
            case '>': out += "\\u003e"; break;
            case '&': out += "\\u0026"; break;
            default: out += cp437::toUtf8(static_cast<std::uint8_t>(ch)); break;
        }
    }
}

void appendHtmlFileName(std::string& out, std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const int length = utf8Sequence(bytes, at);
        if (length <= 0) {
            out += "\xEF\xBF\xBD";
            at += length < 0 ? static_cast<std::size_t>(-length) : 1;
        } else {
            if (length > 1 || !appendHtmlSpecial(out, bytes[at])) out.append(bytes.substr(at, static_cast<std::size_t>(length)));
            at += static_cast<std::size_t>(length);
        }
    }
}

std::string printableFileName(std::string_view bytes) {
    std::string out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const int length = utf8Sequence(bytes, at);
        if (length <= 0) {
            out += '?';
            at += length < 0 ? static_cast<std::size_t>(-length) : 1;
        } else {
            out.append(bytes.substr(at, static_cast<std::size_t>(length)));
            at += static_cast<std::size_t>(length);
        }
    }
    return out;
}

}  // namespace ba
