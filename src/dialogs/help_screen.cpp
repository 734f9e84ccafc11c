#include "dialogs/help_screen.h"

#include <cstdint>

#include "display/cell_write.h"
#include "dialogs/wide_list.h"

namespace ba {

using namespace wide_list;

namespace {

// A heading when `what` is null; a key and what it does otherwise; a note
// across both when `key` is empty.
struct HelpLine {
    const char* key;
    const char* what;
};

constexpr const char* kMove = "\x18\x19 PgUp PgDn";

constexpr HelpLine kLeft[] = {
    {"Map", nullptr},
    {"Arrow keys", "move one board"},
    {"B, L", "board, file list"},
    {"V", "view the board"},
    {"I, W", "board info, report"},
    {"T", "tree of discovery"},
    {"/", "search the world"},
    {"? or F1", "these keys"},
    {"Esc", "quit"},
    {"Board list", nullptr},
    {kMove, "move; Home, End"},
    {"Enter, space", "choose; Esc cancel"},
    {"File list", nullptr},
    {kMove, "move; Home, End"},
    {"A-Z, 0-9", "jump to a file"},
    {"Enter, Esc", "load, cancel"},
    {"Tile cursor: C shows, C/Esc hide", nullptr},
    {"\x18\x19\x1B\x1A Enter", "move, open program"},
};

constexpr HelpLine kRight[] = {
    {"Board info, world report", nullptr},
    {kMove, "move; Home, End"},
    {"Enter", "re-centre the map"},
    {"Esc", "close"},
    {"Tree of discovery", nullptr},
    {"\x1A \x1B", "open, close branch"},
    {"Enter, V", "centre, board view"},
    {"Esc", "close"},
    {"Board view", nullptr},
    {"Arrow keys", "walk off that edge"},
    {"Shift+arrows", "pan a large board"},
    {"Tab Shift+Tab", "select a passage"},
    {"Enter", "go through it"},
    {"C", "tile cursor"},
    {"I, B, /", "info, list, search"},
    {"? or F1", "these keys"},
    {"Esc", "back to the map"},
    {"", "Invisible, fake walls are shown"},
};

constexpr int kFirstRow = 5;
constexpr int kLeftText = 7;
constexpr int kRightText = 42;
constexpr int kKeyWidth = 13;
constexpr int kWhatWidth = 18;
constexpr std::uint8_t kHeading = onBack(dialog::kCaption);
constexpr std::uint8_t kKey = onBack(colour::White);
constexpr std::uint8_t kWhat = onBack(colour::Cyan);

template <std::size_t N>
void drawColumn(TextScreen& screen, const HelpLine (&lines)[N], int column) {
    int row = kFirstRow;
    for (const HelpLine& line : lines) {
        const int end = column + 2 + kKeyWidth + kWhatWidth - 1;
        if (line.what == nullptr) {
            putBytes(screen, row, column, end, line.key, kHeading);
        } else if (line.key[0] == '\0') {
            putBytes(screen, row, column + 1, end, line.what, kWhat);
        } else {
            putBytes(screen, row, column + 1, column + kKeyWidth, line.key, kKey);
            putBytes(screen, row, column + 2 + kKeyWidth, end, line.what, kWhat);
        }
        ++row;
    }
}

}  // namespace

void showHelp(TextScreen& screen) {
    screen.copyPage(drawingPage, savedPage);
    drawListFrame(screen, wideListShape(0), "Keys - any key goes back");
    drawColumn(screen, kLeft, kLeftText);
    drawColumn(screen, kRight, kRightText);
    screen.moveCursor(1, 1);
    screen.presentPage();

    while (screen.pollKey().empty()) {
    }

    screen.copyPage(savedPage, drawingPage);
}

}  // namespace ba
