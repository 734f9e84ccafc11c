#pragma once
// The board view's side panel, columns 61..80 of the screen, in the game's blue.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display/board_picture.h"
#include "display/playfield_window.h"
#include "console/text_screen.h"
#include "world/board_contents.h"
#include "world/board_table.h"
#include "world/board_walk.h"
#include "world/world_links.h"

namespace ba {

constexpr int kPanelFirstColumn = 61;
constexpr int kPanelLastColumn = 80;

// What the panel tells about the board shown.
struct BoardViewContent {
    int number = 0;                     // the board's number in the world
    const BoardContents& board;
    const BoardTable& table;            // exits and the names of the boards they lead to
    std::span<const Passage> passages;  // the passages on this board, in object order
    int selectedPassage = -1;           // index into `passages`, -1 for none
    std::string_view note = {};         // a short line from the caller, e.g. "No exit north"
    PlayfieldWindow window = {};        // the part of the board shown
    std::optional<TilePosition> cursor = {};  // the tile under the cursor, when it is shown
    // Where the player can walk on this board, while R tints it; null otherwise.
    const BoardWalk* walk = nullptr;
};

// Up to `maxLines` lines of at most `width` bytes: broken after the last space
// that fits, or inside a word longer than a line; what does not fit is cut.
std::vector<std::string_view> wrapName(std::string_view name, std::size_t width, std::size_t maxLines);

// The passages of `board` among every passage of a world (ordered by board,
// as analyseLinks lists them).
std::span<const Passage> passagesOn(std::span<const Passage> all, int board);

// Draws the panel on the drawing page, columns 61..80 of rows 1..25, on blue:
// number and name, the four exits with the names of their boards, the number
// of objects, "Dark", "Damaged at byte N", the passages (the selected one
// highlighted), the caller's note and the keys. For a board larger than the
// playfield also the part shown ("x 37-96 y 1-25", under the name) and the
// panning keys (above the objects). While the cursor is shown, what is under
// it (describeTile) stands in place of the objects, damage and passages, and
// the keys are the cursor's. While R tints the walk, the tints' legend, that
// they are by walking, and the state of the selected passage stand in place
// of the objects, damage and passages; with the cursor shown, the state of
// the passage or the exit's edge under it follows the tile's lines.
void drawBoardPanel(TextScreen& screen, const BoardViewContent& content);

}  // namespace ba
