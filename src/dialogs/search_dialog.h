#pragma once
// Search across the world: a one-line field asks for the text, and a
// full-width list shows every place it appears, each with its board and
// position ("#5 Creatures · @Guard line 12: #send door:open").

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/text_screen.h"
#include "world/board_contents.h"
#include "world/board_table.h"
#include "world/world_search.h"

namespace ba {

// Asks for a text under `caption`, the field holding `initial` at first:
// printable characters are typed (up to kLongestAskedText), Backspace takes
// the last one back, Enter gives the text, Esc gives nothing. The drawing
// page is put back as it was.
constexpr std::size_t kLongestAskedText = 40;
std::optional<std::string> askText(TextScreen& screen, std::string_view caption, std::string_view initial = "");

// Asks for a text, searches `contents` and lists the hits until Enter (the
// hit chosen) or Esc (nothing); a search that finds nothing says so and asks
// again. `table` names the boards. The drawing page is put back as it was.
std::optional<SearchHit> runSearch(TextScreen& screen, const WorldContents& contents, const BoardTable& table);

}  // namespace ba
