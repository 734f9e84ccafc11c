#include "dialogs/board_info_dialog.h"

#include <algorithm>
#include <string>

#include "dialogs/link_words.h"
#include "dialogs/number_format.h"
#include "dialogs/wide_list.h"

namespace ba {

using namespace wide_list;

namespace {

constexpr int kLargeBoardBytes = 20000;  // about where the game runs out of memory
constexpr int kNumberColumn = 21;
constexpr int kNameColumn = 25;
constexpr int kNameWidth = 28;
constexpr int kMarkColumn = 54;
constexpr int kMarkWidth = 21;
constexpr int kSecondColumn = 27;  // of the settings
constexpr int kThirdColumn = 49;

int listedBoards(const BoardTable& table) { return std::clamp<int>(table.boardCount, 0, kMaxBoards); }

const BoardEntry* entryOf(const BoardTable& table, int board) {
    if (board < 0 || board >= listedBoards(table)) return nullptr;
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

// The marks of one outgoing link, from the faults the analysis found for it;
// an exit with none of one-way, missing or itself is two-way.
void addMarks(ListLine& line, const WorldLinks& links, int board, LinkVia via, int to, int x, int y) {
    std::vector<LinkFaultKind> kinds;
    for (const LinkFault& fault : links.faults) {
        if (fault.board != board || fault.via != via || fault.to != to) continue;
        if (via == LinkVia::Passage && (fault.x != x || fault.y != y)) continue;
        if (std::find(kinds.begin(), kinds.end(), fault.kind) == kinds.end()) kinds.push_back(fault.kind);
    }
    const bool broken = std::any_of(kinds.begin(), kinds.end(), [](LinkFaultKind kind) {
        return kind == LinkFaultKind::OneWay || kind == LinkFaultKind::MissingBoard || kind == LinkFaultKind::Self;
    });

    int column = kMarkColumn;
    auto add = [&](std::string_view word, std::uint8_t attribute) {
        const int room = kMarkColumn + kMarkWidth - column;
        if (room <= 0) return;
        std::string text = column == kMarkColumn ? std::string(word) : ", " + std::string(word);
        line.cells.push_back(listCell(column, text, attribute, room));
        column += static_cast<int>(text.size());
    };
    if (via != LinkVia::Passage && !broken) add("two-way", kGood);
    for (LinkFaultKind kind : kinds) add(faultWord(kind), kind == LinkFaultKind::MissingBoard ? kWarning : kCaution);
}

std::vector<ListLine> fixedLines(const BoardTable& table, const WorldContents& contents, int board) {
    std::vector<ListLine> lines(5);
    const BoardEntry* entry = entryOf(table, board);

    lines[0].cells = {listCell(kTextColumn, "Board", kLabel), listCell(13, formatNumber(board, 3), kNumber)};
    if (entry) lines[0].cells.push_back(listCell(18, entry->name, kValue, kTextColumn + kTextWidth - 18));

    const int size = entry ? entry->size : 0;
    lines[1].cells = {listCell(kTextColumn, "Size", kLabel),
                      listCell(12, std::to_string(size) + " bytes", size > kLargeBoardBytes ? kWarning : kNumber)};

    if (board < 0 || static_cast<std::size_t>(board) >= contents.boards.size()) {
        lines[4].cells = {listCell(kTextColumn, contents.boards.empty() ? "No world loaded" : "Nothing read of this board",
                                   kCaution, kTextWidth)};
        return lines;
    }
    const BoardContents& read = contents.boards[static_cast<std::size_t>(board)];

    const int objects = read.storedObjectCount + 1;
    lines[1].cells.push_back(listCell(kSecondColumn, "Objects", kLabel));
    lines[1].cells.push_back(listCell(kSecondColumn + 8, std::to_string(objects) + " of " + std::to_string(kMaxObjects),
                                      objects > kMaxObjects || objects < 1 ? kWarning : kValue));
    lines[1].cells.push_back(listCell(kThirdColumn, "Time limit", kLabel));
    lines[1].cells.push_back(listCell(kThirdColumn + 11,
                                      read.timeLimit == 0 ? "none" : std::to_string(read.timeLimit) + " seconds", kValue));

    lines[2].cells = {listCell(kTextColumn, "Dark", kLabel), listCell(12, yesNo(read.dark), kValue),
                      listCell(kSecondColumn, "Maximum shots", kLabel),
                      listCell(kSecondColumn + 14, std::to_string(read.maxShots), kValue),
                      listCell(kThirdColumn, "Re-enter when zapped", kLabel),
                      listCell(kThirdColumn + 21, yesNo(read.reenterWhenZapped), kValue)};

    lines[3].cells = {listCell(kTextColumn, "Message", kLabel),
                      listCell(15, read.message, kValue, kTextColumn + kTextWidth - 15)};

    if (read.damage)
        lines[4].cells = {listCell(kTextColumn,
                                   "Damaged at byte " + std::to_string(read.damage->offset) + ": " + read.damage->reason,
                                   kWarning, kTextWidth)};
    return lines;
}

std::vector<ListLine> linkLines(const BoardTable& table, const WorldLinks& links, int board) {
    std::vector<ListLine> lines;
    const int count = listedBoards(table);
    const BoardEntry* entry = entryOf(table, board);

    for (int direction = North; direction <= East; ++direction) {
        ListLine line;
        line.cells.push_back(listCell(kTextColumn, std::string(exitLabel(direction)), kLabel));
        const int to = entry ? entry->exits[static_cast<std::size_t>(direction)] : 0;
        if (to == 0) {
            line.cells.push_back(listCell(kNameColumn, "none", kLabel));
        } else {
            addTarget(line, table, to);
            addMarks(line, links, board, static_cast<LinkVia>(direction), to, 0, 0);
            if (to > 0 && to < count) line.board = to;
        }
        lines.push_back(std::move(line));
    }

    for (const Passage& passage : links.passages) {
        if (passage.board != board) continue;
        ListLine line;
        line.cells.push_back(listCell(kTextColumn, "Passage " + std::to_string(passage.x) + "," + std::to_string(passage.y),
                                      kLabel, 13));
        addTarget(line, table, passage.to);
        addMarks(line, links, board, LinkVia::Passage, passage.to, passage.x, passage.y);
        if (passage.to >= 0 && passage.to < count) line.board = passage.to;
        lines.push_back(std::move(line));
    }

    // Then every other board whose exits or passages lead here, by board.
    for (int from = 0; from < count; ++from) {
        if (from == board) continue;
        auto leadsHere = [&](const std::string& way) {
            ListLine line;
            line.cells.push_back(listCell(kTextColumn, "Leads here", kLabel));
            addTarget(line, table, from);
            line.cells.push_back(listCell(kMarkColumn, way, kLabel, kMarkWidth));
            line.board = from;
            lines.push_back(std::move(line));
        };
        const auto& exits = table.boards[static_cast<std::size_t>(from)].exits;
        for (int direction = North; direction <= East; ++direction)
            if (board != 0 && exits[static_cast<std::size_t>(direction)] == board)
                leadsHere(linkWay(static_cast<LinkVia>(direction), 0, 0));
        for (const Passage& passage : links.passages)
            if (passage.board == from && passage.to == board) leadsHere(linkWay(LinkVia::Passage, passage.x, passage.y));
    }
    return lines;
}

}  // namespace

int showBoardInfo(TextScreen& screen, const BoardTable& table, const WorldContents& contents,
                  const WorldLinks& links, int board) {
    WideList list;
    list.caption = "Board info";
    list.fixed = fixedLines(table, contents, board);
    list.lines = linkLines(table, links, board);
    list.boardCount = listedBoards(table);
    return runWideList(screen, list);
}

}  // namespace ba
