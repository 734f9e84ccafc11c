#include "display/box.h"

#include "display/box_drawing.h"

namespace ba {

void drawBox(TextScreen& screen, const BoxArea& area, const BoxColours& colours) { drawBoxOn(screen, area, colours); }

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
