#pragma once
// The whole atlas as one PNG image, for posters and wiki pages: the page's
// maps, cards and links as the page lays them out at scale 1, without its
// side panel. Boards, captions and labels are drawn in the console font, in
// the sixteen VGA colours only (a 4-bit palette image).

#include <filesystem>
#include <iosfwd>
#include <string>

#include "atlas/html_atlas.h"
#include "outputs/cell_image.h"

namespace ba {

// The atlas of `world` (its font read) drawn as the page lays it out.
ColourImage drawAtlasImage(const AtlasWorld& world);

// Reads the world at `path` and the font at `fontPath`, and writes the atlas
// image to `out`, with the world's title in a tEXt chunk: 0; or 1 with one
// line on `err` when either cannot be read or `out` cannot be written.
int writeAtlasPng(const std::filesystem::path& path, const std::string& fontPath, std::ostream& out, std::ostream& err);

}  // namespace ba
