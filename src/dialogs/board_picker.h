#pragma once
// The board list dialog.

#include "console/text_screen.h"
#include "world/board_table.h"

namespace ba {

// Lists boards 0..BoardCount-1 around `fromBoard` and returns the chosen board,
// or `fromBoard` when the user cancels. The drawing page is restored on return.
int pickBoard(TextScreen& screen, const BoardTable& table, int fromBoard);

}  // namespace ba
