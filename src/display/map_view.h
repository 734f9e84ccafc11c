#pragma once
// Folder display/: what the screens are drawn with: bevelled boxes and
// centred captions, the map view with its board boxes, the marquee and the
// title bar; a board as the game draws it (from the element table) and the
// board view's playfield and side panel, with what the panel says of the
// tile under the cursor (colour names, the meanings of stat parameters);
// file bytes written as glyphs, and a canvas of any size. May use: console,
// world.
//
// The map window: 8 rows by 5 columns of board boxes around the view.

#include "console/scroll_clock.h"
#include "console/text_screen.h"
#include "world/board_table.h"
#include "world/map_layout.h"

namespace ba {

// Draws rows 2..25 on the drawing page and presents it.
void drawMap(TextScreen& screen, const BoardTable& table, const MapGrid& grid, ViewPosition view,
             FixedTime scrollStartTime);

// The same as drawMap, for a drawing page that holds what drawMap last drew
// with these same arguments, nothing having drawn since: only the clock can
// have changed what the window shows, so only the centre box (its scrolling
// name) is drawn again, and then the window's last box, whose drawing leaves
// the cursor and colours where drawMap leaves them. When either box's name
// holds a console control byte, which could print outside its box, the whole
// window is drawn.
void redrawMapCentre(TextScreen& screen, const BoardTable& table, const MapGrid& grid, ViewPosition view,
                     FixedTime scrollStartTime);

}  // namespace ba
