#include "display/box.h"

#include <string>

namespace ba {

namespace {

constexpr char kTopLeft = '\xDA';
constexpr char kHorizontal = '\xC4';
constexpr char kTopRight = '\xBF';
constexpr char kVertical = '\xB3';
constexpr char kBottomLeft = '\xC0';
constexpr char kBottomRight = '\xD9';

}  // namespace

void drawBox(TextScreen& screen, const BoxArea& area, const BoxColours& colours) {
    const auto [topRow, leftColumn, bottomRow, rightColumn] = area;
    const auto [lightColour, cornerColour, shadeColour, backColour] = colours;
    const int width = rightColumn - leftColumn - 1;
    const std::string edge(static_cast<std::size_t>(width > 0 ? width : 0), kHorizontal);
    const std::string inside(static_cast<std::size_t>(width > 0 ? width : 0), ' ');

    screen.setColours(lightColour, backColour);
    screen.moveCursor(topRow, leftColumn);
    screen.printText(std::string(1, kTopLeft) + edge);
    screen.setColours(cornerColour, backColour);
    screen.printText(std::string(1, kTopRight));

    for (int row = topRow + 1; row <= bottomRow - 1; ++row) {
        screen.setColours(lightColour, backColour);
        screen.moveCursor(row, leftColumn);
        screen.printText(std::string(1, kVertical) + inside);
        screen.setColours(shadeColour, backColour);
        screen.printText(std::string(1, kVertical));
    }

    screen.setColours(cornerColour, backColour);
    screen.moveCursor(bottomRow, leftColumn);
    screen.printText(std::string(1, kBottomLeft));
    screen.setColours(shadeColour, backColour);
    screen.printText(edge + kBottomRight);
}

int centredColumn(std::size_t length) {
    // 41 - n/2 rounded to the nearest whole column; for an odd length the half
    // goes to the even neighbour.
    const auto n = static_cast<long>(length);
    long column = 41 - n / 2;
    if (n % 2 != 0 && column % 2 != 0) --column;
    return static_cast<int>(column);
}

void printCentred(TextScreen& screen, int captionRow, std::string_view caption) {
    screen.moveCursor(captionRow, centredColumn(caption.size()));
    screen.printText(caption);
}

}  // namespace ba
