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

// The rows and columns a frame covers, its edges included.
struct BoxArea {
    int topRow;
    int leftColumn;
    int bottomRow;
    int rightColumn;
};

// The colours of a bevelled frame, all on one background.
struct BoxColours {
    int light;   // the top edge and the left side
    int corner;  // the top-right and bottom-left corners
    int shade;   // the right side and the bottom edge
    int back;    // behind the frame and inside it
};

// Frames `area` on `surface` and clears the inside to spaces. Leaves the
// colours at the shade on the background.
template <typename Surface>
void drawBoxOn(Surface& surface, const BoxArea& area, const BoxColours& colours) {
    using namespace box_glyph;
    const auto [topRow, leftColumn, bottomRow, rightColumn] = area;
    const auto [lightColour, cornerColour, shadeColour, backColour] = colours;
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
