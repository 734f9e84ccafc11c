#pragma once
// A world read whole, as the viewer and the outputs (JSON, atlas page) use
// it: its board table and start board, every board's contents, how the boards
// link, the edge map laid out from the start board, and where the player can
// walk.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "world/board_contents.h"
#include "world/board_walk.h"
#include "world/board_table.h"
#include "world/map_layout.h"
#include "world/world_links.h"

namespace ba {

class ByteReader;

// Large (the grid alone is 40 KB): keep it on the heap, and fill one in place
// again and again where many worlds are read in turn.
struct AnalysedWorld {
    BoardTable table;
    int startBoard = 0;
    WorldContents contents;
    WorldLinks links;
    MapGrid grid;               // layoutMap's from the start board
    BoardPlacement placement{};
    WorldWalk walk;             // walkWorld's over the table, contents and links
};

// Fills `world` afresh from the bytes of a world file already in memory.
void analyseWorld(std::span<const std::uint8_t> bytes, AnalysedWorld& world);

// Fills `world` afresh from the world open in `file`.
void analyseWorld(ByteReader& file, AnalysedWorld& world);

// Fills `world` afresh from the file at `path`, opened once; false, with the
// reason in `error` and `world` not filled, when it cannot be opened.
bool analyseWorld(const std::filesystem::path& path, AnalysedWorld& world, std::string& error);

// Empty when the analysed `world` is one to draw, otherwise why not ("not a
// world: ..."). A world of no boards is one (its output says so); boards and
// a start board that is none of them make no world.
std::string notAWorldReason(const AnalysedWorld& world);

// Reads the world file at `path` whole into `bytes` (readWorldFile: a
// regular file of at most kMaxWorldBytes) and analyses it into `world`, for
// an output that draws that one world (--text, --dot, --html): "" or why
// not, worded as every reader words it (it cannot be read, is too large, its
// bytes cannot be a world by world_format.h's notAWorldReason, or the world
// read is none by the one above).
std::string readWorldToDraw(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                            AnalysedWorld& world);

// The viewer's load of the file at `path` over the world it shows, in one
// pass as analyseWorld reads: the table's rows past the new world's boards
// keep their sizes and exits (every name is cleared), as the viewer's map has
// always followed them. False, with the reason in `error` and `world`
// unchanged, when the file cannot be opened or cannot be a world at all
// (notAWorldReason); a world that is merely damaged is read as far as it goes.
bool loadWorldOver(const std::filesystem::path& path, AnalysedWorld& world, std::string& error);
// The same from the bytes of a world file already in memory.
bool loadWorldOver(std::span<const std::uint8_t> bytes, AnalysedWorld& world, std::string& error);

}  // namespace ba
