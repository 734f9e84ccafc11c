#pragma once
// The frame and scrolling list of the board info dialog and the world report:
// the pickers' bevelled box on blue, widened to the whole screen, with a
// centred caption, a few fixed lines under it and a sunken list below them
// whose selection stays on the middle row while the list moves.

#include <cstdint>
#include <string>
#include <vector>

#include "console/text_screen.h"

namespace ba {

// One piece of a line: bytes drawn as glyphs from `column`, cut at `width`.
struct ListCell {
    int column = 0;
    std::string text;
    std::uint8_t attribute = 0x1B;
    int width = 0;
};

struct ListLine {
    std::vector<ListCell> cells;
    int board = -1;  // the board Enter centres the map on; -1 when the line leads nowhere
};

struct WideList {
    std::string caption;
    std::vector<ListLine> fixed;  // from row 4 down, above the list; at most 8
    std::vector<ListLine> lines;  // the list
    int boardCount = 0;           // Enter acts only on a line whose board is below this
};

// Where the pieces go: the outer frame, the list's text and its colours.
namespace wide_list {
constexpr int kTopRow = 2;
constexpr int kBottomRow = 24;
constexpr int kLeftColumn = 3;
constexpr int kRightColumn = 78;
constexpr int kCaptionRow = 3;
constexpr int kFirstFixedRow = 4;
constexpr int kTextColumn = 7;  // one blank column inside the sunken list box
constexpr int kTextWidth = 68;  // columns 7..74
constexpr int kLastListRow = 22;

constexpr std::uint8_t colour(int foreground) { return static_cast<std::uint8_t>(0x10 | foreground); }
constexpr std::uint8_t kLabel = colour(3);
constexpr std::uint8_t kValue = colour(11);
constexpr std::uint8_t kNumber = colour(9);
constexpr std::uint8_t kGood = colour(10);
constexpr std::uint8_t kCaution = colour(14);
constexpr std::uint8_t kWarning = colour(12);
}  // namespace wide_list

// A cell at `column` holding `text`, as wide as the text unless `width` says.
ListCell listCell(int column, std::string text, std::uint8_t attribute, int width = 0);

// The row the selection stays on for a list under `fixedLines` fixed lines.
int selectedListRow(std::size_t fixedLines);

// Draws the list and follows Up, Down, PgUp, PgDn, Home and End until Enter
// (returns the selected line's board, or -1 when it leads nowhere) or Esc
// (returns -1).
// The drawing page is put back as it was.
int runWideList(TextScreen& screen, const WideList& list);

}  // namespace ba
