#pragma once
// Text-mode cells drawn as pixels, as VGA text mode shows them: each cell
// 9 x 16 pixels, its glyph 8 pixels wide from the console font and the ninth
// column blank, except for the line-drawing codes 192 to 223, whose eighth
// column is repeated into it so that their lines join. Pixels are VGA colour
// numbers 0..15 (console/vga_palette.h).

#include <cstdint>
#include <vector>

#include "outputs/console_font.h"

namespace ba {

inline constexpr int kCellPixelWidth = 9;
inline constexpr int kCellPixelHeight = ConsoleFont::kHeight;

// An image whose pixels are colour numbers 0..15, row by row.
struct ColourImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    ColourImage() = default;
    ColourImage(int w, int h, std::uint8_t fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}
    std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

// The line-drawing codes, whose glyphs fill the ninth column of their cell
// with their eighth so that their lines join (the atlas page is given them
// as data).
inline constexpr int kFirstLineCode = 192;
inline constexpr int kLastLineCode = 223;
constexpr bool repeatsEighthColumn(std::uint8_t code) { return code >= kFirstLineCode && code <= kLastLineCode; }

// The colours a still image gives a cell of `attribute`, as the game shows
// it with blinking on: attribute bit 7 blinks the glyph and takes nothing
// from the background, which stays its dark colour 0..7; the still image
// shows the glyph, in the phase where it is lit.
struct CellColours {
    std::uint8_t foreground;
    std::uint8_t background;
};
constexpr CellColours cellColours(std::uint8_t attribute) {
    return {static_cast<std::uint8_t>(attribute & 15), static_cast<std::uint8_t>(attribute >> 4 & 7)};
}

// Draws `code` in `attribute`'s colours with its top left at (left, top),
// which must leave the whole 9 x 16 cell inside `image`.
void drawCell(ColourImage& image, int left, int top, std::uint8_t code, std::uint8_t attribute, const ConsoleFont& font);

}  // namespace ba
