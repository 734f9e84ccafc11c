#pragma once
// Bevelled single-line frames and centred captions.

#include <cstddef>
#include <string_view>

#include "console/text_screen.h"
#include "display/box_drawing.h"

namespace ba {

// Frames `area` and clears the inside to spaces. Leaves the colours at the
// shade on the background.
void drawBox(TextScreen& screen, const BoxArea& area, const BoxColours& colours);

// The first column of a caption of `length` characters centred on the row:
// 41 - length/2, an odd length's half column going to the even neighbour.
int centredColumn(std::size_t length);

// Writes `caption` centred on `captionRow` in the current colours.
void printCentred(TextScreen& screen, int captionRow, std::string_view caption);

}  // namespace ba
