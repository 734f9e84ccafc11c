#pragma once
// The world report: how many boards the player can reach, and every board and
// link that is not as it should be.

#include "console/text_screen.h"
#include "world/board_table.h"
#include "world/board_walk.h"
#include "world/world_links.h"

namespace ba {

// Lists the reachable count, every unreachable board and every one-way,
// missing, self and placed-apart link. Returns the board of the line chosen
// with Enter (the unreachable board, or the board a link leaves), or -1 when
// closed with Esc. The drawing page is restored. With `walk`, a second line
// counts the boards by how the player can walk to them, a one-way or
// placed-apart link no walk reaches says so (it cannot happen in play), and
// every link behind something (with what) and every walled-off link follow
// the faults.
int showWorldReport(TextScreen& screen, const BoardTable& table, const WorldLinks& links,
                    const WorldWalk* walk = nullptr);

}  // namespace ba
