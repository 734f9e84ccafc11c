#pragma once
// PNG files through libpng: a picture of the sixteen VGA colours as a 4-bit
// palette image, with text chunks.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "outputs/cell_image.h"

namespace ba {

// One tEXt chunk: a keyword of the PNG standard's own ("Title") or ours.
struct PngText {
    std::string keyword;
    std::string text;  // code page 437 bytes, as the world file has them
};

// Text of a world file as a tEXt chunk may carry it (Latin-1 without
// control codes): each byte's code page 437 glyph where Latin-1 has the same
// character, otherwise "?".
std::string pngTextOf(std::string_view cp437);

// Appends `image` as a PNG file to `out`: "" or why it could not be made.
// Each pixel is a VGA colour number; the palette is the VGA palette.
std::string appendPng(const ColourImage& image, const std::vector<PngText>& texts, std::string& out);

}  // namespace ba
