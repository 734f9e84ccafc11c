#include "dialogs/link_words.h"

namespace ba {

std::string_view exitLabel(int direction) {
    switch (direction) {
    case North: return "North exit";
    case South: return "South exit";
    case West: return "West exit";
    case East: return "East exit";
    default: return "";
    }
}

std::string linkWay(LinkVia via, int x, int y) {
    switch (via) {
    case LinkVia::North: return "north exit";
    case LinkVia::South: return "south exit";
    case LinkVia::West: return "west exit";
    case LinkVia::East: return "east exit";
    case LinkVia::Passage: return "passage " + std::to_string(x) + "," + std::to_string(y);
    }
    return "";
}

std::string_view wrapLabel(LinkVia via) { return via == LinkVia::Passage ? "Moves within" : "Wraps around"; }

}  // namespace ba
