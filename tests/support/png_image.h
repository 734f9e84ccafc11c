#pragma once
// Reads PNG files: the screenshots a browser writes (8-bit RGB or RGBA) and
// the program's own images (palette images of 1 to 8 bits a pixel, with
// their tEXt chunks); not interlaced, inflated with zlib.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ba::testing {

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3, row by row
    int bitDepth = 0;
    int colourType = 0;                      // 2 RGB, 3 palette, 6 RGBA
    std::size_t paletteSize = 0;             // entries of PLTE
    std::map<std::string, std::string> texts;  // tEXt: keyword, text

    // The pixel at (x, y) as 0xRRGGBB.
    std::uint32_t at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return static_cast<std::uint32_t>(rgb[i]) << 16 | static_cast<std::uint32_t>(rgb[i + 1]) << 8 | rgb[i + 2];
    }
};

// Decodes `path`; false, with the reason in `error`, for anything else.
bool readPng(const std::filesystem::path& path, PngImage& image, std::string& error);

// The same from the bytes of a PNG file.
bool decodePng(const std::string& bytes, PngImage& image, std::string& error);

}  // namespace ba::testing
