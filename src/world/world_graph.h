#pragma once
// The world as a graph: boards are the nodes, exits and passages the directed
// edges. Two views of it sit on top: the islands, each the set of boards one
// edge map lays out, joined by the passages between them; and the tree of
// discovery, which shows from which board the player first reaches each
// board and how.

#include <array>
#include <cstdint>
#include <vector>

#include "world/board_table.h"
#include "world/board_walk.h"
#include "world/world_links.h"

namespace ba {

// One board on an island; row and column count from the island's top-left cell.
struct IslandCell {
    int board = 0;
    int row = 0;
    int column = 0;
    bool operator==(const IslandCell&) const = default;
};

struct Island {
    int start = 0;  // the board the layout grew from
    int rows = 0;
    int columns = 0;
    std::vector<IslandCell> cells;  // by board number; may name a board the world lacks (an exit to it)
    bool operator==(const Island&) const = default;
};

// The first island is layoutMap's from `startBoard` (when it is a board of
// the world); each further one is layoutMap's from the lowest-numbered board
// not yet on an island, with the boards of earlier islands kept out. Every
// board of the table ends up on exactly one island.
std::vector<Island> layoutIslands(const BoardTable& table, int startBoard);

// A passage whose two boards lie on different islands.
struct IslandPassage {
    int fromIsland = 0;
    int toIsland = 0;
    Passage passage;
};

// How the player first reaches a board: from `parent` by `via` (for a
// passage, the one at x, y). The root, the start board, has parent -1.
struct DiscoveryStep {
    int board = 0;
    int parent = -1;
    LinkVia via = LinkVia::North;
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    int depth = 0;  // 0 for the root
    // In walkDiscoveryTree: the board is reached only past something, and
    // what (on the links of its way from the start board).
    bool behind = false;
    WalkReasons reasons = 0;
    bool operator==(const DiscoveryStep&) const = default;
};

struct DiscoveryTree {
    // Depth first: each board followed by the boards first reached from it,
    // those in the order the breadth-first walk reached them. Empty when the
    // start board is not a board of the world.
    std::vector<DiscoveryStep> steps;
    std::vector<int> unreached;  // boards of the world not in the tree, ascending
    // walkDiscoveryTree's boards that only walled-off links lead to (not in
    // `unreached`), ascending.
    std::vector<int> walledOff;
};

// The breadth-first tree from the start board over exits (north, south,
// west, east) and passages (in object order) to boards of the world, each
// board taken once, from the first board that leads to it. An exit of 0 is
// no exit, so board 0 joins the tree only through a passage (or as the start
// board). `table` and `links` as analyseLinks took and made them.
DiscoveryTree discoveryTree(const BoardTable& table, const WorldLinks& links);

// Whether the islands put an exit's target anywhere but in the cell next to
// its board in the exit's direction, on the board's island: an exit between
// boards of the world that the maps draw apart (the islands' counterpart of
// the start map's PlacedApart fault, the same on the first island).
// Passages, and exits to missing boards or to their own board, are never
// placed apart.
bool placedApartOnIslands(const std::vector<Island>& islands, const BoardLink& link);

// The tree of discovery by walking: the same walk from the start board, but
// over open links first; then, from every board reached, over links behind
// something too (those boards marked `behind`, with the reasons met on their
// way); boards that only walled-off links reach are left out of the tree
// and listed in `walledOff`. `walk` is walkWorld's over the same world.
DiscoveryTree walkDiscoveryTree(const BoardTable& table, const WorldLinks& links, const WorldWalk& walk);

struct WorldGraph {
    int boardCount = 0;  // the boards of the world: 0..boardCount-1
    int startBoard = 0;
    bool startInWorld = true;
    // Every link that leaves a board of the world, by board: its exits that
    // lead anywhere, then its passages (boardLinks' outgoing lists, joined).
    std::vector<BoardLink> edges;
    std::vector<Island> islands;
    // The island each board number lies on; -1 for none.
    std::array<int, kMaxBoards> islandOf{};
    // The passages that join two islands, in the order of links.passages.
    std::vector<IslandPassage> islandPassages;
    DiscoveryTree discovery;
};

// The whole graph of a world, from the same `table` and `links` that
// analyseLinks used and made.
WorldGraph buildWorldGraph(const BoardTable& table, const WorldLinks& links);

}  // namespace ba
