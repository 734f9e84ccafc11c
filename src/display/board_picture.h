#pragma once
// A board's playfield as the game draws it: one character and attribute for
// each of its tiles (60 x 25 in ZZT, 96 x 80 in Super ZZT).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "world/board_contents.h"

namespace ba {

struct PictureCell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;  // colour byte: background << 4 | foreground, bit 7 blink
    bool operator==(const PictureCell&) const = default;
};

// Index (y - 1) * width + (x - 1), as BoardContents::tiles; a picture made
// without a board is a blank ZZT board.
struct BoardPicture {
    int width = world_format::kZzt.boardWidth;
    int height = world_format::kZzt.boardHeight;
    std::vector<PictureCell> cells = std::vector<PictureCell>(static_cast<std::size_t>(width * height));

    PictureCell& operator[](std::size_t index) { return cells[index]; }
    const PictureCell& operator[](std::size_t index) const { return cells[index]; }
    // x 1..width, y 1..height only.
    const PictureCell& at(int x, int y) const { return cells[static_cast<std::size_t>((y - 1) * width + (x - 1))]; }
    bool operator==(const BoardPicture&) const = default;
};

// The object whose stat tile (x, y) has: the first one standing on it, as the
// game finds a tile's stat and as the picture draws it; none off the board.
std::optional<std::size_t> statOn(const BoardContents& board, int x, int y);

// Every tile drawn from the element table of the board's format and the drawing rules: text
// elements, objects' own characters, line walls joined to their neighbours,
// the player where object 0 stands; invisible and fake walls made visible to
// an author; a dark board drawn lit.
BoardPicture drawBoardPicture(const BoardContents& board);

}  // namespace ba
