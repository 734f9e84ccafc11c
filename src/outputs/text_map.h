#pragma once
// Every edge map of a world as text: each island of boards (world_graph.h),
// the start board's first, under a heading, drawn as the terminal map draws
// its boxes, then the passages that leave it; in UTF-8 with or without
// colour escape sequences.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

#include <vector>

#include "display/text_canvas.h"
#include "world/board_table.h"
#include "world/world_graph.h"

namespace ba {

struct AnalysedWorld;

// Appends the parameters of an SGR sequence that selects `foreground` on
// `background` (0..15 each), e.g. "97;100"; the terminal layer knows which
// colour numbers the terminal takes.
using SgrColours = std::function<void(std::string& out, int foreground, int background)>;

struct TextMapOptions {
    bool colour = false;     // SGR colour sequences around the glyphs
    SgrColours sgrColours;   // required when `colour` is set
};

// A cell of a canvas whose text is not its code page 437 glyph: the
// ellipsis of a name cut short, which the code page lacks.
struct CanvasGlyph {
    int row = 0;
    int column = 0;
    std::string_view text;  // UTF-8
};

// An island drawn: its canvas and the cells canvasAsText writes otherwise.
struct IslandDrawing {
    TextCanvas canvas{0, 0};
    std::vector<CanvasGlyph> glyphs;
};

// Draws every board of `island` in the map's own 16 x 3 boxes on a canvas
// just large enough for them; `startBoard` in the centre box's colours with
// a mark before its name. A name longer than the box ends in an ellipsis; a
// board the world lacks (an exit to it placed it) reads "#N missing".
// Cells without a board stay blank.
IslandDrawing drawIsland(const BoardTable& table, const Island& island, int startBoard);

// The canvas as lines of UTF-8 glyphs (code page 437 through the glyph
// table, `glyphs` where they say), each ended by "\n", trailing blank cells
// of a line and blank lines at the top and bottom left out. With
// `options.colour` every change of colour is an SGR sequence and each
// coloured line ends with a reset.
std::string canvasAsText(const TextCanvas& canvas, const TextMapOptions& options,
                         const std::vector<CanvasGlyph>& glyphs = {});

// Every island of the world, one after another as layoutIslands orders them:
// "Map N: K boards, from #B Name" (the start board's map "from the start
// board"), the map, and the passages that leave its boards, those to their
// own board too ("the board itself"), a blank line between maps. A world of no boards says so in one line.
std::string worldMapsAsText(const AnalysedWorld& world, const TextMapOptions& options);

// Reads the world at `path` (a regular file of at most kMaxWorldBytes) and
// writes worldMapsAsText to `out`. Returns 0; or 1 with one line on `err`
// when the file cannot be read, it has boards but its start board is none of
// them (it is no world), or `out` cannot be written.
int writeTextMap(const std::filesystem::path& path, const TextMapOptions& options, std::ostream& out,
                 std::ostream& err);

}  // namespace ba
