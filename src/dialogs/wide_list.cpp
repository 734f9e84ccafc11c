#include "dialogs/wide_list.h"

#include <algorithm>

#include "console/keys.h"
#include "display/key_tables.h"
#include "display/cell_write.h"

namespace ba {

using namespace wide_list;

namespace {

constexpr std::size_t kMostFixed = 8;

void drawLine(TextScreen& screen, int row, const ListLine& line) {
    for (const ListCell& cell : line.cells) {
        const int last = std::min(cell.column + cell.width - 1, kColumns);
        putBytes(screen, row, cell.column, last, cell.text, cell.attribute);
    }
}

}  // namespace

void drawWideList(TextScreen& screen, const WideList& list, int selection) {
    const ListDialogShape shape = wideListShape(list.fixed.size());
    drawListFrame(screen, shape, list.caption);
    for (std::size_t i = 0; i < list.fixed.size() && i < kMostFixed; ++i)
        drawLine(screen, kFirstFixedRow + static_cast<int>(i), list.fixed[i]);

    const int middle = selectedRow(shape);
    const int count = static_cast<int>(list.size());
    for (int row = shape.sunken.topRow + 1; row < shape.sunken.bottomRow; ++row) {
        const int index = selection + (row - middle);
        if (index < 0 || index >= count) continue;
        const auto at = static_cast<std::size_t>(index);
        if (list.makeLine) {
            drawLine(screen, row, list.makeLine(at));
        } else {
            drawLine(screen, row, list.lines[at]);
        }
    }

    drawSelectionMarkers(screen, shape);

    screen.moveCursor(1, 1);
    screen.presentPage();
}

ListCell listCell(int column, std::string text, std::uint8_t attribute, int width) {
    const int length = static_cast<int>(text.size());
    return ListCell{column, std::move(text), attribute, width > 0 ? width : length};
}

int appendKeyHints(ListLine& line, const std::vector<KeyGuideLine>& hints, int column) {
    for (const KeyGuideLine& hint : hints) {
        line.cells.push_back(listCell(column, std::string(hint.name), kValue));
        column += static_cast<int>(hint.name.size()) + 1;
        line.cells.push_back(listCell(column, std::string(hint.words), kLabel));
        column += static_cast<int>(hint.words.size()) + 2;
    }
    return column;
}

ListDialogShape wideListShape(std::size_t fixedLines) {
    const int sunkenTop = kFirstFixedRow + static_cast<int>(std::min(fixedLines, kMostFixed));
    return {{2, 3, 24, 78}, {sunkenTop, 5, 23, 76}};
}

namespace {

// Runs the list until Enter (the selected line's index) or Esc (-1).
int runList(TextScreen& screen, const WideList& list, const KeyMap<WideListAction>& keys) {
    screen.copyPage(drawingPage, savedPage);
    const int count = static_cast<int>(list.size());
    int selection = 0;
    int chosen = -1;
    const MouseReporting mouse(screen);
    ListMouse pointer;
    const ListDialogShape shape = wideListShape(list.fixed.size());

    for (;;) {
        drawWideList(screen, list, selection);
        const std::string key = pointer.pollKey(screen, shape, selection, count);

        const std::optional<WideListAction> action = keys.actionOf(key);
        if (action == WideListAction::Close) break;
        if (action == WideListAction::Choose) {
            if (selection < count) chosen = selection;
            break;
        }
        if (action == WideListAction::Move) {
            if (const auto stepped = steppedSelection(key, selection, count))
                selection = clampSelection(*stepped, count, EmptyListSelection::FirstIndex);
        }
    }

    screen.copyPage(savedPage, drawingPage);
    return chosen;
}

}  // namespace

int runWideList(TextScreen& screen, const WideList& list) {
    // A line that leads nowhere closes the list as Esc does.
    const int chosen = runList(screen, list, reportKeys());
    if (chosen < 0) return -1;
    const auto at = static_cast<std::size_t>(chosen);
    const int board = list.makeLine ? list.makeLine(at).board : list.lines[at].board;
    return board >= 0 && board < list.boardCount ? board : -1;
}

std::optional<std::size_t> chooseWideListLine(TextScreen& screen, const WideList& list) {
    const int chosen = runList(screen, list, searchResultKeys());
    if (chosen < 0) return std::nullopt;
    return static_cast<std::size_t>(chosen);
}

}  // namespace ba
