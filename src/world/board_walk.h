#pragma once
// Where the player can walk: for every board, from the tiles, which of its
// links (exits and passages) the player can reach from where they arrive, and
// what stands in the way; for the world, which boards play can get to.
//
// It is a model of walking, not of the game: object programs are not run, so
// an object in the way is "behind an object", and what a program opens or
// closes is not seen. Every view that shows these results says they are by
// walking.
//
// Tiles by what they do to the walk:
//   floor  walked over freely (empty, items, forest, fake walls...);
//   port   a passage: arrived on, stepped off, taken by stepping onto it;
//   gate   passed on a condition, named by a reason (a door's key, a wall to
//          break, something to push, a creature to fight, an object that may
//          move, a blink ray's timing, a transporter);
//   wall   never (walls, water, text, conveyors, and any element the game does
//          not define).
// The element effects follow the public element reference of each game.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/board_contents.h"
#include "world/board_table.h"
#include "world/world_format.h"
#include "world/world_links.h"

namespace ba {

enum class WalkTile : std::uint8_t { Floor, Port, Gate, Wall };

// The reasons a way is not open, one bit each, in the order they are named:
// the doors by the colour of their key (blue .. white, then black), then the
// others.
using WalkReasons = std::uint16_t;
namespace walk_reason {
constexpr WalkReasons kDoorBlack = 1u << 0;  // door colour index 0; index c is 1 << c
constexpr WalkReasons kBreakable = 1u << 8;
constexpr WalkReasons kPush = 1u << 9;
constexpr WalkReasons kCreature = 1u << 10;
constexpr WalkReasons kObject = 1u << 11;
constexpr WalkReasons kBlink = 1u << 12;
constexpr WalkReasons kTransporter = 1u << 13;
constexpr WalkReasons door(int colourIndex) { return static_cast<WalkReasons>(1u << (colourIndex & 7)); }
}  // namespace walk_reason

struct TileEffect {
    WalkTile kind = WalkTile::Wall;
    WalkReasons reason = 0;  // a gate's one reason
    bool operator==(const TileEffect&) const = default;
};

// What a tile of `format` does to the player's walk.
TileEffect tileEffect(WorldFormat format, Tile tile);

// "blue", "green", "cyan", "red", "purple", "yellow", "white", "black" for a
// colour index 1..7, 0.
std::string_view keyColourName(int colourIndex);

// The reasons named in order: "blue door", ..., "black door", "breakable",
// "push", "creature", "object", "blink", "transporter".
std::vector<std::string_view> walkReasonNames(WalkReasons reasons);
// The same joined by ", ".
std::string walkReasonText(WalkReasons reasons);

enum class LinkState : std::uint8_t { Open, Behind, WalledOff };
// "open", "behind", "walled-off".
std::string_view linkStateName(LinkState state);
// How a board's info and the reports word it: "open", "behind blue door,
// push", "walled off".
std::string linkStateWords(LinkState state, WalkReasons reasons);

// One link of a board and whether the player can walk to it.
struct WalkLink {
    LinkVia via = LinkVia::North;
    int to = 0;
    std::uint8_t x = 0;  // the passage's tile, when via is Passage
    std::uint8_t y = 0;
    LinkState state = LinkState::WalledOff;
    WalkReasons reasons = 0;  // when Behind: those met on a way that passes the fewest gates
    int gates = 0;            // how many gates that way passes (0 when open or walled off)
    bool operator==(const WalkLink&) const = default;
};

// How far the walk gets on each tile: not at all, over floor and ports only,
// or only past gates.
enum class TileReach : std::uint8_t { None, Open, Behind };

struct TilePlace {
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    bool operator==(const TilePlace&) const = default;
};

struct BoardWalk {
    // The board's exits that lead anywhere (north, south, west, east), then
    // its passages in object order: outgoingLinks' order.
    std::vector<WalkLink> links;
    // Where the player can arrive, each tile once, in reading order.
    std::vector<TilePlace> entries;
    // One per tile, index (y - 1) * width + (x - 1).
    std::vector<TileReach> reach;
    bool operator==(const BoardWalk&) const = default;
};

// The walk of board `board` of `contents` from its entries: the player's own
// tile (the first stat) when it stands on the board; every floor or port tile
// of the edge opposite an exit of another board that leads here (a north exit
// to this board: its bottom row); the tile where each passage of another
// board to this one lands (passageLanding). The board's links to itself move
// the player on from where the walk gets: from a tile on the edge of an exit
// to the board itself onto the opposite edge, from a passage to the board
// itself onto where it lands. `table` gives the exits and `links` the passages,
// as analyseLinks took and made them. A board outside the contents has no
// links, entries or tiles.
BoardWalk walkBoard(const BoardTable& table, const WorldContents& contents, const WorldLinks& links, int board);

// How the player gets to a board from the start board.
enum class BoardReach : std::uint8_t {
    Walkable,     // by open links only (and board 0, the title screen, always)
    Behind,       // only by links at least one of which is behind something
    WalledOff,    // linked to, but only by links no walk reaches
    Unreachable,  // no link leads there from the start board
};
// "walkable", "behind", "walled-off", "unreachable".
std::string_view boardReachName(BoardReach reach);

// A key lying on a board.
struct KeyPlace {
    int colour = 0;  // index 1..7 (blue .. white); black keys (gems) are left out
    int board = 0;
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    bool operator==(const KeyPlace&) const = default;
};

struct WorldWalk {
    std::vector<BoardWalk> boards;  // one per board of the contents
    std::vector<BoardReach> reached;
    // For a Behind board, the reasons on the way that reached it first.
    std::vector<WalkReasons> reachedReasons;
    // By board, then reading order.
    std::vector<KeyPlace> keys;
    bool operator==(const WorldWalk&) const = default;
};

// The walk of the link of board `from` that leaves by `via` (a passage: the
// one at x, y), or null when the walk has none such.
const WalkLink* walkOf(const WorldWalk& walk, int from, LinkVia via, std::uint8_t x = 0, std::uint8_t y = 0);

// A key of `colour` (1..7) for a door on `board`: one lying on that board
// if there is one, else the first in the world; null when there is none.
const KeyPlace* keyFor(const WorldWalk& walk, int colour, int board);

// Where to find the key of the first door among `reasons`, for a link of
// `board`: "key at 12,5" on the board itself, "key on board 9", "no key"; empty
// when no door stands in the way.
std::string keyHint(const WorldWalk& walk, WalkReasons reasons, int board);

// Every board's walk and the world's reach from `links.startBoard`: boards
// reached over open links only, then those reached when links behind
// something are taken too, then those reached over walled-off links as well.
// Board 0's own links are followed only when a link leads to it.
WorldWalk walkWorld(const BoardTable& table, const WorldContents& contents, const WorldLinks& links);

// The note every view gives beside these results.
inline constexpr std::string_view kWalkNote = "by walking: objects may open or close ways";

}  // namespace ba
