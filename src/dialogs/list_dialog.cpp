#include "dialogs/list_dialog.h"

#include <algorithm>
#include <cstdint>

#include "console/keys.h"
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

}  // namespace ba
