#pragma once
// Folder dialogs/: the dialogs over the map and the board view (board picker,
// world file picker, message box, board info, world report, tree of
// discovery, help screen, an object's program, the world search), their
// number formats and words for links, and what the list dialogs share: the
// frames, the rows of the list, the markers either side of the selection,
// the keys that move it and how it is kept within the list; the board info,
// the world report, the tree, the program listing and the search's places
// on a full-width list. May use: console, display, world.
//
// A list dialog: a raised frame with the caption on the row under its top
// edge, and inside it a sunken frame around the list, whose selection stays on
// the middle row between two markers just outside the sunken frame's sides.
// The pickers put the frames on rows 4..23 from column 16 and rows 6..22 from
// column 18, the list on rows 7..21 from column 20 with the selection on row
// 14; only their right edges differ.

#include <optional>
#include <string>
#include <string_view>

#include "console/text_screen.h"
#include "display/box_drawing.h"

namespace ba {

constexpr int kListFirstRow = 7;
constexpr int kListSelectedRow = 14;
constexpr int kListLastRow = 21;
constexpr int kListTextColumn = 20;
// PgUp and PgDn move the selection by this many entries.
constexpr int kListPageStep = 14;

struct ListDialogShape {
    BoxArea raised;  // the outer frame
    BoxArea sunken;  // the frame around the list
};

// A picker's frames: the sunken one ends at `sunkenRightColumn`, the raised one
// two columns further right.
constexpr ListDialogShape pickerShape(int sunkenRightColumn) {
    return {{4, 16, 23, sunkenRightColumn + 2}, {6, 18, 22, sunkenRightColumn}};
}

// The row the selection stays on: the middle one inside the sunken frame.
constexpr int selectedRow(const ListDialogShape& shape) { return (shape.sunken.topRow + shape.sunken.bottomRow) / 2; }

// Both frames and `caption` centred under the raised frame's top edge, in the
// caption colour.
void drawListFrame(TextScreen& screen, const ListDialogShape& shape, std::string_view caption);

// The index of the entry shown on list row `row` while `selection` is selected
// (outside 0..count-1 for rows above the first and below the last entry).
constexpr int listIndexAt(int row, int selection) { return selection + (row - kListSelectedRow); }

// Writes the two markers (a right-pointing and a left-pointing triangle) on
// the selected row, in the columns either side of the sunken frame, over
// whatever was there.
void drawSelectionMarkers(TextScreen& screen, const ListDialogShape& shape);

// Where `key` moves the selection in a list of `count` entries: one up or
// down, a page up or down, the first or the last entry. Nothing for any other
// key. The result may lie outside the list; clampSelection brings it back.
std::optional<int> steppedSelection(std::string_view key, int selection, int count);

// Which end an empty list (count below 1) leaves the selection at, since no
// index fits: count - 1 or 0.
enum class EmptyListSelection { LastIndex, FirstIndex };

// `selection` kept within 0..count-1.
int clampSelection(int selection, int count, EmptyListSelection whenEmpty);

// The mouse in a list whose selection stays on the middle row of `shape`'s
// sunken frame: a notch of the wheel acts as Up or Down; a click on a row
// that shows an entry selects it, and a second click on the same row soon
// after (the entry it selected has moved to the middle row meanwhile) acts
// as Enter on it. A list turns the mouse on while open (MouseReporting).
class ListMouse {
public:
    // Two clicks on one row at most this long apart are a double click.
    static constexpr FixedTime kDoubleClick = 5000;  // half a second

    // What `key` does in a list of `count` entries around `selection`: the
    // key the list acts on instead (Up, Down or Enter), or, for a click that
    // selects, "" with `selection` moved to the entry clicked. Any other key
    // comes back as it is (and ends a double click).
    std::string translate(std::string key, const ListDialogShape& shape, int& selection, int count,
                          FixedTime now);

    // The next key of `screen`, translated with the time it came (the time is
    // read once the key is there, not when the wait for it began).
    std::string pollKey(TextScreen& screen, const ListDialogShape& shape, int& selection, int count);

private:
    std::optional<int> lastRow_;
    FixedTime lastTime_ = 0;
};

}  // namespace ba
