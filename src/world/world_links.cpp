#include "world/world_links.h"

#include <algorithm>
#include <memory>

#include "world/map_layout.h"

namespace ba {

namespace {

std::size_t index(int board) { return static_cast<std::size_t>(board); }

int exitOf(const BoardTable& table, int board, int direction) {
    return table.boards[index(board)].exits[static_cast<std::size_t>(direction)];
}

// Whether `to`'s exit in the opposite direction names `from` again. An exit
// of 0 is no exit, so nothing ever leads back to the title screen this way.
bool leadsBack(const BoardTable& table, int from, int direction, int to) {
    return from != 0 && exitOf(table, to, kOpposite[direction]) == from;
}

bool standsOnPassage(const BoardContents& board, const BoardObject& object) {
    return board.onBoard(object.x, object.y) && board.tile(object.x, object.y).element == kPassageElement;
}

// Whether the exit of placed board `from` towards `direction` meets its
// target `to` in the neighbouring cell of the map.
bool placedSideBySide(const BoardPlacement& placement, int from, int direction, int to) {
    const Placement& here = placement[index(from)];
    const Placement& there = placement[index(to)];
    return there.status != PlacementStatus::Unplaced && there.row == here.row + kRowStep[direction] &&
           there.column == here.column + kColumnStep[direction];
}

void findPassages(const WorldContents& contents, int boardCount, WorldLinks& links) {
    const int boards = std::min(boardCount, static_cast<int>(contents.boards.size()));
    for (int i = 0; i < boards; ++i) {
        const BoardContents& board = contents.boards[index(i)];
        for (const BoardObject& object : board.objects)
            if (standsOnPassage(board, object))
                links.passages.push_back({i, object.x, object.y, object.parameters[kPassageDestinationParameter]});
    }
}

// `placement`: the start board's map, or null when there is none to compare
// exits against.
void findFaults(const BoardTable& table, const BoardPlacement* placement, WorldLinks& links) {
    const int count = links.boardCount;
    auto passage = links.passages.begin();
    for (int i = 0; i < count; ++i) {
        const bool placed = placement != nullptr && (*placement)[index(i)].status != PlacementStatus::Unplaced;
        for (int direction = North; direction <= East; ++direction) {
            const int to = exitOf(table, i, direction);
            if (to == 0) continue;
            const LinkVia via = static_cast<LinkVia>(direction);
            if (!table.has(to)) {
                links.faults.push_back({LinkFaultKind::MissingBoard, i, via, to});
                continue;
            }
            if (isWrap(i, to)) {
                links.wraps.push_back({i, via, to});
                continue;
            }
            if (!leadsBack(table, i, direction, to)) links.faults.push_back({LinkFaultKind::OneWay, i, via, to});
            if (placed && !placedSideBySide(*placement, i, direction, to))
                links.faults.push_back({LinkFaultKind::PlacedApart, i, via, to});
        }
        for (; passage != links.passages.end() && passage->board == i; ++passage) {
            if (isWrap(i, passage->to))
                links.wraps.push_back({i, LinkVia::Passage, passage->to, passage->x, passage->y});
            else if (!table.has(passage->to))
                links.faults.push_back(
                    {LinkFaultKind::MissingBoard, i, LinkVia::Passage, passage->to, passage->x, passage->y});
        }
    }
}

void findReachable(const BoardTable& table, WorldLinks& links) {
    const int count = links.boardCount;
    if (count <= 0) return;
    std::vector<std::vector<int>> passagesFrom(index(count));
    for (const Passage& passage : links.passages)
        if (table.has(passage.to)) passagesFrom[index(passage.board)].push_back(passage.to);

    // Board 0 counts as reachable in any case, but its own links lead on
    // only when the player can get onto it (through a passage to it).
    std::vector<bool> seen(index(count), false);
    std::vector<int> waiting;
    auto visit = [&](int to) {
        if (table.has(to) && !seen[index(to)]) {
            seen[index(to)] = true;
            waiting.push_back(to);
        }
    };
    if (links.startInWorld) visit(links.startBoard);
    while (!waiting.empty()) {
        const int board = waiting.back();
        waiting.pop_back();
        for (int direction = North; direction <= East; ++direction) {
            const int to = exitOf(table, board, direction);
            if (to != 0) visit(to);  // 0: no exit
        }
        for (int to : passagesFrom[index(board)]) visit(to);
    }
    seen[0] = true;
    for (int i = 0; i < count; ++i) (seen[index(i)] ? links.reachable : links.unreachable).push_back(i);
}

bool hasPlacedApart(const WorldLinks& links, int from, LinkVia via) {
    return std::any_of(links.faults.begin(), links.faults.end(), [&](const LinkFault& fault) {
        return fault.kind == LinkFaultKind::PlacedApart && fault.board == from && fault.via == via;
    });
}

LinkMark exitMark(const BoardTable& table, int from, int direction, int to) {
    if (!table.has(to)) return LinkMark::Missing;
    if (isWrap(from, to)) return LinkMark::Wrap;
    return leadsBack(table, from, direction, to) ? LinkMark::TwoWay : LinkMark::OneWay;
}

LinkMark passageMark(const BoardTable& table, int from, int to) {
    if (!table.has(to)) return LinkMark::Missing;
    return isWrap(from, to) ? LinkMark::Wrap : LinkMark::Passage;
}

}  // namespace

WorldLinks analyseLinks(const BoardTable& table, const WorldContents& contents, int startBoard,
                        const BoardPlacement& startMap) {
    WorldLinks links;
    links.boardCount = table.count();
    links.startBoard = startBoard;
    links.startInWorld = table.has(startBoard);
    findPassages(contents, links.boardCount, links);
    findFaults(table, links.startInWorld ? &startMap : nullptr, links);
    findReachable(table, links);
    return links;
}

WorldLinks analyseLinks(const BoardTable& table, const WorldContents& contents, int startBoard) {
    // The map as the viewer first shows it, to compare each exit against;
    // none when the start board is not one of the world's.
    auto placement = std::make_unique<BoardPlacement>();
    if (table.has(startBoard)) {
        auto grid = std::make_unique<MapGrid>();
        ViewPosition view;
        layoutMap(startBoard, table, *grid, *placement, view);
    }
    return analyseLinks(table, contents, startBoard, *placement);
}

std::vector<BoardLink> outgoingLinks(const BoardTable& table, const WorldLinks& links, int board) {
    std::vector<BoardLink> outgoing;
    if (!table.has(board)) return outgoing;

    for (int direction = North; direction <= East; ++direction) {
        const int to = exitOf(table, board, direction);
        if (to == 0) continue;
        const LinkVia via = static_cast<LinkVia>(direction);
        outgoing.push_back(
            {board, via, to, 0, 0, exitMark(table, board, direction, to), hasPlacedApart(links, board, via)});
    }
    // The passages lie in board order.
    const auto first = std::lower_bound(links.passages.begin(), links.passages.end(), board,
                                        [](const Passage& passage, int b) { return passage.board < b; });
    for (auto at = first; at != links.passages.end() && at->board == board; ++at)
        outgoing.push_back({board, LinkVia::Passage, at->to, at->x, at->y, passageMark(table, board, at->to), false});
    return outgoing;
}

BoardLinks boardLinks(const BoardTable& table, const WorldLinks& links, int board) {
    BoardLinks result;
    const int count = links.boardCount;
    if (!table.has(board)) return result;
    result.outgoing = outgoingLinks(table, links, board);

    auto passage = links.passages.begin();
    for (int from = 0; from < count; ++from) {
        while (passage != links.passages.end() && passage->board < from) ++passage;
        if (from == board) continue;
        for (int direction = North; direction <= East; ++direction) {
            // An exit of 0 is no exit, never one to the title screen.
            if (board == 0 || exitOf(table, from, direction) != board) continue;
            const LinkVia via = static_cast<LinkVia>(direction);
            result.incoming.push_back({from, via, board, 0, 0, exitMark(table, from, direction, board),
                                       hasPlacedApart(links, from, via)});
        }
        for (auto at = passage; at != links.passages.end() && at->board == from; ++at)
            if (at->to == board)
                result.incoming.push_back({from, LinkVia::Passage, board, at->x, at->y, LinkMark::Passage, false});
    }
    return result;
}

std::string_view linkViaName(LinkVia via) {
    switch (via) {
        case LinkVia::North: return "north";
        case LinkVia::South: return "south";
        case LinkVia::West: return "west";
        case LinkVia::East: return "east";
        case LinkVia::Passage: return "passage";
    }
    return "passage";
}

std::string_view linkFaultName(LinkFaultKind kind) {
    switch (kind) {
        case LinkFaultKind::OneWay: return "one-way";
        case LinkFaultKind::MissingBoard: return "missing-board";
        case LinkFaultKind::PlacedApart: return "placed-apart";
    }
    return "one-way";
}

std::string_view linkMarkName(LinkMark mark) {
    switch (mark) {
        case LinkMark::TwoWay: return "two-way";
        case LinkMark::OneWay: return "one-way";
        case LinkMark::Missing: return "missing-board";
        case LinkMark::Wrap: return "wrap";
        case LinkMark::Passage: return "passage";
    }
    return "passage";
}

}  // namespace ba
