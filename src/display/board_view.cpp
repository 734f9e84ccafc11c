#include "display/board_view.h"

#include <algorithm>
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

std::uint8_t cursorAttribute(std::uint8_t attribute) {
    if (((attribute >> 4) & 0x07) == 0x07) return 0x8F;
    return 0xF0;
}

WalkTint walkTint(const BoardWalk& walk, const BoardContents& board, int x, int y) {
    if (!board.onBoard(x, y)) return WalkTint::None;
    const std::size_t i = board.tileIndex(x, y);
    if (i >= walk.reach.size() || walk.reach[i] == TileReach::None) return WalkTint::None;
    // The entries come in reading order.
    const auto before = [](const TilePlace& a, const TilePlace& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
    const TilePlace here{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
    if (std::binary_search(walk.entries.begin(), walk.entries.end(), here, before)) return WalkTint::Entry;
    for (const WalkLink& link : walk.links) {
        const bool on = link.via == LinkVia::Passage ? link.x == x && link.y == y
                        : link.via == LinkVia::North ? y == 1
                        : link.via == LinkVia::South ? y == board.height()
                        : link.via == LinkVia::West  ? x == 1
                                                     : x == board.width();
        if (on) return WalkTint::Link;
    }
    return walk.reach[i] == TileReach::Open ? WalkTint::Open : WalkTint::Behind;
}

std::uint8_t tintedAttribute(std::uint8_t attribute, WalkTint tint) {
    if (tint == WalkTint::None) return attribute;
    int foreground = attribute & 0x0F;
    const int background = static_cast<int>(tint);
    if ((foreground & 0x07) == background || foreground == 0) foreground |= 0x08;  // never the glyph on its own colour
    if (foreground == 0x08 && background == 0) foreground = 0x0F;
    return static_cast<std::uint8_t>((attribute & 0x80) | (background << 4) | foreground);
}

void drawPlayfield(TextScreen& screen, const BoardPicture& picture, int selectedX, int selectedY,
                   PlayfieldWindow window, std::optional<TilePosition> cursor, const BoardWalk* walk,
                   const BoardContents* board) {
    for (int row = 1; row <= kPlayfieldRows; ++row) {
        for (int column = 1; column <= kPlayfieldColumns; ++column) {
            const int x = window.left + column - 1;
            const int y = window.top + row - 1;
            if (x < 1 || x > picture.width || y < 1 || y > picture.height) {
                putCell(screen, row, column, ' ', 0x00);
                continue;
            }
            const PictureCell& cell = picture.at(x, y);
            std::uint8_t attribute = cell.attribute;
            if (walk != nullptr && board != nullptr) attribute = tintedAttribute(attribute, walkTint(*walk, *board, x, y));
            if (cursor && x == cursor->x && y == cursor->y) {
                attribute = cursorAttribute(attribute);
            } else if (x == selectedX && y == selectedY) {
                attribute = selectedAttribute(attribute);
            }
            putCell(screen, row, column, cell.character, attribute);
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
    drawPlayfield(screen, picture, selectedX, selectedY, content.window, content.cursor, content.walk, &content.board);
    drawBoardPanel(screen, content);
    screen.presentPage();
}

}  // namespace ba
