#pragma once
// Bytes written straight into cells as their code page 437 glyphs, for text
// that comes from a file: unlike printText, no byte acts as a control.

#include <cstdint>
#include <string_view>

#include "console/text_screen.h"

namespace ba {

// Writes each byte of `bytes` as its glyph with `attribute` into the cells
// from (row, column) rightward on the drawing page, at most `width` cells and
// never past column 80; the cursor does not move. Returns the cells written.
int writeGlyphs(TextScreen& screen, int row, int column, std::string_view bytes, std::uint8_t attribute, int width);

}  // namespace ba
