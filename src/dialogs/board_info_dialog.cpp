#include "dialogs/board_info_dialog.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/link_words.h"
#include "dialogs/number_format.h"
#include "dialogs/wide_list.h"

namespace ba {

using namespace wide_list;

namespace {

constexpr int kLargeBoardBytes = 20000;  // about where the game runs out of memory
constexpr int kSecondColumn = 27;  // of the settings
constexpr int kThirdColumn = 49;


const BoardEntry* entryOf(const BoardTable& table, int board) {
    if (!table.has(board)) return nullptr;
    return &table.boards[static_cast<std::size_t>(board)];
}

std::string yesNo(bool value) { return value ? "yes" : "no"; }

// The number and name of a link's target, at the list's number and name columns.
void addTarget(ListLine& line, const BoardTable& table, int target) {
    line.cells.push_back(listCell(kNumberColumn, formatNumber(target, 3), kNumber));
    if (const BoardEntry* entry = entryOf(table, target))
        line.cells.push_back(listCell(kNameColumn, entry->name, kValue, kNameWidth));
    else
        line.cells.push_back(listCell(kNameColumn, "(no such board)", kWarning, kNameWidth));
}

std::string_view markWord(LinkMark mark) {
    switch (mark) {
    case LinkMark::TwoWay: return "two-way";
    case LinkMark::OneWay: return "one-way";
    case LinkMark::Missing: return "missing board";
    case LinkMark::Wrap: return "itself";
    case LinkMark::Passage: return "";
    }
    return "";
}

std::uint8_t markAttribute(LinkMark mark) {
    switch (mark) {
    case LinkMark::TwoWay:
    case LinkMark::Wrap: return kGood;  // what the author meant, no fault
    case LinkMark::Missing: return kWarning;
    default: return kCaution;
    }
}

using Words = std::vector<std::pair<std::string, std::uint8_t>>;

// The words after a link, one cell each so that each keeps its colour, cut
// at the end of the mark column.
void addWords(ListLine& line, const Words& words) {
    int column = kNoteColumn;
    for (const auto& [word, attribute] : words) {
        if (word.empty()) continue;
        const int room = kNoteColumn + kNoteWidth - column;
        if (room <= 0) return;
        const std::string text = column == kNoteColumn ? word : ", " + word;
        line.cells.push_back(listCell(column, text, attribute, room));
        column += static_cast<int>(text.size());
    }
}

std::vector<ListLine> fixedLines(const BoardTable& table, const WorldContents& contents, int board) {
    std::vector<ListLine> lines(5);
    const BoardEntry* entry = entryOf(table, board);

    lines[0].cells = {listCell(kTextColumn, "Board", kLabel), listCell(13, formatNumber(board, 3), kNumber)};
    if (entry) lines[0].cells.push_back(listCell(18, entry->name, kValue, kTextColumn + kTextWidth - 18));

    const int size = entry ? entry->size : 0;
    lines[1].cells = {listCell(kTextColumn, "Size", kLabel),
                      listCell(12, std::to_string(size) + " bytes", size > kLargeBoardBytes ? kWarning : kNumber)};

    const BoardContents* record = contents.board(board);
    if (record == nullptr) {
        lines[4].cells = {listCell(kTextColumn, contents.boards.empty() ? "No world loaded" : "Nothing read of this board",
                                   kCaution, kTextWidth)};
        return lines;
    }
    const BoardContents& read = *record;

    const FormatDescription& format = describe(read.format);
    const int objects = read.storedObjectCount + 1;
    lines[1].cells.push_back(listCell(kSecondColumn, "Objects", kLabel));
    lines[1].cells.push_back(listCell(kSecondColumn + 8,
                                      std::to_string(objects) + " of " + std::to_string(format.maxObjects),
                                      objects > format.maxObjects || objects < 1 ? kWarning : kValue));
    lines[1].cells.push_back(listCell(kThirdColumn, "Time limit", kLabel));
    lines[1].cells.push_back(listCell(kThirdColumn + 11,
                                      read.timeLimit == 0 ? "none" : std::to_string(read.timeLimit) + " seconds", kValue));

    // Super ZZT boards have no dark flag and no message, but a camera.
    const bool darkAndMessage = format.darkAt != kAbsent;
    lines[2].cells = {darkAndMessage ? listCell(kTextColumn, "Dark", kLabel) : listCell(kTextColumn, "Camera", kLabel),
                      darkAndMessage ? listCell(12, yesNo(read.dark), kValue)
                                     : listCell(14, std::to_string(read.cameraX) + "," + std::to_string(read.cameraY),
                                                kValue, kSecondColumn - 15),
                      listCell(kSecondColumn, "Maximum shots", kLabel),
                      listCell(kSecondColumn + 14, std::to_string(read.maxShots), kValue),
                      listCell(kThirdColumn, "Re-enter when zapped", kLabel),
                      listCell(kThirdColumn + 21, yesNo(read.reenterWhenZapped), kValue)};

    if (darkAndMessage) {
        lines[3].cells = {listCell(kTextColumn, "Message", kLabel),
                          listCell(15, read.message, kValue, kTextColumn + kTextWidth - 15)};
    } else {
        lines[3].cells = {listCell(kTextColumn, "Playfield", kLabel),
                          listCell(17, std::to_string(read.width()) + " x " + std::to_string(read.height()), kValue)};
    }

    if (read.damage)
        lines[4].cells = {listCell(kTextColumn,
                                   "Damaged at byte " + std::to_string(read.damage->offset) + ": " + read.damage->reason,
                                   kWarning, kTextWidth)};
    return lines;
}

// How many columns `words` take when drawn as addWords draws them.
int wordsWidth(const Words& words) {
    int width = 0;
    for (const auto& [word, attribute] : words) {
        if (word.empty()) continue;
        width += static_cast<int>(word.size()) + (width == 0 ? 0 : 2);
    }
    return width;
}

std::uint8_t stateAttribute(LinkState state) {
    switch (state) {
    case LinkState::Open: return kGood;
    case LinkState::Behind: return kCaution;
    case LinkState::WalledOff: return kWarning;
    }
    return kWarning;
}

// A link's line, with its state by walking after its marks when the state
// fits there whole; otherwise (or when a door's key is to be found) the state
// goes on a line of its own under it, with where the key lies. Enter on that
// line follows the link as on the link's own line.
void addLinkLine(std::vector<ListLine>& lines, ListLine line, Words words, const WalkLink* walk,
                 const WorldWalk* world, int from) {
    std::string state;
    std::string hint;
    if (walk != nullptr && world != nullptr) {
        state = linkStateWords(walk->state, walk->reasons);
        hint = keyHint(*world, walk->reasons, from);
    }
    Words withState = words;
    withState.emplace_back(state, walk != nullptr ? stateAttribute(walk->state) : kLabel);
    const bool fits = !state.empty() && hint.empty() && wordsWidth(withState) <= kNoteWidth;
    addWords(line, fits ? withState : words);
    const int board = line.board;
    lines.push_back(std::move(line));
    if (state.empty() || fits) return;

    std::string text = "by walking: " + state;
    if (!hint.empty()) text += "; " + hint;
    ListLine under;
    under.cells.push_back(
        listCell(kNameColumn, text, stateAttribute(walk->state), kTextColumn + kTextWidth - kNameColumn));
    under.board = board;
    lines.push_back(std::move(under));
}

std::vector<ListLine> linkLines(const BoardTable& table, const WorldLinks& links, int board, const WorldWalk* walk) {
    const int count = table.count();
    const BoardLinks found = boardLinks(table, links, board);
    auto leadsTo = [count](int target) { return target >= 0 && target < count ? target : -1; };
    std::vector<ListLine> lines;

    // All four edges, those without an exit too; then the passages.
    for (int direction = North; direction <= East; ++direction) {
        ListLine line;
        line.cells.push_back(listCell(kTextColumn, std::string(exitLabel(direction)), kLabel));
        const auto via = static_cast<LinkVia>(direction);
        const auto exit = std::find_if(found.outgoing.begin(), found.outgoing.end(),
                                       [via](const BoardLink& link) { return link.via == via; });
        if (exit == found.outgoing.end()) {
            line.cells.push_back(listCell(kNameColumn, "none", kLabel));
            lines.push_back(std::move(line));
            continue;
        }
        addTarget(line, table, exit->to);
        line.board = leadsTo(exit->to);
        addLinkLine(lines, std::move(line),
                    {{std::string(markWord(exit->mark)), markAttribute(exit->mark)},
                     {exit->placedApart ? "placed apart" : "", kCaution}},
                    walk != nullptr ? walkOf(*walk, board, via) : nullptr, walk, board);
    }
    for (const BoardLink& passage : found.outgoing) {
        if (passage.via != LinkVia::Passage) continue;
        ListLine line;
        line.cells.push_back(
            listCell(kTextColumn, "Passage " + std::to_string(passage.x) + "," + std::to_string(passage.y), kLabel, 13));
        addTarget(line, table, passage.to);
        line.board = leadsTo(passage.to);
        addLinkLine(lines, std::move(line), {{std::string(markWord(passage.mark)), markAttribute(passage.mark)}},
                    walk != nullptr ? walkOf(*walk, board, LinkVia::Passage, passage.x, passage.y) : nullptr, walk,
                    board);
    }

    // Then every other board whose exits or passages lead here.
    for (const BoardLink& link : found.incoming) {
        ListLine line;
        line.cells.push_back(listCell(kTextColumn, "Leads here", kLabel));
        addTarget(line, table, link.from);
        line.board = leadsTo(link.from);
        addLinkLine(lines, std::move(line),
                    {{linkWay(link.via, link.x, link.y), kLabel},
                     {std::string(markWord(link.mark)), markAttribute(link.mark)}},
                    walk != nullptr ? walkOf(*walk, link.from, link.via, link.x, link.y) : nullptr, walk, link.from);
    }
    return lines;
}

}  // namespace

int showBoardInfo(TextScreen& screen, const BoardTable& table, const WorldContents& contents,
                  const WorldLinks& links, int board, const WorldWalk* walk) {
    WideList list;
    list.caption = "Board info";
    list.fixed = fixedLines(table, contents, board);
    // With the walk the links' states come with their caveat: on the note
    // line, or on a line of its own under it when the board's damage (or
    // that nothing was read of it) holds the note line.
    if (walk != nullptr) {
        ListLine note;
        note.cells = {listCell(kTextColumn, "Link states " + std::string(kWalkNote), kLabel, kTextWidth)};
        if (list.fixed[4].cells.empty())
            list.fixed[4] = std::move(note);
        else
            list.fixed.push_back(std::move(note));
    }
    list.lines = linkLines(table, links, board, walk);
    list.boardCount = table.count();
    return runWideList(screen, list);
}

}  // namespace ba
