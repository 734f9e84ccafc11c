#include "dialogs/world_report_dialog.h"

#include <algorithm>
#include <string>

#include "dialogs/link_words.h"
#include "dialogs/number_format.h"
#include "dialogs/wide_list.h"

namespace ba {

using namespace wide_list;

namespace {

std::string_view faultLabel(LinkFaultKind kind) {
    switch (kind) {
    case LinkFaultKind::OneWay: return "One-way";
    case LinkFaultKind::MissingBoard: return "Missing board";
    case LinkFaultKind::PlacedApart: return "Placed apart";
    }
    return "";
}

ListLine boardLine(const BoardTable& table, std::string_view label, std::uint8_t labelAttribute, int board) {
    ListLine line;
    line.cells.push_back(listCell(kTextColumn, std::string(label), labelAttribute, 13));
    line.cells.push_back(listCell(kNumberColumn, formatNumber(board, 3), kNumber));
    if (table.has(board))
        line.cells.push_back(listCell(kNameColumn, table.boards[static_cast<std::size_t>(board)].name, kValue, kNameWidth));
    line.board = board;
    return line;
}

// A link's line: `label`, the board it leaves, and "east exit to 18 Game
// Over": the board the link leads to, by name too when the world has it, cut
// where the line ends.
ListLine linkLine(const BoardTable& table, std::string_view label, std::uint8_t colour, int board, LinkVia via,
                  int x, int y, int to) {
    ListLine line = boardLine(table, label, colour, board);
    const std::string way = linkWay(via, x, y) + " to " + std::to_string(to);
    line.cells.push_back(listCell(kNoteColumn, way, kLabel, kNoteWidth));
    const int nameColumn = kNoteColumn + static_cast<int>(way.size()) + 1;
    const int room = kNoteColumn + kNoteWidth - nameColumn;
    if (table.has(to) && room > 0)
        line.cells.push_back(listCell(nameColumn, table.boards[static_cast<std::size_t>(to)].name, kValue, room));
    return line;
}

}  // namespace

int showWorldReport(TextScreen& screen, const BoardTable& table, const WorldLinks& links) {
    const int count = table.count();
    WideList list;
    list.caption = "World report";
    list.boardCount = count;

    const std::string reached = std::to_string(links.reachable.size()) + " of " + std::to_string(count);
    ListLine summary;
    summary.cells = {listCell(kTextColumn, "Reachable", kLabel), listCell(17, reached, kValue),
                     listCell(18 + static_cast<int>(reached.size()), "boards from the start board", kLabel)};
    list.fixed.push_back(std::move(summary));

    for (int board : links.unreachable) list.lines.push_back(boardLine(table, "Unreachable", kCaution, board));
    for (const LinkFault& fault : links.faults) {
        const std::uint8_t colour = fault.kind == LinkFaultKind::MissingBoard ? kWarning : kCaution;
        list.lines.push_back(
            linkLine(table, faultLabel(fault.kind), colour, fault.board, fault.via, fault.x, fault.y, fault.to));
    }
    if (list.lines.empty()) {
        ListLine sound;
        sound.cells = {listCell(kTextColumn, "Every board is reachable and every link is sound", kGood)};
        list.lines.push_back(std::move(sound));
    }
    // Links to their own board are no fault: listed after the faults.
    for (const LinkWrap& wrap : links.wraps)
        list.lines.push_back(linkLine(table, wrapLabel(wrap.via), kGood, wrap.board, wrap.via, wrap.x, wrap.y, wrap.to));
    return runWideList(screen, list);
}

}  // namespace ba
