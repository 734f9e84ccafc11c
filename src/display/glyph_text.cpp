#include "display/glyph_text.h"

#include <algorithm>

namespace ba {

int writeGlyphs(TextScreen& screen, int row, int column, std::string_view bytes, std::uint8_t attribute, int width) {
    if (row < 1 || row > kRows || column < 1 || column > kColumns || width <= 0) return 0;
    const int room = std::min(width, kColumns - column + 1);
    const int count = std::min(room, static_cast<int>(bytes.size()));
    for (int i = 0; i < count; ++i) {
        const int offset = cellOffset(row, column + i);
        screen.pokeCell(offset, static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i)]));
        screen.pokeCell(offset + 1, attribute);
    }
    return count;
}

}  // namespace ba
