#pragma once
// The board view as a modal loop: one board drawn as the game draws it, and
// the keys that walk the world from it: off an edge, through a passage, to a
// board from the list or from the board's info, back to the map with Esc.

#include <optional>
#include <string>

#include "console/text_screen.h"
#include "dialogs/program_dialog.h"
#include "world/board_contents.h"
#include "world/board_table.h"
#include "world/board_walk.h"
#include "world/world_links.h"
#include "world/world_search.h"

namespace ba {

// What the view reads of the loaded world. `table` is loadWorld's (its exits
// are the map's); `contents` and `links` come from the same file.
struct ViewedWorld {
    const BoardTable& table;
    const WorldContents& contents;
    const WorldLinks& links;
    const WorldWalk* walk = nullptr;  // where the player can walk, for the R key
};

// True when `board` can be shown: a board of the world (0..boardCount-1)
// whose record was read.
bool canViewBoard(const ViewedWorld& world, int board);

// The note for a link to `board` that cannot be followed, short enough for
// the panel: "No such board 42" for a number beyond the world, "Board 7 not
// read" for a record the reader never reached; "" when the board can be shown.
std::string unreachableBoardNote(const ViewedWorld& world, int board);

// Where a search hit is read: the program (or scroll) and line of an
// object's hit, shown as the hit's kind asks; nothing for a board's name.
std::optional<ProgramPlace> programPlaceOf(const SearchHit& hit);

// Shows `board` (canViewBoard must hold) and runs the view's keys until Esc:
// arrows walk off an edge, Shift+arrows (a tile) and PgUp, PgDn, Home, End
// (a playfield) move the part shown of a board larger than the playfield,
// Tab / Shift+Tab select a passage and bring it into view, Enter goes through
// it, B picks any board, I shows the board's info, / searches the world, ?
// and F1 help. C shows a cursor (on the selected passage, else the player,
// else the board's centre) that the arrows move and a mouse press places,
// with the panel telling what is under it; Enter goes through a passage
// under it (the cursor coming out where the player arrives) and opens the
// program of an object or scroll; a pan takes it along to the nearest tile
// shown; C or Esc hides it again. With `program` the view
// opens with the cursor on that object and its program shown at that place.
// The mouse is reported while the view runs, and turned off however it ends.
// Returns the board shown when Esc was pressed, with the drawing page as it
// was. Leaves blinking on; the map turns it off.
int runBoardView(TextScreen& screen, const ViewedWorld& world, int board,
                 std::optional<ProgramPlace> program = std::nullopt);

}  // namespace ba
