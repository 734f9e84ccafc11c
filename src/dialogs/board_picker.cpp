#include "dialogs/board_picker.h"

#include <algorithm>
#include <cmath>

#include "dialogs/number_format.h"
#include "display/box.h"
#include "console/keys.h"

namespace ba {

namespace {

constexpr int kFirstRow = 7;
constexpr int kSelectedRow = 14;
constexpr int kLastRow = 21;
constexpr int kPageStep = 14;
constexpr int kLargeBoardKb = 20;  // boards above this many whole kilobytes show in light red

void drawBoardRow(TextScreen& screen, const BoardEntry& entry, int row, int board) {
    screen.setColours(3, 1);
    screen.printText(formatNumber(board, 3) + " ");

    // The name is written in full; a long one runs on over the size field and
    // beyond, as the console's string output goes.
    screen.setColours(11, 1);
    screen.printText(entry.name);

    screen.moveCursor(row, 59);
    const double kilobytes = static_cast<double>(entry.size) / 1024.0;
    screen.setColours(std::floor(kilobytes) > kLargeBoardKb ? 12 : 9, 1);
    screen.printText(formatNumber(kilobytes, 2) + "kb");
}

void drawDialog(TextScreen& screen, const BoardTable& table, int selection) {
    drawBox(screen, 4, 16, 23, 66, 9, 8, 0, 1);
    drawBox(screen, 6, 18, 22, 64, 0, 8, 9, 1);
    screen.setColours(11, 1);
    printCentred(screen, 5, "Select a board:");

    // Rows only for boards the table holds, however large the count claims to be.
    const int listed = std::min<int>(table.boardCount, kMaxBoards);
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        const int board = selection + (row - kSelectedRow);
        screen.moveCursor(row, 20);
        if (board >= 0 && board < listed) drawBoardRow(screen, table.boards[static_cast<std::size_t>(board)], row, board);
    }

    // The markers go on last so that a long name cannot hide them.
    screen.pokeCell(2112, 16);
    screen.pokeCell(2113, 0x1B);
    screen.pokeCell(2208, 17);
    screen.pokeCell(2209, 0x1B);

    screen.presentPage();
}

}  // namespace

int pickBoard(TextScreen& screen, const BoardTable& table, int fromBoard) {
    int selection = fromBoard;
    screen.copyPage(drawingPage, savedPage);
    const int count = table.boardCount;
    int chosen = fromBoard;

    for (;;) {
        drawDialog(screen, table, selection);
        const std::string key = screen.pollKey();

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
        if (key == keys::Up) {
            selection -= 1;
        } else if (key == keys::Down) {
            selection += 1;
        } else if (key == keys::PgDn) {
            selection += kPageStep;
        } else if (key == keys::PgUp) {
            selection -= kPageStep;
        } else if (key == keys::Home) {
            selection = 0;
        } else if (key == keys::End) {
            selection = count;
        }

        if (selection < 0) selection = 0;
        if (selection > count - 1) selection = count - 1;
    }

    screen.copyPage(savedPage, drawingPage);
    return chosen;
}

}  // namespace ba
