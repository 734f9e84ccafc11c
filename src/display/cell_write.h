#pragma once
// Writing cells straight into the drawing page: every byte lands as a glyph,
// so bytes from a world file never act as console controls (as they would
// through printText, where 7, 9, 10, 12, 13 and 28..31 move or clear).

#include <cstdint>
#include <string_view>

#include "console/text_screen.h"

namespace ba {

// One cell at row 1..25, column 1..80 of the drawing page.
inline void putCell(TextScreen& screen, int row, int column, std::uint8_t character, std::uint8_t attribute) {
    const int offset = cellOffset(row, column);
    screen.pokeCell(offset, character);
    screen.pokeCell(offset + 1, attribute);
}

// `bytes` from `column` on, cut at `lastColumn`; returns the column after the
// last cell written.
inline int putBytes(TextScreen& screen, int row, int column, int lastColumn, std::string_view bytes,
                    std::uint8_t attribute) {
    for (const char byte : bytes) {
        if (column > lastColumn) break;
        putCell(screen, row, column++, static_cast<std::uint8_t>(byte), attribute);
    }
    return column;
}

}  // namespace ba
