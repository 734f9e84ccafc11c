#include "dialogs/list_dialog.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "console/keys.h"
#include "console/scroll_clock.h"
#include "dialogs/dialog_style.h"
#include "display/box.h"
#include "display/cell_write.h"

namespace ba {

namespace {

constexpr std::uint8_t kRightPointer = 16;
constexpr std::uint8_t kLeftPointer = 17;
constexpr auto kMarkerAttribute = static_cast<std::uint8_t>(colour::attribute(dialog::kCaption, dialog::kBack));

static_assert(selectedRow(pickerShape(63)) == kListSelectedRow);

}  // namespace

void drawListFrame(TextScreen& screen, const ListDialogShape& shape, std::string_view caption) {
    drawBox(screen, shape.raised, dialog::kRaisedFrame);
    drawBox(screen, shape.sunken, dialog::kSunkenFrame);
    screen.setColours(dialog::kCaption, dialog::kBack);
    printCentred(screen, shape.raised.topRow + 1, caption);
}

void drawSelectionMarkers(TextScreen& screen, const ListDialogShape& shape) {
    const int row = selectedRow(shape);
    putCell(screen, row, shape.sunken.leftColumn - 1, kRightPointer, kMarkerAttribute);
    putCell(screen, row, shape.sunken.rightColumn + 1, kLeftPointer, kMarkerAttribute);
}

std::optional<int> steppedSelection(std::string_view key, int selection, int count) {
    if (key == keys::Up) return selection - 1;
    if (key == keys::Down) return selection + 1;
    if (key == keys::PgUp) return selection - kListPageStep;
    if (key == keys::PgDn) return selection + kListPageStep;
    if (key == keys::Home) return 0;
    if (key == keys::End) return count - 1;
    return std::nullopt;
}

int clampSelection(int selection, int count, EmptyListSelection whenEmpty) {
    if (whenEmpty == EmptyListSelection::LastIndex) return std::min(std::max(selection, 0), count - 1);
    return std::max(std::min(selection, count - 1), 0);
}

std::string ListMouse::translate(std::string key, const ListDialogShape& shape, int& selection, int count,
                                 FixedTime now) {
    if (key == keys::WheelUp || key == keys::WheelDown) {
        lastRow_.reset();
        return key == keys::WheelUp ? keys::Up : keys::Down;
    }
    const std::optional<keys::MouseCell> cell = keys::mouseCell(key);
    if (!cell) {
        if (!key.empty()) lastRow_.reset();
        return key;
    }
    const bool onList = cell->row > shape.sunken.topRow && cell->row < shape.sunken.bottomRow &&
                        cell->column > shape.sunken.leftColumn && cell->column < shape.sunken.rightColumn;
    FixedTime since = now - lastTime_;
    if (since < 0) since += kFixedDay;  // over midnight
    if (onList && lastRow_ == cell->row && since <= kDoubleClick) {
        lastRow_.reset();
        return keys::Enter;
    }
    const int index = selection + (cell->row - selectedRow(shape));
    if (!onList || index < 0 || index >= count) {
        lastRow_.reset();
        return "";
    }
    selection = index;
    lastRow_ = cell->row;
    lastTime_ = now;
    return "";
}

std::string ListMouse::pollKey(TextScreen& screen, const ListDialogShape& shape, int& selection, int count) {
    std::string key = screen.pollKey();
    return translate(std::move(key), shape, selection, count, toFixedTime(screen.secondsSinceMidnight()));
}

}  // namespace ba
