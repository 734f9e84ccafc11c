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

// Where a box lies: its three rows and first and last columns.
struct BoardBoxPlace {
    int top;
    int middle;
    int bottom;
    int left;
    int right;
};

// The box whose top-left corner is at (top, left).
constexpr BoardBoxPlace boardBoxAt(int top, int left) {
    return {top, top + 1, top + 2, left, left + kBoardBoxWidth - 1};
}

// Draws a cell with no board: the frame in black on black.
template <typename Surface>
void drawEmptyBoardBox(Surface& surface, const BoardBoxPlace& box) {
    drawBoxOn(surface, {box.top, box.left, box.bottom, box.right}, kEmptyBox);
}

// Draws the frame in `colours` (kBoardBox or kCentreBox) and a mark on each
// edge of `entry` that has an exit; the name is left to the caller.
template <typename Surface>
void drawBoardFrame(Surface& surface, const BoardBoxPlace& box, const BoardEntry& entry, const BoxColours& colours) {
    using namespace box_glyph;
    drawBoxOn(surface, {box.top, box.left, box.bottom, box.right}, colours);
    const auto mark = [&surface](int row, int column, std::int16_t exit, const char& glyph) {
        surface.moveCursor(row, column);
        if (exit != 0) surface.printText(std::string_view(&glyph, 1));
    };
    mark(box.top, box.left + 8, entry.exits[North], kNorthMark);
    mark(box.bottom, box.left + 8, entry.exits[South], kSouthMark);
    mark(box.middle, box.left, entry.exits[West], kWestMark);
    mark(box.middle, box.right, entry.exits[East], kEastMark);
}

// Writes the name's first 12 bytes from the box's third column.
template <typename Surface>
void drawBoardLabel(Surface& surface, const BoardBoxPlace& box, const BoardEntry& entry) {
    surface.moveCursor(box.middle, box.left + 2);
    surface.printText(std::string_view(entry.name).substr(0, kLabelWidth));
}

}  // namespace ba
