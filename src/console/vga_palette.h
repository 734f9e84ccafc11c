#pragma once
// The sixteen colours of VGA text mode, as the terminal, the atlas page and
// the PNG images all draw them: the one table of their red, green and blue.

#include <array>
#include <cstdint>

namespace ba {

struct Rgb {
    std::uint8_t red, green, blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// By colour number 0..15 (colours.h names them): 6 is brown, AA5500, not the
// dark yellow AAAA00 a plain rule of thirds would give.
inline constexpr std::array<Rgb, 16> kVgaPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// The palette entry of colour `colour` (only its low four bits count).
constexpr Rgb vgaColour(int colour) { return kVgaPalette[static_cast<std::size_t>(colour & 15)]; }

}  // namespace ba
