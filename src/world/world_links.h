#pragma once
// How the boards of a world connect: edge exits and passages, and what is
// wrong with them (one-way exits, links to boards the world does not have,
// exits to the board itself, linked boards the map lays out apart), and which
// boards the player can reach from the start board.

#include <cstdint>
#include <string_view>
#include <vector>

#include "world/board_contents.h"
#include "world/board_table.h"

namespace ba {

// How a link leaves its board: over one of the four edges, or through a passage.
enum class LinkVia : std::uint8_t { North = 0, South = 1, West = 2, East = 3, Passage = 4 };

enum class LinkFaultKind : std::uint8_t { OneWay, MissingBoard, Self, PlacedApart };

// One passage: an object standing on a passage tile; its third parameter
// names the destination board.
struct Passage {
    int board = 0;
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    int to = 0;
};

struct LinkFault {
    LinkFaultKind kind = LinkFaultKind::OneWay;
    int board = 0;  // the board the link leaves
    LinkVia via = LinkVia::North;
    int to = 0;
    std::uint8_t x = 0;  // the passage's position, when via is Passage
    std::uint8_t y = 0;
    bool operator==(const LinkFault&) const = default;
};

struct WorldLinks {
    std::vector<Passage> passages;           // every passage of every board, by board then object order
    std::vector<LinkFault> faults;           // by board, then north, south, west, east, then passages
    std::vector<int> reachable;              // ascending board numbers, board 0 included
    std::vector<int> unreachable;            // ascending
};

// `table` gives the exits (loadWorld's, so that links agree with the map);
// `contents` gives the passages. `startBoard` is the world's start board.
WorldLinks analyseLinks(const BoardTable& table, const WorldContents& contents, int startBoard);

// "north", "south", "west", "east", "passage"; "one-way", "missing-board", "self", "placed-apart".
std::string_view linkViaName(LinkVia via);
std::string_view linkFaultName(LinkFaultKind kind);

}  // namespace ba
