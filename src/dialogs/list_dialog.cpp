#include "dialogs/list_dialog.h"

#include <algorithm>
#include <cstdint>

#include "console/keys.h"
#include "dialogs/dialog_style.h"
#include "display/box.h"

namespace ba {

namespace {

constexpr int kRaisedTopRow = 4;
constexpr int kCaptionRow = 5;
constexpr int kSunkenTopRow = 6;
constexpr int kSunkenBottomRow = 22;
constexpr int kRaisedBottomRow = 23;
constexpr int kRaisedLeftColumn = 16;
constexpr int kSunkenLeftColumn = 18;

constexpr std::uint8_t kRightPointer = 16;
constexpr std::uint8_t kLeftPointer = 17;
constexpr auto kMarkerAttribute = static_cast<std::uint8_t>(colour::attribute(dialog::kCaption, dialog::kBack));

void pokeMarker(TextScreen& screen, int column, std::uint8_t glyph) {
    const int offset = cellOffset(kListSelectedRow, column);
    screen.pokeCell(offset, glyph);
    screen.pokeCell(offset + 1, kMarkerAttribute);
}

}  // namespace

void drawListFrame(TextScreen& screen, const ListDialogShape& shape, std::string_view caption) {
    drawBox(screen, {kRaisedTopRow, kRaisedLeftColumn, kRaisedBottomRow, shape.sunkenRightColumn + 2},
            dialog::kRaisedFrame);
    drawBox(screen, {kSunkenTopRow, kSunkenLeftColumn, kSunkenBottomRow, shape.sunkenRightColumn},
            dialog::kSunkenFrame);
    screen.setColours(dialog::kCaption, dialog::kBack);
    printCentred(screen, kCaptionRow, caption);
}

void drawSelectionMarkers(TextScreen& screen, const ListDialogShape& shape) {
    pokeMarker(screen, kSunkenLeftColumn - 1, kRightPointer);
    pokeMarker(screen, shape.sunkenRightColumn + 1, kLeftPointer);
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
