#pragma once
// The board view: a board's playfield in columns 1..60 and its panel beside it.

#include <cstdint>
#include <optional>

#include "display/board_panel.h"
#include "display/board_picture.h"
#include "console/text_screen.h"

namespace ba {

// Writes the part of `picture` that `window` shows into columns 1..60 of rows
// 1..25 of the drawing page (cells beyond a picture smaller than the window
// stay blank); the tile at (selectedX, selectedY), when shown, blinks, and the
// cursor's tile, when there is one, shows as a block of its own (cursorAttribute).
void drawPlayfield(TextScreen& screen, const BoardPicture& picture, int selectedX = 0, int selectedY = 0,
                   PlayfieldWindow window = {}, std::optional<TilePosition> cursor = {});

// The cursor's cell over a tile drawn in `attribute`: the tile's glyph in
// blinking black on light grey, or in blinking white on black where the tile
// has a light grey background already.
std::uint8_t cursorAttribute(std::uint8_t attribute);

// The whole view: blinking turned on (attribute bit 7 blinks, as in the game),
// playfield through the content's window with the selected passage blinking
// and the cursor, panel; then presents the page.
void drawBoardView(TextScreen& screen, const BoardPicture& picture, const BoardViewContent& content);

}  // namespace ba
