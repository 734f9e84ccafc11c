#include "dialogs/message_box.h"

#include <algorithm>
#include <vector>

#include "dialogs/dialog_style.h"
#include "display/box.h"

namespace ba {

namespace {

constexpr std::size_t kLongestLine = 74;  // two spaces and a frame either side
constexpr std::size_t kMostLines = 4;
constexpr int kTopRow = 12;

// `message` in lines of at most kLongestLine characters, broken after the
// last space that lets a line fit (or inside a word that cannot), at most
// kMostLines of them; the rest is cut.
std::vector<std::string_view> linesOf(std::string_view message) {
    std::vector<std::string_view> lines;
    do {
        if (message.size() <= kLongestLine) {
            lines.push_back(message);
            break;
        }
        std::size_t cut = message.rfind(' ', kLongestLine);
        std::size_t next = cut + 1;
        if (cut == std::string_view::npos || cut == 0) cut = next = kLongestLine;
        lines.push_back(message.substr(0, cut));
        message.remove_prefix(next);
    } while (lines.size() < kMostLines);
    return lines;
}

}  // namespace

void showMessage(TextScreen& screen, std::string_view message) {
    const std::vector<std::string_view> lines = linesOf(message);
    std::size_t widest = 0;
    for (const std::string_view line : lines) widest = std::max(widest, line.size());
    screen.copyPage(drawingPage, savedPage);

    // Framed around the caption's own columns; a message of more than one
    // line starts each line at the first line's column, one row higher for
    // every two lines.
    const int first = centredColumn(widest);
    const int last = first + static_cast<int>(widest) - 1;
    const int top = kTopRow - static_cast<int>(lines.size() - 1) / 2;
    const int bottom = top + static_cast<int>(lines.size()) + 1;
    drawBox(screen, {top, first - 3, bottom, last + 3}, dialog::kRaisedFrame);
    screen.setColours(dialog::kCaption, dialog::kBack);
    if (lines.size() == 1) {
        printCentred(screen, top + 1, lines.front());
    } else {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            screen.moveCursor(top + 1 + static_cast<int>(i), first);
            screen.printText(lines[i]);
        }
    }
    screen.moveCursor(1, 1);
    screen.presentPage();

    while (screen.pollKey().empty()) {
    }

    screen.copyPage(savedPage, drawingPage);
}

}  // namespace ba
