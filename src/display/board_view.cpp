#include "display/board_view.h"

#include <cstddef>

#include "display/cell_write.h"

namespace ba {

namespace {

// A selected tile blinks; one that blinks already shows its colours swapped
// (and keeps blinking), so that it still stands out.
std::uint8_t selectedAttribute(std::uint8_t attribute) {
    if ((attribute & 0x80) == 0) return static_cast<std::uint8_t>(attribute | 0x80);
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    return static_cast<std::uint8_t>(0x80 | ((foreground & 0x07) << 4) | background);
}

}  // namespace

void drawPlayfield(TextScreen& screen, const BoardPicture& picture, int selectedX, int selectedY) {
    for (int y = 1; y <= kBoardHeight; ++y) {
        for (int x = 1; x <= kBoardWidth; ++x) {
            const PictureCell& cell = picture[static_cast<std::size_t>((y - 1) * kBoardWidth + (x - 1))];
            const bool selected = x == selectedX && y == selectedY;
            putCell(screen, y, x, cell.character, selected ? selectedAttribute(cell.attribute) : cell.attribute);
        }
    }
}

void drawBoardView(TextScreen& screen, const BoardPicture& picture, const BoardViewContent& content) {
    screen.setBlinkMode(1);
    int selectedX = 0;
    int selectedY = 0;
    if (content.selectedPassage >= 0 && static_cast<std::size_t>(content.selectedPassage) < content.passages.size()) {
        const Passage& passage = content.passages[static_cast<std::size_t>(content.selectedPassage)];
        selectedX = passage.x;
        selectedY = passage.y;
    }
    drawPlayfield(screen, picture, selectedX, selectedY);
    drawBoardPanel(screen, content);
    screen.presentPage();
}

}  // namespace ba
