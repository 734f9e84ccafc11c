#include "world/world_graph.h"

#include <algorithm>
#include <memory>

#include "world/map_layout.h"

namespace ba {

namespace {

std::size_t index(int board) { return static_cast<std::size_t>(board); }

}  // namespace

// A board already on an earlier island is marked Done before the next
// layout: layoutMap places only Unplaced boards and expands only Pending
// ones, so the marked boards are neither placed again nor grown from.
std::vector<Island> layoutIslands(const BoardTable& table, int startBoard) {
    const int count = table.count();
    std::vector<Island> islands;
    std::array<bool, kMaxBoards> mapped{};
    auto grid = std::make_unique<MapGrid>();  // 40 KB, kept off the stack
    BoardPlacement placement{};
    ViewPosition view;

    int next = table.has(startBoard) ? startBoard : -1;
    while (true) {
        if (next < 0) {
            const auto* free = std::find(mapped.begin(), mapped.begin() + count, false);
            if (free == mapped.begin() + count) break;
            next = static_cast<int>(free - mapped.begin());
        }
        grid->clear();
        for (std::size_t b = 0; b < placement.size(); ++b)
            placement[b] = {mapped[b] ? PlacementStatus::Done : PlacementStatus::Unplaced, 0, 0};
        layoutMap(next, table, *grid, placement, view);

        Island island;
        island.start = next;
        int top = kGridSize, left = kGridSize, bottom = -1, right = -1;
        for (std::size_t b = 0; b < placement.size(); ++b) {
            if (mapped[b] || placement[b].status == PlacementStatus::Unplaced) continue;
            mapped[b] = true;
            const Placement& p = placement[b];
            island.cells.push_back({static_cast<int>(b), p.row, p.column});
            top = std::min(top, p.row);
            left = std::min(left, p.column);
            bottom = std::max(bottom, p.row);
            right = std::max(right, p.column);
        }
        for (IslandCell& cell : island.cells) {
            cell.row -= top;
            cell.column -= left;
        }
        island.rows = bottom - top + 1;
        island.columns = right - left + 1;
        islands.push_back(std::move(island));
        next = -1;
    }
    return islands;
}

// The walk keeps, for every board it reaches, the step that reached it;
// the children of each board are then listed in the order they were reached,
// which gives the depth-first listing from the breadth-first tree.
namespace {

// Depth first from the root: each board, then the boards first reached from
// it in the order reached.
void orderDepthFirst(DiscoveryTree& tree, const std::vector<DiscoveryStep>& reached,
                     const std::vector<std::vector<std::size_t>>& children) {
    std::vector<std::size_t> waiting;
    if (!reached.empty()) waiting.push_back(0);
    while (!waiting.empty()) {
        const DiscoveryStep& step = reached[waiting.back()];
        waiting.pop_back();
        tree.steps.push_back(step);
        const auto& below = children[static_cast<std::size_t>(step.board)];
        waiting.insert(waiting.end(), below.rbegin(), below.rend());
    }
}

}  // namespace

DiscoveryTree walkDiscoveryTree(const BoardTable& table, const WorldLinks& links, const WorldWalk& walk) {
    DiscoveryTree tree;
    const int count = links.boardCount;
    std::vector<bool> seen(index(count), false);
    std::vector<DiscoveryStep> reached;
    std::vector<std::vector<std::size_t>> children(index(count));
    if (links.startInWorld) {
        seen[index(links.startBoard)] = true;
        reached.push_back({links.startBoard, -1, LinkVia::North, 0, 0, 0});
    }
    // Round 0 takes open links, round 1 behind ones too, round 2 walled-off
    // ones as well, whose boards stay out of the tree.
    std::vector<int> walledOff;
    for (int round = 0; round < 3; ++round) {
        std::vector<std::size_t> queue(reached.size());
        for (std::size_t i = 0; i < queue.size(); ++i) queue[i] = i;
        std::vector<int> outside;  // this round's walled-off boards, walked on from
        for (std::size_t q = 0; q < queue.size() + outside.size(); ++q) {
            const bool fromTree = q < queue.size();
            const int from = fromTree ? reached[queue[q]].board : outside[q - queue.size()];
            if (static_cast<std::size_t>(from) >= walk.boards.size()) continue;
            const std::vector<BoardLink> out = outgoingLinks(table, links, from);
            for (const BoardLink& link : out) {
                if (!table.has(link.to) || seen[index(link.to)]) continue;
                const WalkLink* walked = walkOf(walk, from, link.via, link.x, link.y);
                const int state = walked == nullptr ? 2 : static_cast<int>(walked->state);
                if (state > round) continue;
                seen[index(link.to)] = true;
                if (round == 2 || !fromTree) {
                    outside.push_back(link.to);
                    walledOff.push_back(link.to);
                    continue;
                }
                const DiscoveryStep& parent = reached[queue[q]];
                DiscoveryStep step{link.to, from, link.via, link.x, link.y, parent.depth + 1};
                step.behind = round == 1;
                step.reasons = round == 1 ? static_cast<WalkReasons>(parent.reasons | walked->reasons) : 0;
                children[index(from)].push_back(reached.size());
                reached.push_back(step);
                queue.push_back(reached.size() - 1);
            }
        }
    }
    orderDepthFirst(tree, reached, children);
    std::sort(walledOff.begin(), walledOff.end());
    tree.walledOff = walledOff;
    for (int b = 0; b < count; ++b)
        if (!seen[index(b)]) tree.unreached.push_back(b);
    return tree;
}

DiscoveryTree discoveryTree(const BoardTable& table, const WorldLinks& links) {
    DiscoveryTree tree;
    const int count = links.boardCount;
    std::vector<bool> seen(index(count), false);
    std::vector<DiscoveryStep> reached;  // in the order reached
    std::vector<std::vector<std::size_t>> children(index(count));

    if (links.startInWorld) {
        seen[index(links.startBoard)] = true;
        reached.push_back({links.startBoard, -1, LinkVia::North, 0, 0, 0});
    }
    for (std::size_t next = 0; next < reached.size(); ++next) {
        const DiscoveryStep from = reached[next];
        for (const BoardLink& link : outgoingLinks(table, links, from.board)) {
            if (!table.has(link.to) || seen[index(link.to)]) continue;
            seen[index(link.to)] = true;
            children[index(from.board)].push_back(reached.size());
            reached.push_back({link.to, from.board, link.via, link.x, link.y, from.depth + 1});
        }
    }

    orderDepthFirst(tree, reached, children);
    for (int b = 0; b < count; ++b)
        if (!seen[index(b)]) tree.unreached.push_back(b);
    return tree;
}

bool placedApartOnIslands(const std::vector<Island>& islands, const BoardLink& link) {
    if (link.via == LinkVia::Passage || (link.mark != LinkMark::TwoWay && link.mark != LinkMark::OneWay)) return false;
    const auto direction = static_cast<std::size_t>(link.via);
    for (const Island& island : islands) {
        const auto from = std::find_if(island.cells.begin(), island.cells.end(),
                                       [&](const IslandCell& cell) { return cell.board == link.from; });
        if (from == island.cells.end()) continue;
        const int row = from->row + kRowStep[direction], column = from->column + kColumnStep[direction];
        return std::none_of(island.cells.begin(), island.cells.end(), [&](const IslandCell& cell) {
            return cell.board == link.to && cell.row == row && cell.column == column;
        });
    }
    return true;  // a board on no island has no neighbours
}

WorldGraph buildWorldGraph(const BoardTable& table, const WorldLinks& links) {
    WorldGraph graph;
    graph.boardCount = links.boardCount;
    graph.startBoard = links.startBoard;
    graph.startInWorld = links.startInWorld;
    for (int b = 0; b < links.boardCount; ++b) {
        const std::vector<BoardLink> outgoing = outgoingLinks(table, links, b);
        graph.edges.insert(graph.edges.end(), outgoing.begin(), outgoing.end());
    }

    graph.islands = layoutIslands(table, links.startBoard);
    graph.islandOf.fill(-1);
    for (std::size_t i = 0; i < graph.islands.size(); ++i)
        for (const IslandCell& cell : graph.islands[i].cells) graph.islandOf[index(cell.board)] = static_cast<int>(i);
    for (const Passage& passage : links.passages) {
        if (passage.to < 0 || passage.to >= kMaxBoards) continue;
        const int from = graph.islandOf[index(passage.board)];
        const int to = graph.islandOf[index(passage.to)];
        if (from >= 0 && to >= 0 && from != to) graph.islandPassages.push_back({from, to, passage});
    }

    graph.discovery = discoveryTree(table, links);
    return graph;
}

}  // namespace ba
