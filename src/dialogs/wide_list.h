#pragma once
// The frame and scrolling list of the board info dialog and the world report:
// the pickers' bevelled box on blue, widened to the whole screen, with a
// centred caption, a few fixed lines under it and a sunken list below them
// whose selection stays on the middle row while the list moves.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "console/colours.h"
#include "console/key_map.h"
#include "console/text_screen.h"
#include "dialogs/dialog_style.h"
#include "dialogs/list_dialog.h"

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
    // A list too long to make whole at once: `lineCount` lines, line i made
    // by `makeLine(i)` only when it is drawn or chosen. When `makeLine` is
    // set, `lines` is not read.
    std::size_t lineCount = 0;
    std::function<ListLine(std::size_t)> makeLine;

    std::size_t size() const { return makeLine ? lineCount : lines.size(); }
};

// Where the pieces go: the fixed lines, the list's text and its colours.
namespace wide_list {
constexpr int kFirstFixedRow = 4;
constexpr int kTextColumn = 7;  // one blank column inside the sunken list box
constexpr int kTextWidth = 68;  // columns 7..74

// The columns of a line about a board or a link, alike in every wide list: the
// board's number (three wide) and name, then what is said of the link.
constexpr int kNumberColumn = 21;
constexpr int kNameColumn = 25;
constexpr int kNameWidth = 28;
constexpr int kNoteColumn = 54;
constexpr int kNoteWidth = 21;  // columns 54..74

// The attribute of `foreground` on the dialogs' background.
constexpr std::uint8_t onBack(int foreground) {
    return static_cast<std::uint8_t>(colour::attribute(foreground, dialog::kBack));
}
constexpr std::uint8_t kLabel = onBack(colour::Cyan);
constexpr std::uint8_t kValue = onBack(colour::LightCyan);
constexpr std::uint8_t kNumber = onBack(colour::LightBlue);
constexpr std::uint8_t kGood = onBack(colour::LightGreen);         // a link as it should be
constexpr std::uint8_t kCaution = onBack(colour::Yellow);          // one-way, itself, placed apart, unreachable
constexpr std::uint8_t kWarning = onBack(colour::LightRed);        // a missing board, damage, too large
}  // namespace wide_list

// A cell at `column` holding `text`, as wide as the text unless `width` says.
ListCell listCell(int column, std::string text, std::uint8_t attribute, int width = 0);

// A help row's keys from `column` on: each key, a blank and its words, two
// blanks before the next. Returns the column after the last words.
int appendKeyHints(ListLine& line, const std::vector<KeyGuideLine>& hints, int column);

// The help row of `map`'s keys with the `actions` named, in that order.
template <typename Action>
std::vector<KeyGuideLine> hintsOf(const KeyMap<Action>& map, std::initializer_list<Action> actions) {
    std::vector<KeyGuideLine> hints;
    for (Action action : actions)
        if (const KeyBinding<Action>* binding = map.find(action)) hints.push_back({binding->cap, binding->hint});
    return hints;
}

// The frames of a wide list under `fixedLines` fixed lines: the raised one on
// rows 2..24, columns 3..78; the sunken one from the row after the fixed
// lines (at most 8 of them count) to row 23, columns 5..76.
ListDialogShape wideListShape(std::size_t fixedLines);

// Draws the frames, the fixed lines and the list around line `selection`
// (on the middle row), and presents the page.
void drawWideList(TextScreen& screen, const WideList& list, int selection);

// Draws the list and follows Up, Down, PgUp, PgDn, Home and End (the list
// dialogs' steps, kListPageStep to a page) until Enter
// (returns the selected line's board, or -1 when it leads nowhere) or Esc
// (returns -1).
// The drawing page is put back as it was.
int runWideList(TextScreen& screen, const WideList& list);

// The same steps until Enter (returns the selected line's index, nothing for
// an empty list) or Esc (returns nothing). The drawing page is put back as
// it was.
std::optional<std::size_t> chooseWideListLine(TextScreen& screen, const WideList& list);

}  // namespace ba
