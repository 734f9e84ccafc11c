#include "terminal/palette.h"

#include <array>
#include <string_view>

namespace ba {

namespace {

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

constexpr Rgb paletteEntry(int index) {
    if (index < 232) {
        const int n = index - 16;
        return {static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(n / 36)]),
                static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(n / 6 % 6)]),
                static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(n % 6)])};
    }
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
}

constexpr int distance(Rgb a, Rgb b) {
    const int dr = a.red - b.red, dg = a.green - b.green, db = a.blue - b.blue;
    return dr * dr + dg * dg + db * db;
}

constexpr std::array<int, 16> makeCubeTable() {
    std::array<int, 16> table{};
    for (std::size_t colour = 0; colour < 16; ++colour) {
        int best = 16;
        for (int index = 16; index < 256; ++index) {
            if (distance(paletteEntry(index), kVgaPalette[colour]) < distance(paletteEntry(best), kVgaPalette[colour])) {
                best = index;
            }
        }
        table[colour] = best;
    }
    return table;
}

constexpr std::array<int, 16> kCube = makeCubeTable();

constexpr std::array<int, 8> kAnsiOrder = {0, 4, 2, 6, 1, 5, 3, 7};

bool contains(const char* text, std::string_view part) {
    return text != nullptr && std::string_view(text).find(part) != std::string_view::npos;
}

bool equals(const char* text, std::string_view value) { return text != nullptr && std::string_view(text) == value; }

void appendRgb(std::string& out, Rgb rgb) {
    out += std::to_string(rgb.red);
    out += ';';
    out += std::to_string(rgb.green);
    out += ';';
    out += std::to_string(rgb.blue);
}

void appendColour(std::string& out, ColourMode mode, int colour, bool background) {
    colour &= 15;
    switch (mode) {
    case ColourMode::TrueColour:
        out += background ? "48;2;" : "38;2;";
        appendRgb(out, vgaColour(colour));
        break;
    case ColourMode::Cube256:
        out += background ? "48;5;" : "38;5;";
        out += std::to_string(kCube[static_cast<std::size_t>(colour)]);
        break;
    case ColourMode::Standard16: {
        const int ansi = ansiIndexFor(colour);
        const int base = background ? (ansi < 8 ? 40 : 100) : (ansi < 8 ? 30 : 90);
        out += std::to_string(base + ansi % 8);
        break;
    }
    }
}

}  // namespace

ColourMode colourModeFor(const char* colorterm, const char* term) {
    if (equals(colorterm, "truecolor") || equals(colorterm, "24bit")) return ColourMode::TrueColour;
    if (contains(term, "256col")) return ColourMode::Cube256;
    return ColourMode::Standard16;
}

int cubeIndexFor(int colour) { return kCube[static_cast<std::size_t>(colour & 15)]; }

int ansiIndexFor(int colour) {
    colour &= 15;
    return kAnsiOrder[static_cast<std::size_t>(colour & 7)] + (colour & 8);
}

void appendForeground(std::string& out, ColourMode mode, int colour) { appendColour(out, mode, colour, false); }

void appendBackground(std::string& out, ColourMode mode, int colour) { appendColour(out, mode, colour, true); }

}  // namespace ba
