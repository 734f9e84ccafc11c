#include "outputs/text_map.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <ostream>
#include <vector>

#include "console/cp437.h"
#include "display/board_box.h"
#include "outputs/output_errors.h"
#include "world/analysed_world.h"

namespace ba {

namespace {

bool blankCell(const TextCanvas& canvas, int row, int column) {
    const std::uint8_t character = canvas.character(row, column);
    return character == ' ' || character == 0;
}

// Before the start board's name: a right-pointing triangle.
constexpr std::string_view kStartMark = "\x10";
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026, which code page 437 lacks
constexpr std::string_view kArrow = " \xE2\x86\x92 ";  // U+2192

void appendName(std::string& out, std::string_view bytes) {
    for (const char ch : bytes) out += cp437::toUtf8(static_cast<std::uint8_t>(ch));
}

// "#7 Name", or "#7" for a board without a name; "board 60 (missing)" for
// one the world lacks.
// ": open", ": behind blue door, push", ": walled off".
void appendWalkState(std::string& out, const WalkLink* walk) {
    if (walk == nullptr) return;
    out += ": ";
    out += linkStateWords(walk->state, walk->reasons);
}

void appendBoard(std::string& out, const AnalysedWorld& world, int board) {
    if (board < 0 || board >= world.links.boardCount) {
        out += "board ";
        out += std::to_string(board);
        out += " (missing)";
        return;
    }
    out += '#';
    out += std::to_string(board);
    const std::string& name = world.table.boards[static_cast<std::size_t>(board)].name;
    if (name.empty()) return;
    out += ' ';
    appendName(out, name);
}

std::string plural(std::size_t count, std::string_view one) {
    return std::to_string(count) + " " + std::string(one) + (count == 1 ? "" : "s");
}

// The colours of an attribute as the map shows it: bright backgrounds, no blinking.
int foregroundOf(std::uint8_t attribute) { return attribute & 0x0F; }
int backgroundOf(std::uint8_t attribute) { return ((attribute >> 4) & 7) + ((attribute & 0x80) ? 8 : 0); }

}  // namespace

IslandDrawing drawIsland(const BoardTable& table, const Island& island, int startBoard) {
    IslandDrawing drawing{TextCanvas(island.rows * kBoardBoxHeight, island.columns * kBoardBoxWidth), {}};
    TextCanvas& canvas = drawing.canvas;
    for (const IslandCell& cell : island.cells) {
        if (cell.board < 0 || cell.board >= kMaxBoards) continue;
        const BoardBoxPlace box = boardBoxAt(cell.row * kBoardBoxHeight + 1, cell.column * kBoardBoxWidth + 1);
        const BoardEntry& entry = table.boards[static_cast<std::size_t>(cell.board)];
        const bool start = cell.board == startBoard;
        drawBoardFrame(canvas, box, entry, start ? kCentreBox : kBoardBox);
        const int row = box.topRow + 1;
        if (start) {
            canvas.moveCursor(row, box.leftColumn + 1);
            canvas.printText(kStartMark);
        }
        canvas.moveCursor(row, box.leftColumn + 2);
        if (cell.board >= table.boardCount) {
            canvas.printText(std::string(1, '#').append(std::to_string(cell.board)).append(" missing"));
        } else if (entry.name.size() <= kLabelWidth) {
            canvas.printText(entry.name);
        } else {
            canvas.printText(std::string_view(entry.name).substr(0, kLabelWidth - 1));
            drawing.glyphs.push_back({row, box.leftColumn + 1 + static_cast<int>(kLabelWidth), kEllipsis});
        }
    }
    return drawing;
}

std::string canvasAsText(const TextCanvas& canvas, const TextMapOptions& options,
                         const std::vector<CanvasGlyph>& glyphs) {
    std::vector<int> lineEnds(static_cast<std::size_t>(canvas.rows()), 0);  // last non-blank column, 0 = none
    int firstLine = 0;
    int lastLine = 0;
    for (int row = 1; row <= canvas.rows(); ++row) {
        int end = canvas.columns();
        while (end >= 1 && blankCell(canvas, row, end)) --end;
        lineEnds[static_cast<std::size_t>(row - 1)] = end;
        if (end > 0) {
            if (firstLine == 0) firstLine = row;
            lastLine = row;
        }
    }

    std::string text;
    if (firstLine == 0) return text;
    for (int row = firstLine; row <= lastLine; ++row) {
        const int end = lineEnds[static_cast<std::size_t>(row - 1)];
        int current = -1;  // no colour chosen yet on this line
        for (int column = 1; column <= end; ++column) {
            if (options.colour) {
                const std::uint8_t attribute = canvas.attribute(row, column);
                if (attribute != current) {
                    text += "\x1b[";
                    options.sgrColours(text, foregroundOf(attribute), backgroundOf(attribute));
                    text += 'm';
                    current = attribute;
                }
            }
            const auto glyph = std::find_if(glyphs.begin(), glyphs.end(), [&](const CanvasGlyph& g) {
                return g.row == row && g.column == column;
            });
            text += glyph != glyphs.end() ? glyph->text : cp437::toUtf8(canvas.character(row, column));
        }
        if (current >= 0) text += "\x1b[0m";
        text += '\n';
    }
    return text;
}

std::string worldMapsAsText(const AnalysedWorld& world, const TextMapOptions& options) {
    const WorldGraph graph = buildWorldGraph(world.table, world.links);
    const int start = world.links.startInWorld ? world.startBoard : -1;
    if (graph.islands.empty()) return "No boards: the world's header gives it none.\n";

    std::string text;
    for (std::size_t m = 0; m < graph.islands.size(); ++m) {
        const Island& island = graph.islands[m];
        const auto missing = std::count_if(island.cells.begin(), island.cells.end(),
                                           [&](const IslandCell& cell) { return !world.table.has(cell.board); });
        if (m > 0) text += '\n';
        text += "Map " + std::to_string(m + 1) + ": " + plural(island.cells.size(), "board");
        if (missing > 0) text += ", " + std::to_string(missing) + " missing";
        text += island.start == start ? ", from the start board " : ", from ";
        appendBoard(text, world, island.start);
        text += "\n";

        const IslandDrawing drawing = drawIsland(world.table, island, start);
        text += canvasAsText(drawing.canvas, options, drawing.glyphs);

        bool heading = false;
        for (const Passage& passage : world.links.passages) {
            if (graph.islandOf[static_cast<std::size_t>(passage.board)] != static_cast<int>(m)) continue;
            if (!heading) text += "Passages (states " + std::string(kWalkNote) + "):\n";
            heading = true;
            text += "  ";
            appendBoard(text, world, passage.board);
            text += " at " + std::to_string(passage.x) + "," + std::to_string(passage.y);
            text += kArrow;
            appendBoard(text, world, passage.to);
            const int to = passage.to < kMaxBoards ? graph.islandOf[static_cast<std::size_t>(passage.to)] : -1;
            // A wrap: the passage moves the player within its own board.
            if (isWrap(passage.board, passage.to)) text += " (the board itself)";
            else if (to == static_cast<int>(m)) text += " (this map)";
            else if (to >= 0) text += " (map " + std::to_string(to + 1) + ")";
            appendWalkState(text, walkOf(world.walk, passage.board, LinkVia::Passage, passage.x, passage.y));
            text += '\n';
        }
        // The map shows every exit; those the player cannot simply walk to are listed.
        heading = false;
        for (const IslandCell& cell : island.cells) {
            if (!world.table.has(cell.board)) continue;
            for (const BoardLink& link : outgoingLinks(world.table, world.links, cell.board)) {
                if (link.via == LinkVia::Passage) continue;
                const WalkLink* walk = walkOf(world.walk, link.from, link.via);
                if (walk == nullptr || walk->state == LinkState::Open) continue;
                if (!heading) text += "Exits not open (" + std::string(kWalkNote) + "):\n";
                heading = true;
                text += "  ";
                appendBoard(text, world, link.from);
                text += ' ';
                text += linkViaName(link.via);
                text += kArrow;
                appendBoard(text, world, link.to);
                appendWalkState(text, walk);
                text += '\n';
            }
        }
    }
    return text;
}

int writeTextMap(const std::filesystem::path& path, const TextMapOptions& options, std::ostream& out,
                 std::ostream& err) {
    std::vector<std::uint8_t> bytes;
    auto world = std::make_unique<AnalysedWorld>();
    if (const std::string failure = readWorldToDraw(path, bytes, *world); !failure.empty()) {
        err << cannotOpenLine(path.string(), failure);
        return 1;
    }
    const std::string text = worldMapsAsText(*world, options);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return finishOutput(out, err);
}

}  // namespace ba
