#pragma once
// Code page 437 as Unicode: the glyph every cell byte shows as, and the way
// back from a typed character to its code.

#include <cstdint>
#include <optional>
#include <string_view>

namespace ba::cp437 {

// The Unicode code point of the glyph for `code`. Codes 1..31 and 127 are the
// PC's picture glyphs (smiley, card suits, arrows, house); code 0 shows blank.
char32_t toUnicode(std::uint8_t code);

// The glyph for `code` as UTF-8, one to three bytes, never a control code.
std::string_view toUtf8(std::uint8_t code);

// The code whose glyph is `character`, for non-ASCII characters; nothing for
// ASCII (those are their own codes) and for characters code page 437 lacks.
std::optional<std::uint8_t> fromUnicode(char32_t character);

}  // namespace ba::cp437
