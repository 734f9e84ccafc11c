#pragma once
// The bevelled single-line frame, drawn on anything that takes colours, a
// cursor and text the way TextScreen does (the 80 x 25 screen, or a larger
// canvas for the whole map as text).

#include <cstddef>
#include <string>

namespace ba {

namespace box_glyph {
constexpr char kTopLeft = '\xDA';
constexpr char kHorizontal = '\xC4';
constexpr char kTopRight = '\xBF';
constexpr char kVertical = '\xB3';
constexpr char kBottomLeft = '\xC0';
constexpr char kBottomRight = '\xD9';
}  // namespace box_glyph

// Frames rows topRow..bottomRow, columns leftColumn..rightColumn on `surface`
// and clears the inside to spaces; the top and left edges in lightColour, the
// top-right and bottom-left corners in cornerColour, the rest in shadeColour.
template <typename Surface>
void drawBoxOn(Surface& surface, int topRow, int leftColumn, int bottomRow, int rightColumn, int lightColour,
               int cornerColour, int shadeColour, int backColour) {
    using namespace box_glyph;
    const int width = rightColumn - leftColumn - 1;
    const std::string edge(static_cast<std::size_t>(width > 0 ? width : 0), kHorizontal);
    const std::string inside(static_cast<std::size_t>(width > 0 ? width : 0), ' ');

    surface.setColours(lightColour, backColour);
    surface.moveCursor(topRow, leftColumn);
    surface.printText(std::string(1, kTopLeft) + edge);
    surface.setColours(cornerColour, backColour);
    surface.printText(std::string(1, kTopRight));

    for (int row = topRow + 1; row <= bottomRow - 1; ++row) {
        surface.setColours(lightColour, backColour);
        surface.moveCursor(row, leftColumn);
        surface.printText(std::string(1, kVertical) + inside);
        surface.setColours(shadeColour, backColour);
        surface.printText(std::string(1, kVertical));
    }

    surface.setColours(cornerColour, backColour);
    surface.moveCursor(bottomRow, leftColumn);
    surface.printText(std::string(1, kBottomLeft));
    surface.setColours(shadeColour, backColour);
    surface.printText(edge + kBottomRight);
}

}  // namespace ba
