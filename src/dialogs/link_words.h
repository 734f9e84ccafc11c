#pragma once
// The words the dialogs use for links: which way a link leaves its board and
// what is wrong with it.

#include <string>
#include <string_view>

#include "world/world_links.h"

namespace ba {

// "North exit", "South exit", "West exit", "East exit" for the four edges.
std::string_view exitLabel(int direction);

// How a link leaves its board, lower case: "east exit" or "passage 30,12".
std::string linkWay(LinkVia via, int x, int y);

// "one-way", "missing board", "itself", "placed apart".
std::string_view faultWord(LinkFaultKind kind);

}  // namespace ba
