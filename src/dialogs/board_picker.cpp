#include "dialogs/board_picker.h"

#include <algorithm>
#include <cmath>

#include "console/colours.h"
#include "console/keys.h"
#include "dialogs/dialog_style.h"
#include "dialogs/list_dialog.h"
#include "dialogs/number_format.h"

namespace ba {

namespace {

constexpr ListDialogShape kShape = pickerShape(64);
constexpr int kSizeColumn = 59;
constexpr int kLargeBoardKb = 20;  // boards above this many whole kilobytes show in light red

constexpr int kNumberColour = colour::Cyan;
constexpr int kNameColour = colour::LightCyan;
constexpr int kSizeColour = colour::LightBlue;
constexpr int kLargeSizeColour = colour::LightRed;

void drawBoardRow(TextScreen& screen, const BoardEntry& entry, int row, int board) {
    screen.setColours(kNumberColour, dialog::kBack);
    screen.printText(formatNumber(board, 3) + " ");

    // The name is written in full; a long one runs on over the size field and
    // beyond, as the console's string output goes.
    screen.setColours(kNameColour, dialog::kBack);
    screen.printText(entry.name);

    screen.moveCursor(row, kSizeColumn);
    const double kilobytes = static_cast<double>(entry.size) / 1024.0;
    screen.setColours(std::floor(kilobytes) > kLargeBoardKb ? kLargeSizeColour : kSizeColour, dialog::kBack);
    screen.printText(formatNumber(kilobytes, 2) + "kb");
}

void drawDialog(TextScreen& screen, const BoardTable& table, int selection) {
    drawListFrame(screen, kShape, "Select a board:");

    // Rows only for boards the table holds, however large the count claims to be.
    for (int row = kListFirstRow; row <= kListLastRow; ++row) {
        const int board = listIndexAt(row, selection);
        screen.moveCursor(row, kListTextColumn);
        if (table.has(board)) drawBoardRow(screen, table.boards[static_cast<std::size_t>(board)], row, board);
    }

    // The markers go on last so that a long name cannot hide them.
    drawSelectionMarkers(screen, kShape);

    screen.presentPage();
}

}  // namespace

int pickBoard(TextScreen& screen, const BoardTable& table, int fromBoard) {
    int selection = fromBoard;
    screen.copyPage(drawingPage, savedPage);
    const int count = table.boardCount;
    int chosen = fromBoard;
    const MouseReporting mouse(screen);
    ListMouse pointer;

    for (;;) {
        drawDialog(screen, table, selection);
        const std::string key = pointer.pollKey(screen, kShape, selection, table.count());

        if (key == keys::Esc) {
            chosen = fromBoard;
            break;
        }
        if (key == keys::Enter || key == " ") {
            // Before the first clamp the selection is still `fromBoard`, so a
            // start outside the list comes back unchanged.
            chosen = selection;
            break;
        }
        if (const auto stepped = steppedSelection(key, selection, count)) selection = *stepped;
        selection = clampSelection(selection, count, EmptyListSelection::LastIndex);
    }

    screen.copyPage(savedPage, drawingPage);
    return chosen;
}

}  // namespace ba
