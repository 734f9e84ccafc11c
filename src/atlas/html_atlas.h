#pragma once
// Folder atlas/: the atlas page: its writer here, the placing of its maps
// through Graphviz in atlas_layout.h, its script and style in atlas_page.js
// and atlas_page.css, embedded into the program when it is built; the atlas
// as one PNG image in atlas_image.h. May use:
// console, world, display, text, outputs (and libgraphviz).
//
// The atlas of a world as one self-contained web page: every board drawn
// from its tiles on the maps of the atlas, edge links and passages between
// them, and the world report beside them.

#include <array>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "world/analysed_world.h"
#include "atlas/atlas_maps.h"
#include "atlas/atlas_layout.h"
#include "atlas/atlas_geometry.h"
#include "outputs/console_font.h"

namespace ba {

// Everything the page shows of one world: the world as read and analysed,
// its names and the maps of the atlas.
struct AtlasWorld : AnalysedWorld {
    std::string fileName;  // bytes of the file's name, as the file system has them
    std::string title;     // the header's title, code page 437, trailing blanks cut
    std::vector<AtlasMap> maps;
    ConsoleFont font;  // the glyphs the page draws the boards' cells in
};

// Reads the world at `path` (a regular file of at most kMaxWorldBytes) with
// everything the page needs, and the console font at `fontPath` its boards
// are drawn in; null, with the whole line to write on standard error in
// `error`, when the world cannot be read or is not a world
// (world/analysed_world.h's readWorldToDraw), or the font cannot be read.
std::unique_ptr<AtlasWorld> readAtlasWorld(const std::filesystem::path& path, std::string& error,
                                           const std::string& fontPath = std::string(kDefaultFontPath));

// Where a board's card stands on the page, in pixels of the unzoomed stage.
struct CardPosition {
    int map = -1;  // -1: on no map
    int x = 0;
    int y = 0;
};

// Where each board's card stands (boards 0..100; a board the world lacks has
// a card only when an exit placed it on a map), and the passages' routes.
struct PageLayout {
    std::array<CardPosition, kMaxBoards> cards{};
    std::vector<std::pair<int, int>> mapOrigin;  // each map's top-left corner
    std::vector<PassageRoute> routes;
    int width = 0;
    int height = 0;
};

// The cards of `world`'s boards, at its format's board size.
atlas::CardGeometry cardsOf(const AtlasWorld& world);

// The page's layout of `world`: its maps placed and its passages routed, as
// the page and the atlas image draw them.
PageLayout layoutAtlasPage(const AtlasWorld& world);

// Where the page's style sheet and script come from: inline, as the program
// carries them; or, for working on them, linked by these URLs (the .css and
// .js files of the source tree), so that a reload shows an edit at once.
struct AtlasAssets {
    std::string styleUrl;   // empty: inline
    std::string scriptUrl;  // empty: inline
};

// Appends the whole page (UTF-8; styles and script inline unless `assets`
// links them) for `world` to `out`.
void appendAtlasPage(const AtlasWorld& world, std::string& out, const AtlasAssets& assets = {});

// Reads `world` and writes its atlas page to `out`: 0; or, when the file or
// the font cannot be read or `out` cannot be written, a one-line message on
// `err` and 1.
int writeHtmlAtlas(const std::filesystem::path& world, std::ostream& out, std::ostream& err,
                   const std::string& fontPath = std::string(kDefaultFontPath));

}  // namespace ba
