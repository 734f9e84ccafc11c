#pragma once
// The board info dialog: one board's settings and every link to and from it.

#include "console/text_screen.h"
#include "world/board_contents.h"
#include "world/board_table.h"
#include "world/board_walk.h"
#include "world/world_links.h"

namespace ba {

// Shows `board`'s number, name, size, objects, settings and message (or its
// damage), then its four exits, its passages and the boards that lead to it,
// each link with its target and marks. Returns the board of the link chosen
// with Enter, or -1 when closed with Esc or with Enter on a line that leads
// nowhere (an edge without an exit, a missing board). The drawing page is restored.
// With `walk`, every link says whether the player can walk to it: "open",
// "behind blue door, push" or "walled off" after its marks where that fits,
// else on a line under it ("by walking: behind blue door; key at 12,5"), and
// the settings end with the note that the states are by walking.
int showBoardInfo(TextScreen& screen, const BoardTable& table, const WorldContents& contents,
                  const WorldLinks& links, int board, const WorldWalk* walk = nullptr);

}  // namespace ba
