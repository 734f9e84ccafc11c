#include "outputs/cell_image.h"

namespace ba {

void drawCell(ColourImage& image, int left, int top, std::uint8_t code, std::uint8_t attribute, const ConsoleFont& font) {
    const CellColours colours = cellColours(attribute);
    const bool ninth = repeatsEighthColumn(code);
    const auto& rows = font.glyphs[code];
    for (int y = 0; y < kCellPixelHeight; ++y) {
        std::uint8_t* out = &image.at(left, top + y);
        const unsigned bits = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < 8; ++x) out[x] = (bits >> (7 - x) & 1) != 0 ? colours.foreground : colours.background;
        out[8] = ninth && (bits & 1) != 0 ? colours.foreground : colours.background;
    }
}

}  // namespace ba
