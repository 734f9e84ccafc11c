#pragma once
// How the boards of a world connect: edge exits and passages, what is wrong
// with them (one-way exits, links to boards the world does not have, linked
// boards the map lays out apart), the links to their own board (the author's
// intent, apart from the faults), and which boards the player can reach from
// the start board.

#include <cstdint>
#include <string_view>
#include <vector>

#include "world/board_contents.h"
#include "world/board_table.h"
#include "world/map_layout.h"

namespace ba {

// How a link leaves its board: over one of the four edges, or through a passage.
enum class LinkVia : std::uint8_t { North = 0, South = 1, West = 2, East = 3, Passage = 4 };

enum class LinkFaultKind : std::uint8_t { OneWay, MissingBoard, PlacedApart };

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

// A link to its own board, which is no fault but what the author meant: an
// exit to the board itself wraps the board around (walking off one edge
// comes in at the opposite one), a passage to its own board moves the player
// within it (a lift, a teleporter). A fault's fields without its kind.
struct LinkWrap {
    int board = 0;  // the board the link leaves, and reaches
    LinkVia via = LinkVia::North;
    int to = 0;          // the same board, kept as the fault's field is
    std::uint8_t x = 0;  // the passage's position, when via is Passage
    std::uint8_t y = 0;
    bool operator==(const LinkWrap&) const = default;
};

struct WorldLinks {
    std::vector<Passage> passages;           // every passage of every board, by board then object order
    std::vector<LinkFault> faults;           // by board, then north, south, west, east, then passages
    std::vector<LinkWrap> wraps;             // in the same order as the faults
    std::vector<int> reachable;              // ascending board numbers, board 0 included
    std::vector<int> unreachable;            // ascending
    int boardCount = 0;                      // the boards analysed: 0..boardCount-1
    int startBoard = 0;                      // as given to analyseLinks
    bool startInWorld = true;                // 0 <= startBoard < boardCount
};

// `table` gives the exits (loadWorld's, so that links agree with the map);
// `contents` gives the passages. `startBoard` is the world's start board.
//
// Faults, for each board in turn: an exit to a board at or above the board
// count is MissingBoard; otherwise (unless it leads to the board itself)
// OneWay when the target's opposite exit does not name this board, and
// PlacedApart when this board is on the map laid out from `startBoard`
// (layoutMap) but the target is not placed at all or not in the neighbouring
// cell in the exit's direction (an exit can be both). A passage to a missing
// board is MissingBoard.
//
// Wraps: every exit and every passage of a board that leads to the board
// itself (isWrap), and nothing else; such a link is never a fault.
//
// Reachable: the boards the player can get to from `startBoard` through
// exits and passages to boards of the world, and board 0, the title screen,
// always (when the world has a board at all); board 0's own exits and
// passages count only when a passage leads the player onto it. A start board outside the
// world (only damaged files have one) is a board the game cannot enter, so
// then only board 0 is reachable, and the map lays nothing out to compare
// exits against, so no exit is PlacedApart.
WorldLinks analyseLinks(const BoardTable& table, const WorldContents& contents, int startBoard);

// The same, for a caller that lays the start board's map out anyway:
// `startMap` must be layoutMap's placement from `startBoard` over `table`.
// With a start board outside the world it is not read.
WorldLinks analyseLinks(const BoardTable& table, const WorldContents& contents, int startBoard,
                        const BoardPlacement& startMap);

// Whether the link of board `from` to board `to` is a wrap: it leads to the
// board it leaves. The one test of it everywhere.
constexpr bool isWrap(int from, int to) { return from == to; }

// The kind of one link, as every view draws it.
enum class LinkMark : std::uint8_t {
    TwoWay,   // an exit whose target's opposite exit leads back
    OneWay,   // an exit whose target's opposite exit does not lead back
    Missing,  // an exit or passage to a board the world does not have
    Wrap,     // an exit or passage to the board it leaves (isWrap)
    Passage,  // a passage to another board of the world
};

struct BoardLink {
    int from = 0;
    LinkVia via = LinkVia::North;
    int to = 0;
    std::uint8_t x = 0;  // the passage's position, when via is Passage
    std::uint8_t y = 0;
    LinkMark mark = LinkMark::TwoWay;
    bool placedApart = false;  // the map lays the two boards out apart (exits only)
    bool operator==(const BoardLink&) const = default;
};

struct BoardLinks {
    // The board's exits that lead anywhere (north, south, west, east), then
    // its passages in object order.
    std::vector<BoardLink> outgoing;
    // Exits and passages of the other boards that lead to this one: by board,
    // then north, south, west, east, then passages.
    std::vector<BoardLink> incoming;
};

// The links that leave `board`, as boardLinks' `outgoing`.
std::vector<BoardLink> outgoingLinks(const BoardTable& table, const WorldLinks& links, int board);

// The links that leave and reach `board`, from the same `table` and `links`
// that analyseLinks used and made. A board outside 0..boardCount-1 has none.
BoardLinks boardLinks(const BoardTable& table, const WorldLinks& links, int board);

// "north", "south", "west", "east", "passage"; "one-way", "missing-board", "placed-apart".
std::string_view linkViaName(LinkVia via);
std::string_view linkFaultName(LinkFaultKind kind);
// "two-way", "one-way", "missing-board", "wrap", "passage".
std::string_view linkMarkName(LinkMark mark);

}  // namespace ba
