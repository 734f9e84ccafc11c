#pragma once
// The words the dialogs use for which way a link leaves its board and for
// what a link to its own board does.

#include <string>
#include <string_view>

#include "world/world_links.h"

namespace ba {

// "North exit", "South exit", "West exit", "East exit" for the four edges.
std::string_view exitLabel(int direction);

// How a link leaves its board, lower case: "east exit" or "passage 30,12".
std::string linkWay(LinkVia via, int x, int y);

// What a link to its own board (a wrap) does: "Wraps around" for an exit,
// "Moves within" for a passage.
std::string_view wrapLabel(LinkVia via);

}  // namespace ba
