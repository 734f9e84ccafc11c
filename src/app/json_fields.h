#pragma once
// Pieces that the JSON Lines and the atlas page's data write alike: numbers,
// a text followed by a number (a key, or markup), and one link fault.

#include <string>
#include <string_view>

#include "world/world_links.h"

namespace ba {

// Appends `value` in decimal.
void appendInt(std::string& out, long long value);

// Appends `text` (a key such as ",\"x\":", or markup), then `value` in decimal.
void appendInt(std::string& out, std::string_view text, long long value);

// Appends `fault` as {"kind","board","via","to"}, with "x" and "y" after
// them for a passage.
void appendLinkFaultJson(std::string& out, const LinkFault& fault);

}  // namespace ba
