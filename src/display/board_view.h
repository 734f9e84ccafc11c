#pragma once
// The board view: a board's playfield in columns 1..60 and its panel beside it.

#include "display/board_panel.h"
#include "display/board_picture.h"
#include "console/text_screen.h"

namespace ba {

// Writes `picture` into columns 1..60 of rows 1..25 of the drawing page; the
// tile at (selectedX, selectedY), when on the board, blinks.
void drawPlayfield(TextScreen& screen, const BoardPicture& picture, int selectedX = 0, int selectedY = 0);

// The whole view: blinking turned on (attribute bit 7 blinks, as in the game),
// playfield with the selected passage blinking, panel; then presents the page.
void drawBoardView(TextScreen& screen, const BoardPicture& picture, const BoardViewContent& content);

}  // namespace ba
