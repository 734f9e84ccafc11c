#pragma once
// A board's playfield as the game draws it: one character and attribute for
// each of its 60 x 25 tiles.

#include <array>
#include <cstdint>

#include "world/board_contents.h"

namespace ba {

struct PictureCell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;  // colour byte: background << 4 | foreground, bit 7 blink
    bool operator==(const PictureCell&) const = default;
};

// Index (y - 1) * 60 + (x - 1), as BoardContents::tiles.
using BoardPicture = std::array<PictureCell, kBoardTiles>;

// Every tile drawn from the element table and the drawing rules: text
// elements, objects' own characters, line walls joined to their neighbours,
// the player where object 0 stands; invisible and fake walls made visible to
// an author; a dark board drawn lit.
BoardPicture drawBoardPicture(const BoardContents& board);

}  // namespace ba
