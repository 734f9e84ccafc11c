#pragma once
// The board view: a board's playfield in columns 1..60 and its panel beside it.

#include <cstdint>
#include <optional>

#include "display/board_panel.h"
#include "display/board_picture.h"
#include "console/text_screen.h"
#include "world/board_walk.h"

namespace ba {

// Writes the part of `picture` that `window` shows into columns 1..60 of rows
// 1..25 of the drawing page (cells beyond a picture smaller than the window
// stay blank); the tile at (selectedX, selectedY), when shown, blinks, and the
// cursor's tile, when there is one, shows as a block of its own (cursorAttribute).
// With `walk`, every tile it reaches shows on the background of its tint
// (walkTint).
void drawPlayfield(TextScreen& screen, const BoardPicture& picture, int selectedX = 0, int selectedY = 0,
                   PlayfieldWindow window = {}, std::optional<TilePosition> cursor = {},
                   const BoardWalk* walk = nullptr, const BoardContents* board = nullptr);

// The tints of the walk, as backgrounds: green where the walk is open, brown
// where it passes gates, cyan on an entry, magenta on a link (a passage, or a
// tile of an edge the board's exit leaves by) the walk reaches.
enum class WalkTint : std::uint8_t { None = 0, Open = 2, Behind = 6, Entry = 3, Link = 5 };
WalkTint walkTint(const BoardWalk& walk, const BoardContents& board, int x, int y);
// `attribute` on the tint's background, its glyph kept readable.
std::uint8_t tintedAttribute(std::uint8_t attribute, WalkTint tint);

// The cursor's cell over a tile drawn in `attribute`: the tile's glyph in
// blinking black on light grey, or in blinking white on black where the tile
// has a light grey background already.
std::uint8_t cursorAttribute(std::uint8_t attribute);

// The whole view: blinking turned on (attribute bit 7 blinks, as in the game),
// playfield through the content's window with the selected passage blinking
// and the cursor, panel; then presents the page.
void drawBoardView(TextScreen& screen, const BoardPicture& picture, const BoardViewContent& content);

}  // namespace ba
