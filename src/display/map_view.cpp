#include "display/map_view.h"

#include <string>
#include <string_view>

#include "console/colours.h"
#include "display/box.h"
#include "display/marquee.h"

namespace ba {

namespace {

// Each box is drawn in one colour; the centre box on a bright (dark grey)
// background, and an empty place as a black frame that wipes what was there.
constexpr BoxColours kEmptyBox{colour::Black, colour::Black, colour::Black, colour::Black};
constexpr BoxColours kBoardBox{colour::LightGrey, colour::LightGrey, colour::LightGrey, colour::Black};
constexpr int kCentreColour = colour::White + colour::Blink;
constexpr BoxColours kCentreBox{kCentreColour, kCentreColour, kCentreColour, colour::Black};

constexpr char kNorthMark = '\xC1';
constexpr char kSouthMark = '\xC2';
constexpr char kWestMark = '\xB4';
constexpr char kEastMark = '\xC3';

constexpr int kMarqueeRow = 12;
constexpr int kMarqueeColumn = 34;

struct CellBox {
    int top;
    int middle;
    int bottom;
    int left;
    int right;
};

constexpr CellBox cellBox(int dy, int dx) {
    return {3 * dy + 11, 3 * dy + 12, 3 * dy + 13, 16 * dx + 33, 16 * dx + 48};
}

void drawMark(TextScreen& screen, int row, int column, std::int16_t exit, char glyph) {
    screen.moveCursor(row, column);
    if (exit != 0) screen.printText(std::string_view(&glyph, 1));
}

void drawCell(TextScreen& screen, const BoardTable& table, int board, int dy, int dx, FixedTime scrollStartTime) {
    const CellBox box = cellBox(dy, dx);
    // Board numbers beyond the table name nothing that can be shown.
    if (board == 0 || board >= kMaxBoards) {
        drawBox(screen, {box.top, box.left, box.bottom, box.right}, kEmptyBox);
        return;
    }

    const bool centre = dy == 0 && dx == 0;
    drawBox(screen, {box.top, box.left, box.bottom, box.right}, centre ? kCentreBox : kBoardBox);

    const BoardEntry& entry = table.boards[static_cast<std::size_t>(board)];
    drawMark(screen, box.top, box.left + 8, entry.exits[North], kNorthMark);
    drawMark(screen, box.bottom, box.left + 8, entry.exits[South], kSouthMark);
    drawMark(screen, box.middle, box.left, entry.exits[West], kWestMark);
    drawMark(screen, box.middle, box.right, entry.exits[East], kEastMark);

    if (centre && entry.name.size() > kLabelWidth) {
        const FixedTime now = toFixedTime(screen.secondsSinceMidnight());
        screen.moveCursor(kMarqueeRow, kMarqueeColumn);
        screen.printText(marqueeText(entry.name, marqueeStart(now, scrollStartTime, entry.name.size())));
    } else {
        screen.moveCursor(box.middle, box.left + 2);
        screen.printText(std::string_view(entry.name).substr(0, kLabelWidth));
    }
}

}  // namespace

void drawMap(TextScreen& screen, const BoardTable& table, const MapGrid& grid, ViewPosition view,
             FixedTime scrollStartTime) {
    screen.setBlinkMode(0);
    for (int dy = -3; dy <= 4; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            drawCell(screen, table, grid.at(view.row + dy, view.column + dx), dy, dx, scrollStartTime);
        }
    }
    screen.presentPage();
}

}  // namespace ba
