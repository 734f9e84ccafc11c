#pragma once
// Search across a whole world: every place where a text appears in a board's
// name, an object's name, a line of an object's program or a line of a
// scroll, matched without regard to the case of ASCII letters and never
// across a line's end.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "world/board_contents.h"

namespace ba {

enum class SearchHitKind : std::uint8_t { BoardName, ObjectName, ProgramLine, ScrollLine };

// One place the text appears. `object` indexes the board's objects (unused
// for a board name); `line` is 0-based among programLines of the program the
// object runs (its own or the one it borrows); `column` is where the match
// starts in that line (or in the name). A line holding the text twice is one
// hit; an object's name line is an ObjectName hit and no ProgramLine hit.
struct SearchHit {
    int board = 0;
    SearchHitKind kind = SearchHitKind::BoardName;
    std::size_t object = 0;
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    std::size_t line = 0;
    std::size_t column = 0;
    bool operator==(const SearchHit&) const = default;
};

// The hits for `text` in board order, then object order, then line order;
// none for an empty text (nor one holding a carriage return). Objects on a
// scroll tile give ScrollLine hits. A program is searched once, with the
// object that stores it: an object that borrows its program (a negative
// length) gives no hits of its own.
std::vector<SearchHit> searchWorld(const WorldContents& world, std::string_view text);

}  // namespace ba
