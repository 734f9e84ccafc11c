#include "dialogs/world_report_dialog.h"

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

std::string_view faultLabel(LinkFaultKind kind) {
    switch (kind) {
    case LinkFaultKind::OneWay: return "One-way";
    case LinkFaultKind::MissingBoard: return "Missing board";
    case LinkFaultKind::PlacedApart: return "Placed apart";
    }
    return "";
}

constexpr int kLineEnd = kTextColumn + kTextWidth - 1;

std::string nameOf(const BoardTable& table, int board) {
    return table.has(board) ? table.boards[static_cast<std::size_t>(board)].name : std::string();
}

// The label and the board's number; the name goes from kNameColumn.
ListLine labelLine(std::string_view label, std::uint8_t labelAttribute, int board) {
    ListLine line;
    line.cells.push_back(listCell(kTextColumn, std::string(label), labelAttribute, 13));
    line.cells.push_back(listCell(kNumberColumn, formatNumber(board, 3), kNumber));
    line.board = board;
    return line;
}

// A board alone: its name has the rest of the line.
ListLine boardLine(const BoardTable& table, std::string_view label, std::uint8_t labelAttribute, int board) {
    ListLine line = labelLine(label, labelAttribute, board);
    const std::string name = nameOf(table, board);
    if (!name.empty()) line.cells.push_back(listCell(kNameColumn, name, kValue, kLineEnd - kNameColumn + 1));
    return line;
}

// How many columns each of two names gets out of `room`: both whole when they
// fit; else a name that fits in half keeps its length and the other has the
// rest; else half each.
std::pair<int, int> shareRoom(int first, int second, int room) {
    if (first + second <= room) return {first, second};
    if (first <= room / 2) return {first, room - first};
    if (second <= room / 2) return {room - second, second};
    return {room - room / 2, room / 2};
}

struct LinkText {
    std::string from;    // the name of the board the link leaves
    std::string way;     // "east exit to 18"
    std::string target;  // the name of the board it leads to, when the world has it
    int noteWidth() const { return static_cast<int>(way.size() + (target.empty() ? 0 : 1 + target.size())); }
};

LinkText linkText(const BoardTable& table, int board, LinkVia via, int x, int y, int to) {
    return {nameOf(table, board), linkWay(via, x, y) + " to " + std::to_string(to), nameOf(table, to)};
}

// Where the ways of the report's links start, alike on every line: in their
// own column when the longest fits there, further left when a way and its
// name are longer, but not into the longest name of a board left.
int noteColumnFor(const std::vector<LinkText>& links) {
    int column = kNoteColumn;
    int longestFrom = 0;
    for (const LinkText& link : links) {
        column = std::min(column, kLineEnd + 1 - link.noteWidth());
        longestFrom = std::max(longestFrom, static_cast<int>(link.from.size()));
    }
    return std::max(column, kNameColumn + longestFrom + 1);
}

// A link's line: `label`, the board it leaves, and "east exit to 18 Game
// Over": the board the link leads to, by name too when the world has it. Both
// names read in full wherever the line has room for them: the way and the
// name led to start at `noteColumn` when they fit after it, further left on
// a line where they do not, and the names are cut only when the line cannot
// hold them both.
ListLine linkLine(const LinkText& link, std::string_view label, std::uint8_t colour, int board, int noteColumnWanted) {
    ListLine line = labelLine(label, colour, board);
    const std::string& from = link.from;
    const std::string& way = link.way;
    const std::string& target = link.target;
    const int wayWidth = static_cast<int>(way.size());
    const int gaps = 1 + (target.empty() ? 0 : 1);  // before the way, before the name led to
    const int room = std::max(0, kLineEnd - kNameColumn + 1 - wayWidth - gaps);
    const auto [fromWidth, targetWidth] =
        shareRoom(static_cast<int>(from.size()), static_cast<int>(target.size()), room);
    if (fromWidth > 0) line.cells.push_back(listCell(kNameColumn, from, kValue, fromWidth));
    const int noteWidth = wayWidth + (target.empty() ? 0 : 1 + targetWidth);
    const int noteColumn = std::max(kNameColumn + fromWidth + 1, std::min(noteColumnWanted, kLineEnd + 1 - noteWidth));
    line.cells.push_back(listCell(noteColumn, way, kLabel));
    if (targetWidth > 0) line.cells.push_back(listCell(noteColumn + wayWidth + 1, target, kValue, targetWidth));
    return line;
}

// The line under a link with what the walk makes of it.
ListLine walkLine(std::string words, std::uint8_t colour, int board) {
    ListLine line;
    line.cells.push_back(listCell(kNameColumn, std::move(words), colour, kLineEnd - kNameColumn + 1));
    line.board = board;
    return line;
}

}  // namespace

int showWorldReport(TextScreen& screen, const BoardTable& table, const WorldLinks& links, const WorldWalk* walk) {
    const int count = table.count();
    WideList list;
    list.caption = "World report";
    list.boardCount = count;

    const std::string reached = std::to_string(links.reachable.size()) + " of " + std::to_string(count);
    ListLine summary;
    summary.cells = {listCell(kTextColumn, "Reachable", kLabel), listCell(17, reached, kValue),
                     listCell(18 + static_cast<int>(reached.size()), "boards from the start board", kLabel)};
    list.fixed.push_back(std::move(summary));
    if (walk != nullptr) {
        int walkable = 0, behind = 0, walledOff = 0;
        for (std::size_t b = 0; b < walk->reached.size() && static_cast<int>(b) < count; ++b) {
            walkable += walk->reached[b] == BoardReach::Walkable;
            behind += walk->reached[b] == BoardReach::Behind;
            walledOff += walk->reached[b] == BoardReach::WalledOff;
        }
        const std::string counts = std::to_string(walkable) + " walkable, " + std::to_string(behind) + " behind, " +
                                   std::to_string(walledOff) + " walled off";
        ListLine walking;
        walking.cells = {listCell(kTextColumn, "By walking", kLabel), listCell(18, counts, kValue),
                         listCell(19 + static_cast<int>(counts.size()), "boards", kLabel)};
        list.fixed.push_back(std::move(walking));
        ListLine note;
        note.cells = {listCell(kTextColumn, "(objects may open or close ways that the walk does not see)", kLabel)};
        list.fixed.push_back(std::move(note));
    }

    for (int board : links.unreachable) list.lines.push_back(boardLine(table, "Unreachable", kCaution, board));
    std::vector<LinkText> faults, wraps;
    for (const LinkFault& fault : links.faults)
        faults.push_back(linkText(table, fault.board, fault.via, fault.x, fault.y, fault.to));
    for (const LinkWrap& wrap : links.wraps)
        wraps.push_back(linkText(table, wrap.board, wrap.via, wrap.x, wrap.y, wrap.to));
    std::vector<LinkText> all = faults;
    all.insert(all.end(), wraps.begin(), wraps.end());
    // What the walk finds: links behind something, then links walled off.
    std::vector<std::pair<LinkText, std::pair<int, const WalkLink*>>> behind, walledOff;
    if (walk != nullptr) {
        for (std::size_t b = 0; b < walk->boards.size() && static_cast<int>(b) < count; ++b)
            for (const WalkLink& link : walk->boards[b].links) {
                if (link.state == LinkState::Open) continue;
                auto& into = link.state == LinkState::Behind ? behind : walledOff;
                into.push_back({linkText(table, static_cast<int>(b), link.via, link.x, link.y, link.to),
                                {static_cast<int>(b), &link}});
            }
    }
    for (const auto& found : behind) all.push_back(found.first);
    for (const auto& found : walledOff) all.push_back(found.first);
    const int noteColumn = noteColumnFor(all);

    for (std::size_t i = 0; i < links.faults.size(); ++i) {
        const LinkFault& fault = links.faults[i];
        const std::uint8_t colour = fault.kind == LinkFaultKind::MissingBoard ? kWarning : kCaution;
        list.lines.push_back(linkLine(faults[i], faultLabel(fault.kind), colour, fault.board, noteColumn));
        const WalkLink* walked = walk != nullptr ? walkOf(*walk, fault.board, fault.via, fault.x, fault.y) : nullptr;
        if (walked != nullptr && walked->state == LinkState::WalledOff && fault.kind != LinkFaultKind::MissingBoard)
            list.lines.push_back(walkLine("walled off by walking: cannot happen in play", kGood, fault.board));
    }
    for (const auto& [text, where] : behind) {
        list.lines.push_back(linkLine(text, "Behind", kCaution, where.first, noteColumn));
        std::string words = "behind " + walkReasonText(where.second->reasons);
        if (const std::string hint = keyHint(*walk, where.second->reasons, where.first); !hint.empty()) words += "; " + hint;
        list.lines.push_back(walkLine(words, kCaution, where.first));
    }
    for (const auto& [text, where] : walledOff)
        list.lines.push_back(linkLine(text, "Walled off", kCaution, where.first, noteColumn));
    if (list.lines.empty()) {
        ListLine sound;
        sound.cells = {listCell(kTextColumn, "Every board is reachable and every link is sound", kGood)};
        list.lines.push_back(std::move(sound));
    }
    // Links to their own board are no fault: listed after the faults.
    for (std::size_t i = 0; i < links.wraps.size(); ++i) {
        const LinkWrap& wrap = links.wraps[i];
        list.lines.push_back(linkLine(wraps[i], wrapLabel(wrap.via), kGood, wrap.board, noteColumn));
    }
    return runWideList(screen, list);
}

}  // namespace ba
