#include "dialogs/help_screen.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "console/keys.h"
#include "display/cell_write.h"
#include "display/key_tables.h"
#include "dialogs/wide_list.h"

namespace ba {

using namespace wide_list;

namespace {

constexpr int kFirstRow = 5;
constexpr int kLastRow = 22;
constexpr int kShownLines = kLastRow - kFirstRow + 1;
constexpr int kKeyColumn = kTextColumn;
constexpr int kWhatColumn = kKeyColumn + 18;
constexpr int kLastColumn = kTextColumn + kTextWidth - 1;
constexpr int kMoreColumn = 70;  // on the list frame's edges: more lines above, below
constexpr std::uint8_t kHeading = onBack(dialog::kCaption);
constexpr std::uint8_t kKey = onBack(colour::White);
constexpr std::uint8_t kWhat = onBack(colour::Cyan);
constexpr std::uint8_t kUpMark = 30;    // an up-pointing triangle
constexpr std::uint8_t kDownMark = 31;  // a down-pointing triangle

struct Line {
    enum class Kind { Heading, Key, Note } kind;
    std::string_view key;
    std::string_view what;
};

std::vector<Line> helpLines() {
    static const std::vector<KeyGuide> guides = keyGuides();
    std::vector<Line> lines;
    for (const KeyGuide& guide : guides) {
        lines.push_back({Line::Kind::Heading, guide.heading, {}});
        for (const KeyGuideLine& key : guide.lines) lines.push_back({Line::Kind::Key, key.name, key.words});
        if (!guide.note.empty()) lines.push_back({Line::Kind::Note, {}, guide.note});
    }
    return lines;
}

void drawLines(TextScreen& screen, const std::vector<Line>& lines, int top) {
    const ListDialogShape shape = wideListShape(0);
    drawListFrame(screen, shape, "Keys - \x18\x19 PgUp PgDn scroll, any other key goes back");
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        const int index = top + row - kFirstRow;
        if (index >= static_cast<int>(lines.size())) break;
        const Line& line = lines[static_cast<std::size_t>(index)];
        switch (line.kind) {
        case Line::Kind::Heading: putBytes(screen, row, kKeyColumn, kLastColumn, line.key, kHeading); break;
        case Line::Kind::Note: putBytes(screen, row, kKeyColumn + 1, kLastColumn, line.what, kWhat); break;
        case Line::Kind::Key: {
            const int end = putBytes(screen, row, kKeyColumn + 1, kLastColumn, line.key, kKey);
            putBytes(screen, row, std::max(kWhatColumn, end + 2), kLastColumn, line.what, kWhat);
            break;
        }
        }
    }
    if (top > 0) putCell(screen, shape.sunken.topRow, kMoreColumn, kUpMark, kHeading);
    if (top + kShownLines < static_cast<int>(lines.size()))
        putCell(screen, shape.sunken.bottomRow, kMoreColumn, kDownMark, kHeading);
    screen.moveCursor(1, 1);
    screen.presentPage();
}

}  // namespace

void showHelp(TextScreen& screen) {
    screen.copyPage(drawingPage, savedPage);
    const std::vector<Line> lines = helpLines();
    const int lastTop = std::max(0, static_cast<int>(lines.size()) - kShownLines);
    int top = 0;
    bool changed = true;
    for (;;) {
        if (changed) {
            screen.copyPage(savedPage, drawingPage);
            drawLines(screen, lines, top);
        }
        const std::string key = screen.pollKey();
        changed = false;
        if (key.empty()) continue;
        if (helpScreenKeys().actionOf(key) != HelpAction::Scroll) break;
        // The list's steps move the first line shown: a line, a page, the ends.
        const int stepped = steppedSelection(key, top, static_cast<int>(lines.size())).value_or(top);
        const int moved = key == keys::End ? lastTop : std::clamp(stepped, 0, lastTop);
        changed = moved != top;
        top = moved;
    }
    screen.copyPage(savedPage, drawingPage);
}

}  // namespace ba
