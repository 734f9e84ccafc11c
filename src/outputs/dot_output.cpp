#include "outputs/dot_output.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "outputs/dot_frame.h"
#include "outputs/json_fields.h"
#include "outputs/output_errors.h"
#include "text/dot_text.h"
#include "text/html_text.h"
#include "world/analysed_world.h"
#include "world/world_graph.h"

namespace ba {

namespace {

constexpr char kFault[] = "red";
constexpr char kWalledOff[] = "\"#a0a0a0\"";
constexpr char kExitLetters[] = "nswe";

std::size_t index(int number) { return static_cast<std::size_t>(number); }

bool isExit(LinkVia via) { return via != LinkVia::Passage; }

int direction(LinkVia via) { return static_cast<int>(via); }

// The frame from its `digraph` line to just before its closing brace.
std::string_view frameBody() {
    std::string_view frame = dotFrame();
    frame.remove_prefix(std::min(frame.find("\ndigraph") + 1, frame.size()));
    return frame.substr(0, frame.rfind('}'));
}

void appendNodeName(std::string& out, int board) { appendInt(out, "b", board); }

// Appends the attribute list of one board's node.
void appendBoard(std::string& out, const AnalysedWorld& world, int board, bool reachable) {
    const bool start = world.links.startInWorld && board == world.startBoard;
    const BoardContents* read = world.contents.board(board);
    const std::optional<BoardDamage> damage = read != nullptr ? read->damage : std::nullopt;
    std::string classes = start ? "start" : "board";
    std::string_view fill = start ? "#cfe3ff" : "";
    std::string_view font;
    if (!reachable) {
        classes += " unreachable";
        fill = "#e8e8e8";
        font = "#707070";
    }
    if (damage) {
        classes += " damaged";
        fill = "#ffe0e0";
        font = kFault;
    }

    out += "    ";
    appendNodeName(out, board);
    appendInt(out, " [label=\"#", board);
    const std::string& name = world.table.boards[index(board)].name;
    if (!name.empty()) out += ' ';
    appendDotCp437Body(out, name);
    out += "\", class=\"";
    out += classes;
    out += '"';
    if (start) out += ", penwidth=2";
    if (!reachable) out += ", style=\"rounded,filled,dashed\"";
    if (!fill.empty()) out += ", fillcolor=\"" + std::string(fill) + '"';
    if (damage) out += ", color=" + std::string(kFault);
    if (!font.empty()) out += ", fontcolor=\"" + std::string(font) + '"';
    if (damage) {
        out += ", tooltip=";
        appendDotText(out, "damaged at byte " + std::to_string(damage->offset) + ": " + damage->reason);
    }
    out += "];\n";
}

void appendMissingBoard(std::string& out, int board) {
    out += "    ";
    appendNodeName(out, board);
    appendInt(out, " [label=\"#", board);
    out += " (missing)\", class=\"missing\", style=dashed, color=";
    out += kFault;
    out += ", fontcolor=";
    out += kFault;
    out += "];\n";
}

// Appends one edge; `classes` name the link's kind, `fault` colours it red.
// A link no walk reaches is dotted and grey instead; one behind something
// has its reasons after its label.
void appendEdge(std::string& out, int from, int to, std::string label, std::string classes, bool fault, bool dashed,
                bool bothWays, const WalkLink* walk) {
    const bool walledOff = walk != nullptr && walk->state == LinkState::WalledOff;
    if (walk != nullptr && walk->state == LinkState::Behind) {
        label += ": " + walkReasonText(walk->reasons);
        classes += " behind";
    }
    if (walledOff) classes += " walled-off";
    out += "    ";
    appendNodeName(out, from);
    out += " -> ";
    appendNodeName(out, to);
    out += " [label=";
    appendDotText(out, label);
    out += ", class=";
    appendDotText(out, classes);
    if (bothWays) out += ", dir=both";
    if (walledOff) {
        out += ", style=dotted, color=";
        out += kWalledOff;
        out += ", fontcolor=";
        out += kWalledOff;
    } else {
        if (dashed) out += ", style=dashed";
        if (fault) {
            out += ", color=";
            out += kFault;
            out += ", fontcolor=";
            out += kFault;
        }
    }
    out += "];\n";
}

}  // namespace

void appendWorldDot(std::string& out, const AnalysedWorld& world, std::string_view label) {
    const WorldGraph graph = buildWorldGraph(world.table, world.links);
    const int count = graph.boardCount;

    out += frameBody();
    // The graph's label: the file's name, and that the links' states are by walking.
    out += "    label=";
    appendDotText(out, label);
    out.pop_back();
    out += "\\n(link states ";
    out += kWalkNote;
    out += "; dotted grey: walled off)\";\n";

    std::vector<bool> reachable(index(count), false);
    for (const int board : world.links.reachable) reachable[index(board)] = true;
    for (int board = 0; board < count; ++board) appendBoard(out, world, board, reachable[index(board)]);

    std::vector<int> missing;
    for (const BoardLink& edge : graph.edges)
        if (!world.table.has(edge.to)) missing.push_back(edge.to);
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    for (const int board : missing) appendMissingBoard(out, board);

    // Which exits the map places apart, to colour both halves of a two-way pair.
    std::vector<std::array<bool, 4>> apart(index(count));
    for (const BoardLink& edge : graph.edges)
        if (isExit(edge.via) && edge.placedApart) apart[index(edge.from)][index(direction(edge.via))] = true;

    const auto samePassage = [](const BoardLink& a, const BoardLink& b) {
        return !isExit(a.via) && !isExit(b.via) && a.from == b.from && a.to == b.to;
    };
    for (auto at = graph.edges.begin(); at != graph.edges.end(); ++at) {
        const BoardLink& edge = *at;
        if (!isExit(edge.via)) {
            // The passages of one board to one board share an edge, their
            // positions apart in its label: "10,5 12,5".
            if (std::any_of(graph.edges.begin(), at, [&](const BoardLink& e) { return samePassage(e, edge); })) continue;
            std::string position;
            for (auto same = at; same != graph.edges.end() && same->from == edge.from; ++same) {
                if (!samePassage(*same, edge)) continue;
                if (!position.empty()) position += ' ';
                position += std::to_string(same->x) + "," + std::to_string(same->y);
            }
            const bool toMissing = edge.mark == LinkMark::Missing;
            const char* classes = toMissing ? "passage missing-board" : edge.mark == LinkMark::Wrap ? "passage wrap" : "passage";
            appendEdge(out, edge.from, edge.to, position, classes, toMissing, true, false,
                       walkOf(world.walk, edge.from, edge.via, edge.x, edge.y));
            continue;
        }
        const char letter = kExitLetters[direction(edge.via)];
        if (edge.mark == LinkMark::TwoWay) {
            // The pair is written once, from the lower-numbered board.
            if (edge.from > edge.to) continue;
            const int back = kOpposite[static_cast<std::size_t>(direction(edge.via))];
            const bool placedApart = edge.placedApart || apart[index(edge.to)][index(back)];
            const std::string classes = placedApart ? "exit two-way placed-apart" : "exit two-way";
            const WalkLink* there = walkOf(world.walk, edge.from, edge.via);
            const WalkLink* backAgain = walkOf(world.walk, edge.to, static_cast<LinkVia>(back));
            if (there != nullptr && backAgain != nullptr &&
                (there->state != backAgain->state || there->reasons != backAgain->reasons)) {
                // The two ways walk differently: each half on its own.
                appendEdge(out, edge.from, edge.to, std::string(1, letter), classes, placedApart, false, false, there);
                appendEdge(out, edge.to, edge.from, std::string(1, kExitLetters[back]), classes, placedApart, false, false,
                           backAgain);
                continue;
            }
            const std::string pair = std::string(1, letter) + "/" + kExitLetters[back];
            appendEdge(out, edge.from, edge.to, pair, classes, placedApart, false, true, there);
            continue;
        }
        std::string classes = "exit ";
        classes += linkMarkName(edge.mark);
        if (edge.placedApart) classes += " placed-apart";
        // A wrap is what the author meant; everything else here is a fault.
        appendEdge(out, edge.from, edge.to, std::string(1, letter), classes, edge.mark != LinkMark::Wrap, false, false,
                   walkOf(world.walk, edge.from, edge.via));
    }
    out += "}\n";
}

int writeWorldDot(const std::filesystem::path& path, std::ostream& out, std::ostream& err) {
    std::vector<std::uint8_t> bytes;
    auto world = std::make_unique<AnalysedWorld>();
    if (const std::string failure = readWorldToDraw(path, bytes, *world); !failure.empty()) {
        err << cannotOpenLine(path.string(), failure);
        return 1;
    }
    std::string text;
    appendWorldDot(text, *world, printableFileName(path.filename().string()));
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return finishOutput(out, err);
}

}  // namespace ba
