#include "dialogs/message_box.h"

#include "dialogs/dialog_style.h"
#include "display/box.h"

namespace ba {

namespace {

constexpr std::size_t kLongestMessage = 74;  // two spaces and a frame either side
constexpr int kTopRow = 12;
constexpr int kMessageRow = 13;
constexpr int kBottomRow = 14;

}  // namespace

void showMessage(TextScreen& screen, std::string_view message) {
    if (message.size() > kLongestMessage) message = message.substr(0, kLongestMessage);
    screen.copyPage(drawingPage, savedPage);

    // Framed around the caption's own columns.
    const int first = centredColumn(message.size());
    const int last = first + static_cast<int>(message.size()) - 1;
    drawBox(screen, {kTopRow, first - 3, kBottomRow, last + 3}, dialog::kRaisedFrame);
    screen.setColours(dialog::kCaption, dialog::kBack);
    printCentred(screen, kMessageRow, message);
    screen.moveCursor(1, 1);
    screen.presentPage();

    while (screen.pollKey().empty()) {
    }

    screen.copyPage(savedPage, drawingPage);
}

}  // namespace ba
