#pragma once
// One board's box on the map: a 16 x 3 frame with a connector mark on each
// edge that has an exit and the board name inside. Shared by the map window
// and the map as text, on any surface drawBoxOn accepts.

#include <string_view>

#include "console/colours.h"
#include "display/box_drawing.h"
#include "display/marquee.h"
#include "world/board_table.h"

namespace ba {

constexpr int kBoardBoxWidth = 16;
constexpr int kBoardBoxHeight = 3;

// Each box is drawn in one colour; the centre box on a bright (dark grey)
// background, and an empty place as a black frame that wipes what was there.
constexpr BoxColours kEmptyBox{colour::Black, colour::Black, colour::Black, colour::Black};
constexpr BoxColours kBoardBox{colour::LightGrey, colour::LightGrey, colour::LightGrey, colour::Black};
constexpr int kCentreColour = colour::White + colour::Blink;
constexpr BoxColours kCentreBox{kCentreColour, kCentreColour, kCentreColour, colour::Black};

namespace box_glyph {
constexpr char kNorthMark = '\xC1';
constexpr char kSouthMark = '\xC2';
constexpr char kWestMark = '\xB4';
constexpr char kEastMark = '\xC3';
}  // namespace box_glyph

// Where a box lies: the rows and columns of its frame. The side marks and the
// name go on the middle row.
using BoardBoxPlace = BoxArea;

// The box whose top-left corner is at (top, left).
constexpr BoardBoxPlace boardBoxAt(int top, int left) {
    return {top, left, top + kBoardBoxHeight - 1, left + kBoardBoxWidth - 1};
}

// Draws a cell with no board: the frame in black on black.
template <typename Surface>
void drawEmptyBoardBox(Surface& surface, const BoardBoxPlace& box) {
    drawBoxOn(surface, box, kEmptyBox);
}

// Draws the frame in `colours` (kBoardBox or kCentreBox) and a mark on each
// edge of `entry` that has an exit; the name is left to the caller.
template <typename Surface>
void drawBoardFrame(Surface& surface, const BoardBoxPlace& box, const BoardEntry& entry, const BoxColours& colours) {
    using namespace box_glyph;
    drawBoxOn(surface, box, colours);
    const auto mark = [&surface](int row, int column, std::int16_t exit, const char& glyph) {
        surface.moveCursor(row, column);
        if (exit != 0) surface.printText(std::string_view(&glyph, 1));
    };
    const int middle = box.topRow + 1;
    mark(box.topRow, box.leftColumn + 8, entry.exits[North], kNorthMark);
    mark(box.bottomRow, box.leftColumn + 8, entry.exits[South], kSouthMark);
    mark(middle, box.leftColumn, entry.exits[West], kWestMark);
    mark(middle, box.rightColumn, entry.exits[East], kEastMark);
}

// Writes the name's first 12 bytes from the box's third column.
template <typename Surface>
void drawBoardLabel(Surface& surface, const BoardBoxPlace& box, const BoardEntry& entry) {
    surface.moveCursor(box.topRow + 1, box.leftColumn + 2);
    surface.printText(std::string_view(entry.name).substr(0, kLabelWidth));
}

}  // namespace ba
