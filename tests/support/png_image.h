#pragma once
// Reads the PNG files a browser writes for its screenshots: 8-bit RGB or
// RGBA, not interlaced, inflated with zlib.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ba::testing {

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3, row by row

    // The pixel at (x, y) as 0xRRGGBB.
    std::uint32_t at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return static_cast<std::uint32_t>(rgb[i]) << 16 | static_cast<std::uint32_t>(rgb[i + 1]) << 8 | rgb[i + 2];
    }
};

// Decodes `path`; false, with the reason in `error`, for anything else.
bool readPng(const std::filesystem::path& path, PngImage& image, std::string& error);

}  // namespace ba::testing
