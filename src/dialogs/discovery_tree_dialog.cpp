#include "dialogs/discovery_tree_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/keys.h"
#include "dialogs/link_words.h"
#include "dialogs/number_format.h"
#include "dialogs/wide_list.h"
#include "display/key_tables.h"
#include "world/world_graph.h"

namespace ba {

using namespace wide_list;

namespace {

constexpr int kIndent = 2;       // columns a level
// Levels indented in the list's width. A tree deeper than this is shown
// shifted: the levels nearest the root go off to the left, as many as the
// deepest row near the selection needs, so that deeper rows still read as
// deeper; a row that lies further left than the shifted list begins is marked.
constexpr int kDeepest = 12;
constexpr int kNearby = 8;               // rows either side of the selection that the shift looks at
constexpr int kFurtherLeftColumn = kTextColumn - 1;
constexpr char kFurtherLeft = '\x11';    // a triangle pointing left
constexpr int kMarkColumn = 52;  // the fault mark, just before the way
constexpr char kOpenBranch = '\x1F';    // a triangle pointing down
constexpr char kClosedBranch = '\x10';  // a triangle pointing right

// One line of the list: a step of the tree, or a board the tree leaves out.
struct TreeRow {
    int board = 0;
    int depth = 0;
    int parent = -1;  // the board above it in the tree; -1 for the root and the boards outside
    bool inTree = true;
    std::string way;
    bool hasChildren = false;
    std::string behind;  // by walking: what stands in the way of a board reached only past it
    bool walledOff = false;
};

std::vector<TreeRow> treeRows(const DiscoveryTree& tree, int count) {
    std::vector<TreeRow> rows;
    for (std::size_t i = 0; i < tree.steps.size(); ++i) {
        const DiscoveryStep& step = tree.steps[i];
        TreeRow row{step.board, step.depth, step.parent, true,
                    step.parent < 0 ? "start board" : linkWay(step.via, step.x, step.y), false,
                    step.behind ? "behind " + walkReasonText(step.reasons) : std::string()};
        row.hasChildren = i + 1 < tree.steps.size() && tree.steps[i + 1].depth > step.depth;
        rows.push_back(std::move(row));
    }
    for (const int board : tree.walledOff) rows.push_back({board, 0, -1, false, "walled off", false, {}, true});
    for (const int board : tree.unreached)
        rows.push_back({board, 0, -1, false, board == 0 && count > 0 ? "title screen" : "unreachable", false, {}, false});
    return rows;
}

// The rows shown: every row but those under a closed branch.
std::vector<std::size_t> shownRows(const std::vector<TreeRow>& rows, const std::vector<bool>& closed) {
    std::vector<std::size_t> shown;
    int hiddenBelow = -1;  // rows deeper than this lie under a closed branch
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TreeRow& row = rows[i];
        if (row.inTree && hiddenBelow >= 0 && row.depth > hiddenBelow) continue;
        hiddenBelow = -1;
        shown.push_back(i);
        if (row.inTree && row.hasChildren && closed[i]) hiddenBelow = row.depth;
    }
    return shown;
}

bool hasLinkFault(const WorldLinks& links, int board) {
    return std::any_of(links.faults.begin(), links.faults.end(),
                       [board](const LinkFault& fault) { return fault.board == board; });
}

ListLine lineOf(const TreeRow& row, bool closed, const BoardTable& table, const WorldContents& contents,
                const WorldLinks& links, int shift) {
    ListLine line;
    line.board = row.board;
    const int level = row.depth - shift;
    if (row.inTree && level < 0) line.cells.push_back(listCell(kFurtherLeftColumn, std::string(1, kFurtherLeft), kCaution));
    const int indent = kIndent * std::clamp(level, 0, kDeepest);
    const int markColumn = kTextColumn + indent;
    if (row.hasChildren) line.cells.push_back(listCell(markColumn, std::string(1, closed ? kClosedBranch : kOpenBranch), kValue));
    line.cells.push_back(listCell(markColumn + 2, formatNumber(row.board, 3), kNumber));
    const int nameColumn = markColumn + 6;
    const std::string& name = table.boards[static_cast<std::size_t>(row.board)].name;
    const int nameRoom = kMarkColumn - 1 - nameColumn;
    if (row.behind.empty()) {
        line.cells.push_back(listCell(nameColumn, name, kValue, nameRoom));
    } else {
        // The name, then what stands in the way, as much of it as there is room for.
        const int nameWidth = std::min(static_cast<int>(name.size()), std::max(nameRoom - 12, nameRoom / 2));
        line.cells.push_back(listCell(nameColumn, name, kValue, nameWidth));
        const int behindColumn = nameColumn + nameWidth + 1;
        if (behindColumn < kMarkColumn - 1)
            line.cells.push_back(listCell(behindColumn, row.behind, kCaution, kMarkColumn - 1 - behindColumn));
    }

    const BoardContents* read = contents.board(row.board);
    const bool damaged = read != nullptr && read->damage.has_value();
    if (damaged)
        line.cells.push_back(listCell(kMarkColumn, "!", kWarning));
    else if (hasLinkFault(links, row.board))
        line.cells.push_back(listCell(kMarkColumn, "!", kCaution));

    const std::uint8_t wayColour = !row.inTree ? (row.board == 0 && !row.walledOff ? kLabel : kCaution)
                                   : row.parent < 0 ? kGood
                                                    : kLabel;
    line.cells.push_back(listCell(kNoteColumn, row.way, wayColour, kNoteWidth));
    return line;
}

// The levels shifted off to the left while `selection` is selected.
int shiftFor(const std::vector<TreeRow>& rows, const std::vector<std::size_t>& shown, int selection) {
    if (selection < 0 || selection >= static_cast<int>(shown.size())) return 0;
    const TreeRow& selected = rows[shown[static_cast<std::size_t>(selection)]];
    if (!selected.inTree) return 0;
    int deepest = 0;
    const int first = std::max(0, selection - kNearby);
    const int last = std::min(static_cast<int>(shown.size()) - 1, selection + kNearby);
    for (int i = first; i <= last; ++i) {
        const TreeRow& row = rows[shown[static_cast<std::size_t>(i)]];
        if (row.inTree) deepest = std::max(deepest, row.depth);
    }
    // Never so far that the selected row itself lies further left.
    return std::clamp(deepest - kDeepest, 0, selected.depth);
}

std::vector<ListLine> fixedLines(const WorldLinks& links, int count, int shift, bool walking) {
    std::vector<ListLine> lines(walking ? 3 : 2);
    if (walking)
        lines[2].cells = {listCell(kTextColumn, "By walking: open links first; objects may open or close ways", kLabel)};
    const std::string reached = std::to_string(links.reachable.size()) + " of " + std::to_string(count);
    const int after = 18 + static_cast<int>(reached.size());
    lines[0].cells = {listCell(kTextColumn, "Reachable", kLabel), listCell(17, reached, kValue),
                      listCell(after, "boards from the start board", kLabel)};
    if (shift > 0) {
        const std::string levels = std::string(1, kFurtherLeft) + " " + std::to_string(shift) +
                                   (shift == 1 ? " level" : " levels") + " left";
        lines[0].cells.push_back(listCell(after + 29, levels, kCaution));
    }
    const int legend = appendKeyHints(lines[1], hintsOf(treeKeys(), {TreeAction::Open, TreeAction::Centre, TreeAction::View}),
                                      kTextColumn);
    lines[1].cells.push_back(listCell(legend, "!", kCaution));
    lines[1].cells.push_back(listCell(legend + 2, "a fault (I)", kLabel));
    return lines;
}

}  // namespace

TreeChoice showDiscoveryTree(TextScreen& screen, const BoardTable& table, const WorldContents& contents,
                             const WorldLinks& links, int currentBoard, const WorldWalk* walk) {
    const int count = table.count();
    WideList list;
    list.caption = "Tree of discovery";
    list.boardCount = count;

    std::vector<TreeRow> rows;
    if (contents.boards.empty()) {
        ListLine none;
        none.cells = {listCell(kTextColumn, "No world loaded", kCaution)};
        list.lines.push_back(std::move(none));
    } else {
        list.fixed = fixedLines(links, count, 0, walk != nullptr);
        rows = treeRows(walk != nullptr ? walkDiscoveryTree(table, links, *walk) : discoveryTree(table, links), count);
    }
    std::vector<bool> closed(rows.size(), false);

    std::vector<std::size_t> shown = shownRows(rows, closed);
    int shift = 0;
    const auto fill = [&] {
        if (rows.empty()) return;
        list.lines.clear();
        for (const std::size_t i : shown)
            list.lines.push_back(lineOf(rows[i], closed[i], table, contents, links, shift));
        list.fixed = fixedLines(links, count, shift, walk != nullptr);
    };
    const auto lineOfRow = [&](std::size_t row) {
        return static_cast<int>(std::find(shown.begin(), shown.end(), row) - shown.begin());
    };
    fill();

    int selection = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].board == currentBoard) {
            selection = lineOfRow(i);
            break;
        }

    screen.copyPage(drawingPage, savedPage);
    TreeChoice choice;
    const MouseReporting mouse(screen);
    ListMouse pointer;
    for (;;) {
        if (const int wanted = shiftFor(rows, shown, selection); wanted != shift) {
            shift = wanted;
            fill();
        }
        drawWideList(screen, list, selection);
        const int lineCount = static_cast<int>(list.lines.size());
        const std::string key = pointer.pollKey(screen, wideListShape(list.fixed.size()), selection, lineCount);
        const bool onRow = !rows.empty() && selection >= 0 && selection < static_cast<int>(shown.size());
        const std::size_t row = onRow ? shown[static_cast<std::size_t>(selection)] : 0;

        const std::optional<TreeAction> action = treeKeys().actionOf(key);
        if (action == TreeAction::Leave) break;
        if (action == TreeAction::Centre || action == TreeAction::View) {
            if (onRow) {
                choice.kind = action == TreeAction::Centre ? TreeChoice::Kind::Centre : TreeChoice::Kind::View;
                choice.board = rows[row].board;
                break;
            }
            if (action == TreeAction::Centre) break;
            continue;
        }
        if (onRow && action == TreeAction::Open && rows[row].hasChildren && closed[row]) {
            closed[row] = false;
        } else if (onRow && action == TreeAction::Close && rows[row].hasChildren && !closed[row]) {
            closed[row] = true;
        } else if (onRow && action == TreeAction::Close && rows[row].parent >= 0) {
            // On a leaf or a closed branch: up to the board it hangs under.
            std::size_t up = row;
            while (up > 0 && rows[up].depth >= rows[row].depth) --up;
            selection = lineOfRow(up);
            continue;
        } else if (action == TreeAction::Move) {
            if (const auto stepped = steppedSelection(key, selection, lineCount))
                selection = clampSelection(*stepped, lineCount, EmptyListSelection::FirstIndex);
            continue;
        } else {
            continue;
        }
        shown = shownRows(rows, closed);
        fill();
        selection = lineOfRow(row);
    }
    screen.copyPage(savedPage, drawingPage);
    return choice;
}

}  // namespace ba
