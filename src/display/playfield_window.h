#pragma once
// Which part of a board the playfield shows: a window of 60 x 25 tiles, the
// whole of a ZZT board, a part of a Super ZZT board (96 x 80), moved over it.

#include "world/board_contents.h"

namespace ba {

constexpr int kPlayfieldColumns = 60;  // screen columns 1..60
constexpr int kPlayfieldRows = 25;     // screen rows 1..25

// The board tile shown in the playfield's top left corner, 1-based. Every
// window this file makes lies wholly on its board.
struct PlayfieldWindow {
    int left = 1;
    int top = 1;
    bool operator==(const PlayfieldWindow&) const = default;
};

// A tile of a board, 1-based: where the view's cursor stands.
struct TilePosition {
    int x = 1;
    int y = 1;
    bool operator==(const TilePosition&) const = default;
};

// Whether `board` is larger than the playfield, so that the window can move.
bool boardScrolls(const BoardContents& board);

// `window` moved as little as needed to lie wholly on `board`.
PlayfieldWindow clampWindow(const BoardContents& board, PlayfieldWindow window);

// Where the view of `board` starts: around the stored camera when that lies
// on the board (the top left tile of the game's own view of 24 x 20 tiles,
// counted from 1), with the game's view in the middle of the window: 18
// columns before it, 2 rows above it, moved onto the board; otherwise
// centred on the player (object 0), otherwise at the top left.
PlayfieldWindow initialWindow(const BoardContents& board);

// `window` moved by (columns, rows) tiles, kept on the board.
PlayfieldWindow panWindow(const BoardContents& board, PlayfieldWindow window, int columns, int rows);

// Whether tile (x, y) is shown through `window`.
bool windowShows(PlayfieldWindow window, int x, int y);

// `window` when it shows (x, y); otherwise the window centred on (x, y), kept
// on the board.
PlayfieldWindow windowShowing(const BoardContents& board, PlayfieldWindow window, int x, int y);

}  // namespace ba
