#pragma once
// The tree of discovery: every board under the board from which the player
// first reaches it, with the way (an exit or a passage), the boards nothing
// leads to after the tree.

#include "console/text_screen.h"
#include "world/board_contents.h"
#include "world/board_table.h"
#include "world/board_walk.h"
#include "world/world_links.h"

namespace ba {

struct TreeChoice {
    enum class Kind { None, Centre, View };
    Kind kind = Kind::None;
    int board = -1;
};

// Lists the tree fully expanded, the line of `currentBoard` selected (the
// first line when it has none). Up, Down, PgUp, PgDn, Home and End move;
// Right opens the selected branch, Left closes it (or, on a closed branch or
// a leaf, selects the board above it); Enter chooses the board for the map
// to centre on, V for its board view; Esc closes with nothing chosen. A
// board with a link fault is marked in yellow, a damaged one in red. The
// drawing page is restored. With `walk`, the tree is walkDiscoveryTree's:
// open links first, a board reached only behind something followed by what
// stands in the way, the boards only walled-off links reach listed after the
// tree, before the unreachable ones; a line says this is by walking.
TreeChoice showDiscoveryTree(TextScreen& screen, const BoardTable& table, const WorldContents& contents,
                             const WorldLinks& links, int currentBoard, const WorldWalk* walk = nullptr);

}  // namespace ba
