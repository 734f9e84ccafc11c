#include "dialogs/wide_list.h"

#include <algorithm>

#include "dialogs/dialog_style.h"
#include "display/box.h"
#include "display/cell_write.h"
#include "console/keys.h"

namespace ba {

using namespace wide_list;

namespace {

constexpr std::uint8_t kMarkerAttribute = 0x1B;
constexpr std::uint8_t kRightMarker = 16;  // the pointer left of the selection
constexpr std::uint8_t kLeftMarker = 17;   // and the one right of it
constexpr std::size_t kMostFixed = 8;

int listBoxTop(std::size_t fixedLines) {
    return kFirstFixedRow + static_cast<int>(std::min(fixedLines, kMostFixed));
}

void drawLine(TextScreen& screen, int row, const ListLine& line) {
    for (const ListCell& cell : line.cells) {
        const int last = std::min(cell.column + cell.width - 1, kColumns);
        putBytes(screen, row, cell.column, last, cell.text, cell.attribute);
    }
}

void drawList(TextScreen& screen, const WideList& list, int selection) {
    drawBox(screen, {kTopRow, kLeftColumn, kBottomRow, kRightColumn}, dialog::kRaisedFrame);
    const int boxTop = listBoxTop(list.fixed.size());
    drawBox(screen, {boxTop, kLeftColumn + 2, kBottomRow - 1, kRightColumn - 2}, dialog::kSunkenFrame);

    screen.setColours(11, 1);
    printCentred(screen, kCaptionRow, list.caption);
    for (std::size_t i = 0; i < list.fixed.size() && i < kMostFixed; ++i)
        drawLine(screen, kFirstFixedRow + static_cast<int>(i), list.fixed[i]);

    const int middle = selectedListRow(list.fixed.size());
    const int count = static_cast<int>(list.lines.size());
    for (int row = boxTop + 1; row <= kLastListRow; ++row) {
        const int index = selection + (row - middle);
        if (index >= 0 && index < count) drawLine(screen, row, list.lines[static_cast<std::size_t>(index)]);
    }

    // The markers sit in the gap between the two frames, as in the pickers.
    const int left = cellOffset(middle, kLeftColumn + 1);
    const int right = cellOffset(middle, kRightColumn - 1);
    screen.pokeCell(left, kRightMarker);
    screen.pokeCell(left + 1, kMarkerAttribute);
    screen.pokeCell(right, kLeftMarker);
    screen.pokeCell(right + 1, kMarkerAttribute);

    screen.moveCursor(1, 1);
    screen.presentPage();
}

}  // namespace

ListCell listCell(int column, std::string text, std::uint8_t attribute, int width) {
    const int length = static_cast<int>(text.size());
    return ListCell{column, std::move(text), attribute, width > 0 ? width : length};
}

int selectedListRow(std::size_t fixedLines) { return (listBoxTop(fixedLines) + 1 + kLastListRow) / 2; }

int runWideList(TextScreen& screen, const WideList& list) {
    screen.copyPage(drawingPage, savedPage);
    const int count = static_cast<int>(list.lines.size());
    const int pageStep = kLastListRow - listBoxTop(list.fixed.size()) - 1;
    int selection = 0;
    int chosen = -1;

    for (;;) {
        drawList(screen, list, selection);
        const std::string key = screen.pollKey();

        if (key == keys::Esc) break;
        if (key == keys::Enter) {
            // A line that leads nowhere closes the list as Esc does.
            if (selection < count) {
                const int board = list.lines[static_cast<std::size_t>(selection)].board;
                if (board >= 0 && board < list.boardCount) chosen = board;
            }
            break;
        }
        if (key == keys::Up) {
            selection -= 1;
        } else if (key == keys::Down) {
            selection += 1;
        } else if (key == keys::PgUp) {
            selection -= pageStep;
        } else if (key == keys::PgDn) {
            selection += pageStep;
        } else if (key == keys::Home) {
            selection = 0;
        } else if (key == keys::End) {
            selection = count - 1;
        }

        if (selection > count - 1) selection = count - 1;
        if (selection < 0) selection = 0;
    }

    screen.copyPage(savedPage, drawingPage);
    return chosen;
}

}  // namespace ba
