#pragma once
// Boards as PNG images, drawn as the game shows them: the playfield only
// (60 x 25 cells in ZZT, the whole 96 x 80 board in Super ZZT), 9 x 16 pixels
// a cell, each cell the terminal's own (board_picture.h) drawn from the
// console font in the sixteen VGA colours.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "display/board_picture.h"
#include "outputs/cell_image.h"

namespace ba {

struct AnalysedWorld;

// Every cell of `picture` drawn in its 9 x 16 pixels.
ColourImage drawPictureImage(const BoardPicture& picture, const ConsoleFont& font);

// The PNG file of board `board` of `world` (a board it has), with the
// world's title and the board's name in tEXt chunks: "" or why not.
std::string appendBoardPng(const AnalysedWorld& world, std::string_view title, int board, const ConsoleFont& font,
                           std::string& out);

struct PngRequest {
    std::string fontPath{kDefaultFontPath};
    std::optional<int> board;  // none: the start board
};

// Reads the world at `path` and writes the PNG of one of its boards to
// `out`: 0; or 1 with one line on `err` when the world cannot be read, lacks
// the board, the font cannot be read or `out` cannot be written.
int writeBoardPng(const std::filesystem::path& path, const PngRequest& request, std::ostream& out, std::ostream& err);

// The file name of board `board`'s image: "BOARD-07.png" (at least two digits).
std::string boardImageName(int board);

// Reads the world at `path` and writes one PNG for each of its boards into
// the folder `folder` (made when missing; its parent must exist), named by
// boardImageName: 0; or 1 with one line on `err` at the first failure. No
// file is written outside the folder: a link in it under an image's name is
// not followed but fails.
int writeAllBoardPngs(const std::filesystem::path& path, const std::filesystem::path& folder,
                      const std::string& fontPath, std::ostream& err);

}  // namespace ba
