#pragma once
// Pieces that the JSON Lines and the atlas page's data write alike: numbers,
// a text followed by a number (a key, or markup), one link fault and one
// link to its own board.

#include <charconv>
#include <string>
#include <string_view>

#include "world/world_links.h"

namespace ba {

// Appends `value` in decimal. (Inline: the JSON Lines writer calls it for
// every number of every world.)
inline void appendInt(std::string& out, long long value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// Appends `text` (a key such as ",\"x\":", or markup), then `value` in decimal.
inline void appendInt(std::string& out, std::string_view text, long long value) {
    out += text;
    appendInt(out, value);
}

// Appends `fault` as {"kind","board","via","to"}, with "x" and "y" after
// them for a passage.
void appendLinkFaultJson(std::string& out, const LinkFault& fault);

// Appends `wrap` as a fault without its kind: {"board","via","to"}, with "x"
// and "y" for a passage.
void appendLinkWrapJson(std::string& out, const LinkWrap& wrap);

}  // namespace ba
