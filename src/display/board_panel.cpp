#include "display/board_panel.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "display/board_view.h"
#include "display/cell_write.h"
#include "display/key_tables.h"
#include "display/tile_text.h"

namespace ba {

namespace {

constexpr int kLeft = kPanelFirstColumn + 1;  // one blank column beside the playfield
constexpr int kRight = kPanelLastColumn;
constexpr std::size_t kWidth = static_cast<std::size_t>(kRight - kLeft + 1);

constexpr std::uint8_t kBlank = 0x10;    // blue
constexpr std::uint8_t kHeading = 0x1E;  // yellow on blue
constexpr std::uint8_t kValue = 0x1F;    // white on blue
constexpr std::uint8_t kDim = 0x17;      // light grey on blue
constexpr std::uint8_t kFact = 0x1B;     // light cyan on blue
constexpr std::uint8_t kWarning = 0x1C;  // light red on blue
constexpr std::uint8_t kKey = 0x70;      // black on light grey, the keys' caps
constexpr std::uint8_t kSelected = 0x3F; // white on cyan

// Rows of the panel.
constexpr int kNumberRow = 1;
constexpr int kNameRow = 2;
constexpr std::size_t kNameLines = 3;
constexpr int kWindowRow = 5;  // a board larger than the playfield: the part shown
constexpr int kExitRow = 6;  // north, south, west, east below one another
constexpr int kPanRow = 10;  // and the keys that move the part shown
constexpr int kObjectsRow = 11;  // and "Dark" behind the count
constexpr int kDamageRow = 12;   // and the offset on the row below
constexpr int kPassageHeadingRow = 14;
constexpr int kPassageRow = 15;
constexpr int kPassageLines = 3;  // then a "+n more" line
constexpr int kTileRow = 11;      // the cursor's tile, in place of the rows from the objects
constexpr int kTileLastRow = 18;  // to the passages
constexpr int kNoteRow = 19;
constexpr int kKeysRow = 20;

constexpr std::array<std::uint8_t, 4> kExitArrows{0x18, 0x19, 0x1B, 0x1A};  // north, south, west, east
constexpr std::uint8_t kRightArrow = 0x1A;

// `before`, the number, `after`: built by appending, which g++ does not
// mistake for overlapping copies in optimised builds as it does `a + b + c`.
std::string numbered(std::string_view before, long long number, std::string_view after = {}) {
    std::string out(before);
    out += std::to_string(number);
    out += after;
    return out;
}

int text(TextScreen& screen, int row, int column, std::string_view bytes, std::uint8_t attribute) {
    return putBytes(screen, row, column, kRight, bytes, attribute);
}

void clearPanel(TextScreen& screen) {
    for (int row = 1; row <= kRows; ++row) {
        for (int column = kPanelFirstColumn; column <= kPanelLastColumn; ++column) {
            putCell(screen, row, column, ' ', kBlank);
        }
    }
}

// "12 Town Square", or the number and a warning for boards the world lacks.
void boardReference(TextScreen& screen, int row, int column, const BoardTable& table, int board,
                    std::uint8_t attribute) {
    column = text(screen, row, column, numbered("", board, " "), attribute);
    if (table.has(board)) {
        text(screen, row, column, table.boards[static_cast<std::size_t>(board)].name, attribute);
    } else {
        text(screen, row, column, "no such board", kWarning);
    }
}

std::array<int, 4> exitsOf(const BoardViewContent& content) {
    std::array<int, 4> exits{};
    const bool inTable = content.number >= 0 && content.number < kMaxBoards;
    for (std::size_t i = 0; i < exits.size(); ++i) {
        exits[i] = inTable ? content.table.boards[static_cast<std::size_t>(content.number)].exits[i]
                           : content.board.exits[i];
    }
    return exits;
}

void drawExits(TextScreen& screen, const BoardViewContent& content) {
    const std::array<int, 4> exits = exitsOf(content);
    for (std::size_t i = 0; i < exits.size(); ++i) {
        const int row = kExitRow + static_cast<int>(i);
        putCell(screen, row, kLeft, kExitArrows[i], kHeading);
        if (exits[i] == 0) {
            text(screen, row, kLeft + 2, "-", kDim);
        } else {
            boardReference(screen, row, kLeft + 2, content.table, exits[i], kValue);
        }
    }
}

void drawPassages(TextScreen& screen, const BoardViewContent& content) {
    const int count = static_cast<int>(content.passages.size());
    const bool selected = content.selectedPassage >= 0 && content.selectedPassage < count;
    std::string heading = numbered("Passages: ", count);
    if (selected) heading = numbered("Passage ", content.selectedPassage + 1, " of ") + std::to_string(count);
    text(screen, kPassageHeadingRow, kLeft, heading, kHeading);

    // The lines scroll so that the selected passage is always among them.
    int first = 0;
    if (selected) first = std::max(0, content.selectedPassage - (kPassageLines - 1));
    for (int line = 0; line < kPassageLines && first + line < count; ++line) {
        const int index = first + line;
        const Passage& passage = content.passages[static_cast<std::size_t>(index)];
        const int row = kPassageRow + line;
        const std::uint8_t attribute = index == content.selectedPassage ? kSelected : kValue;
        if (attribute == kSelected) {
            for (int column = kLeft; column <= kRight; ++column) putCell(screen, row, column, ' ', kSelected);
        }
        int column = text(screen, row, kLeft, numbered("", passage.x, ",") + std::to_string(passage.y), attribute);
        putCell(screen, row, column + 1, kRightArrow, attribute);
        boardReference(screen, row, column + 3, content.table, passage.to, attribute);
    }
    if (count > first + kPassageLines) {
        text(screen, kPassageRow + kPassageLines, kLeft, numbered("+", count - first - kPassageLines, " more"),
             kDim);
    }
}

// A help row: one or two keys with their words, taken from the tables.
struct KeyLine {
    KeyGuideLine first;
    KeyGuideLine second = {};
};

template <typename Action>
KeyGuideLine hintOf(const KeyMap<Action>& map, Action action) {
    const KeyBinding<Action>* binding = map.find(action);
    return binding == nullptr ? KeyGuideLine{} : KeyGuideLine{binding->cap, binding->hint};
}

void drawKeys(TextScreen& screen, bool cursorShown) {
    using B = BoardViewAction;
    const KeyMap<B>& view = boardViewKeys();
    const KeyMap<CursorAction>& cursor = cursorKeys();
    const std::array<KeyLine, 6> keyLines{{
        {hintOf(view, B::WalkNorth)},
        {hintOf(view, B::NextPassage)},
        {hintOf(view, B::PreviousPassage)},
        {hintOf(view, B::GoThrough)},
        {hintOf(view, B::Info), hintOf(view, B::Boards)},
        {hintOf(view, B::Back), hintOf(view, B::Help)},
    }};
    const std::array<KeyLine, 6> cursorLines{{
        {hintOf(cursor, CursorAction::Up)},
        {hintOf(cursor, CursorAction::Open)},
        {hintOf(cursor, CursorAction::Hide)},
        {hintOf(view, B::NextPassage)},
        {hintOf(view, B::Search), hintOf(view, B::Info)},
        {hintOf(view, B::Boards), hintOf(view, B::Help)},
    }};
    int row = kKeysRow;
    for (const KeyLine& line : cursorShown ? cursorLines : keyLines) {
        int column = text(screen, row, kLeft, line.first.name, kKey);
        column = text(screen, row, column + 1, line.first.words, kValue);
        if (!line.second.name.empty()) {
            column = text(screen, row, column + 2, line.second.name, kKey);
            text(screen, row, column + 1, line.second.words, kValue);
        }
        ++row;
    }
}

void drawTile(TextScreen& screen, const BoardViewContent& content, TilePosition cursor, int lastRow = kTileLastRow) {
    if (!content.board.onBoard(cursor.x, cursor.y)) return;
    int row = kTileRow;
    for (const TileLine& line : describeTile(content.board, content.table, cursor.x, cursor.y, kWidth)) {
        if (row > lastRow) break;
        const std::string_view bytes = line.text;
        const std::uint8_t tone = line.tone == TileTone::Fact ? kFact : line.tone == TileTone::Dim ? kDim : kValue;
        const int column = text(screen, row, kLeft, bytes.substr(0, line.labelLength), kHeading);
        text(screen, row, column, bytes.substr(line.labelLength), tone);
        ++row;
    }
}

}  // namespace

std::vector<std::string_view> wrapName(std::string_view name, std::size_t width, std::size_t maxLines) {
    std::vector<std::string_view> lines;
    if (width == 0) return lines;
    while (!name.empty() && lines.size() < maxLines) {
        if (name.size() <= width) {
            lines.push_back(name);
            break;
        }
        std::size_t cut = name.rfind(' ', width);
        if (cut == std::string_view::npos || cut == 0) cut = width;
        lines.push_back(name.substr(0, cut));
        name.remove_prefix(cut);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    }
    return lines;
}

std::span<const Passage> passagesOn(std::span<const Passage> all, int board) {
    const auto first = std::find_if(all.begin(), all.end(), [board](const Passage& p) { return p.board == board; });
    const auto last = std::find_if(first, all.end(), [board](const Passage& p) { return p.board != board; });
    return {first, last};
}

namespace {

// The walk's rows: the tints' legend, that they are by walking, and below
// them from `stateRow` the state of the passage selected (or of the link
// under the cursor).
constexpr int kLegendRow = 11;
constexpr int kWalkNoteRow = 13;
constexpr int kStateRow = 15;
constexpr int kCursorTileLines = 4;  // the tile's lines above the state while the cursor is shown

void swatch(TextScreen& screen, int row, int column, WalkTint tint, std::string_view words) {
    putCell(screen, row, column, 0xDB, static_cast<std::uint8_t>(0x10 | static_cast<int>(tint)));
    text(screen, row, column + 1, words, kValue);
}

void drawWalkLegend(TextScreen& screen) {
    swatch(screen, kLegendRow, kLeft, WalkTint::Open, "open");
    swatch(screen, kLegendRow, kLeft + 7, WalkTint::Behind, "behind");
    swatch(screen, kLegendRow + 1, kLeft, WalkTint::Entry, "entry");
    swatch(screen, kLegendRow + 1, kLeft + 7, WalkTint::Link, "link");
    text(screen, kWalkNoteRow, kLeft, "By walking: objects", kDim);
    text(screen, kWalkNoteRow + 1, kLeft, "may open/close ways", kDim);
}

// "North exit:" or "Passage 10,5:" and the state, wrapped.
void drawLinkState(TextScreen& screen, int row, const WalkLink& link) {
    std::string heading;
    if (link.via == LinkVia::Passage) {
        heading = numbered("Passage ", link.x, ",") + std::to_string(link.y) + ":";
    } else {
        heading = std::string(linkViaName(link.via)) + " exit:";
        heading[0] = static_cast<char>(heading[0] - 'a' + 'A');
    }
    text(screen, row, kLeft, heading, kHeading);
    const std::string words = linkStateWords(link.state, link.reasons);
    const std::uint8_t tone = link.state == LinkState::Open ? kFact : kWarning;
    int line = row + 1;
    for (std::string_view part : wrapName(words, kWidth, static_cast<std::size_t>(kTileLastRow - row))) text(screen, line++, kLeft, part, tone);
}

// The link of the board's walk at the cursor: a passage on its tile, else
// the exit whose edge the tile lies on.
const WalkLink* linkUnder(const BoardViewContent& content, TilePosition cursor) {
    for (const WalkLink& link : content.walk->links)
        if (link.via == LinkVia::Passage && link.x == cursor.x && link.y == cursor.y) return &link;
    for (const WalkLink& link : content.walk->links) {
        if (link.via == LinkVia::Passage) continue;
        if ((link.via == LinkVia::North && cursor.y == 1) || (link.via == LinkVia::South && cursor.y == content.board.height()) ||
            (link.via == LinkVia::West && cursor.x == 1) || (link.via == LinkVia::East && cursor.x == content.board.width()))
            return &link;
    }
    return nullptr;
}

void drawWalk(TextScreen& screen, const BoardViewContent& content) {
    drawWalkLegend(screen);
    const int count = static_cast<int>(content.passages.size());
    if (content.selectedPassage < 0 || content.selectedPassage >= count) return;
    const Passage& passage = content.passages[static_cast<std::size_t>(content.selectedPassage)];
    for (const WalkLink& link : content.walk->links)
        if (link.via == LinkVia::Passage && link.x == passage.x && link.y == passage.y) drawLinkState(screen, kStateRow, link);
}

}  // namespace

void drawBoardPanel(TextScreen& screen, const BoardViewContent& content) {
    clearPanel(screen);

    text(screen, kNumberRow, kLeft, numbered("Board ", content.number), kHeading);
    const std::vector<std::string_view> nameLines = wrapName(content.board.name, kWidth, kNameLines);
    for (std::size_t i = 0; i < nameLines.size(); ++i) {
        text(screen, kNameRow + static_cast<int>(i), kLeft, nameLines[i], kValue);
    }

    if (boardScrolls(content.board)) {
        const PlayfieldWindow& shown = content.window;
        std::string part = numbered("x ", shown.left, "-");
        part += numbered("", std::min(shown.left + kPlayfieldColumns - 1, content.board.width()), " y ");
        part += numbered("", shown.top, "-");
        part += std::to_string(std::min(shown.top + kPlayfieldRows - 1, content.board.height()));
        text(screen, kWindowRow, kLeft, part, kFact);
        const int column = text(screen, kPanRow, kLeft, "Shift+\x18\x19\x1B\x1A", kKey);
        text(screen, kPanRow, column + 1, "Pan", kValue);
    }

    drawExits(screen, content);

    if (content.cursor && content.walk != nullptr) {
        drawTile(screen, content, *content.cursor, kTileRow + kCursorTileLines - 1);
        if (const WalkLink* link = linkUnder(content, *content.cursor)) {
            drawLinkState(screen, kStateRow, *link);
        } else {
            text(screen, kStateRow, kLeft, "By walking: objects", kDim);
            text(screen, kStateRow + 1, kLeft, "may open/close ways", kDim);
        }
    } else if (content.cursor) {
        drawTile(screen, content, *content.cursor);
    } else if (content.walk != nullptr) {
        drawWalk(screen, content);
    } else {
        const int afterCount = text(screen, kObjectsRow, kLeft,
                                    numbered("Objects: ", static_cast<long long>(content.board.objects.size())), kValue);
        if (content.board.dark) text(screen, kObjectsRow, afterCount + 2, "Dark", kFact);
        if (content.board.damage) {
            text(screen, kDamageRow, kLeft, "Damaged at byte", kWarning);
            text(screen, kDamageRow + 1, kLeft, numbered("", content.board.damage->offset), kWarning);
        }
        drawPassages(screen, content);
    }
    text(screen, kNoteRow, kLeft, content.note, kWarning);
    drawKeys(screen, content.cursor.has_value());
}

}  // namespace ba
