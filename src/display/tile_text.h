#pragma once
// What the board view's panel says of the tile under the cursor: where it
// is, its element and colour by name, and for a tile with a stat its cycle
// and step, its parameters by their meaning, what lies under it and the
// first line of its program, in lines that fit the panel.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "world/board_contents.h"
#include "world/board_table.h"

namespace ba {

enum class TileTone : std::uint8_t {
    Value,    // what the tile is
    Fact,     // the words of its program
    Dim,      // what it lacks
};

// One line of at most the width asked for: its first `labelLength` bytes
// name what the rest tells (drawn apart), the rest in `tone`. Bytes from the
// world are drawn as glyphs.
struct TileLine {
    std::string text;
    std::size_t labelLength = 0;
    TileTone tone = TileTone::Value;
    bool operator==(const TileLine&) const = default;
};

// The program a tile holds: that of the stat on an object's or a scroll's
// tile (the object, by its index among the board's), shown as a listing or,
// for a scroll, as the game's text window; none on any other tile.
struct TileProgram {
    std::size_t object = 0;
    bool scroll = false;
    bool operator==(const TileProgram&) const = default;
};
std::optional<TileProgram> programOn(const BoardContents& board, int x, int y);

// The lines for tile (x, y) of `board` (on the board), each at most `width`
// bytes, a long one wrapped onto a second line:
//   "12,5 object"             position and element (the player where object 0 stands)
//   "Yellow on Dark Blue"     its colour; a text element's character instead
//   "Cycle 3 Step 0,-1"       with a stat: its cycle and step,
//   "Char \x02 2"             its parameters (parameterLines),
//   "Under fake wall"         what lies under it, and that tile's colour,
//   "@Guard"                  the first line of the program it runs.
// `table` names the boards a passage leads to.
std::vector<TileLine> describeTile(const BoardContents& board, const BoardTable& table, int x, int y,
                                   std::size_t width);

}  // namespace ba
