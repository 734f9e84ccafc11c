#include "display/playfield_window.h"

#include <algorithm>

namespace ba {

namespace {

PlayfieldWindow centredOn(const BoardContents& board, int x, int y) {
    return clampWindow(board, {x - kPlayfieldColumns / 2, y - kPlayfieldRows / 2});
}

// Super ZZT shows 24 x 20 tiles of its board, the camera its top left tile.
// The playfield puts that view in its middle: 18 columns either side, and of
// the 5 rows left over 2 above and 3 below.
constexpr int kGameViewColumns = 24;
constexpr int kGameViewRows = 20;
constexpr int kColumnsBeforeView = (kPlayfieldColumns - kGameViewColumns) / 2;
constexpr int kRowsAboveView = (kPlayfieldRows - kGameViewRows) / 2;

}  // namespace

bool boardScrolls(const BoardContents& board) {
    return board.width() > kPlayfieldColumns || board.height() > kPlayfieldRows;
}

PlayfieldWindow clampWindow(const BoardContents& board, PlayfieldWindow window) {
    const int lastLeft = std::max(1, board.width() - kPlayfieldColumns + 1);
    const int lastTop = std::max(1, board.height() - kPlayfieldRows + 1);
    return {std::clamp(window.left, 1, lastLeft), std::clamp(window.top, 1, lastTop)};
}

PlayfieldWindow initialWindow(const BoardContents& board) {
    if (board.onBoard(board.cameraX, board.cameraY))
        return clampWindow(board, {board.cameraX - kColumnsBeforeView, board.cameraY - kRowsAboveView});
    if (!board.objects.empty() && board.onBoard(board.objects.front().x, board.objects.front().y))
        return centredOn(board, board.objects.front().x, board.objects.front().y);
    return {};
}

PlayfieldWindow panWindow(const BoardContents& board, PlayfieldWindow window, int columns, int rows) {
    return clampWindow(board, {window.left + columns, window.top + rows});
}

bool windowShows(PlayfieldWindow window, int x, int y) {
    return x >= window.left && x < window.left + kPlayfieldColumns && y >= window.top &&
           y < window.top + kPlayfieldRows;
}

PlayfieldWindow windowShowing(const BoardContents& board, PlayfieldWindow window, int x, int y) {
    if (windowShows(window, x, y)) return window;
    return centredOn(board, x, y);
}

}  // namespace ba
