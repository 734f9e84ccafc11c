// Colour modes and the colours asked of each kind of terminal.
#include <gtest/gtest.h>

#include "terminal/palette.h"

namespace ba {
namespace {

TEST(Palette, ModeComesFromColortermThenTerm) {
    struct Case {
        const char* colorterm;
        const char* term;
        ColourMode mode;
    };
    const Case cases[] = {
        {"truecolor", "xterm-256color", ColourMode::TrueColour},
        {"24bit", "xterm", ColourMode::TrueColour},
        {"truecolor", nullptr, ColourMode::TrueColour},
        {nullptr, "xterm-256color", ColourMode::Cube256},
        {"", "tmux-256color", ColourMode::Cube256},
        {"yes", "screen-256color", ColourMode::Cube256},
        {nullptr, "xterm", ColourMode::Standard16},
        {nullptr, "linux", ColourMode::Standard16},
        {nullptr, nullptr, ColourMode::Standard16},
        {"TRUECOLOR-ish", "vt100", ColourMode::Standard16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colourModeFor(c.colorterm, c.term), c.mode)
            << (c.colorterm ? c.colorterm : "(unset)") << " / " << (c.term ? c.term : "(unset)");
    }
}

TEST(Palette, VgaColoursAreExact) {
    EXPECT_EQ(vgaColour(0), (Rgb{0, 0, 0}));
    EXPECT_EQ(vgaColour(1), (Rgb{0, 0, 0xAA}));
    EXPECT_EQ(vgaColour(6), (Rgb{0xAA, 0x55, 0}));  // brown, not dark yellow
    EXPECT_EQ(vgaColour(7), (Rgb{0xAA, 0xAA, 0xAA}));
    EXPECT_EQ(vgaColour(8), (Rgb{0x55, 0x55, 0x55}));
    EXPECT_EQ(vgaColour(9), (Rgb{0x55, 0x55, 0xFF}));
    EXPECT_EQ(vgaColour(11), (Rgb{0x55, 0xFF, 0xFF}));
    EXPECT_EQ(vgaColour(14), (Rgb{0xFF, 0xFF, 0x55}));
    EXPECT_EQ(vgaColour(15), (Rgb{0xFF, 0xFF, 0xFF}));
}

TEST(Palette, CubeEntriesAreTheNearestFixedOnes) {
    const std::pair<int, int> cases[] = {
        {0, 16}, {1, 19}, {6, 130}, {7, 248}, {8, 240}, {9, 63}, {11, 87}, {12, 203}, {14, 227}, {15, 231},
    };
    for (const auto& [colour, index] : cases) EXPECT_EQ(cubeIndexFor(colour), index) << "colour " << colour;
    for (int colour = 0; colour < 16; ++colour) {
        EXPECT_GE(cubeIndexFor(colour), 16) << "entries 0..15 follow the terminal's theme";
    }
}

TEST(Palette, ParametersInEachMode) {
    struct Case {
        ColourMode mode;
        int colour;
        bool background;
        const char* expected;
    };
    const Case cases[] = {
        {ColourMode::Standard16, 1, false, "34"},  {ColourMode::Standard16, 4, false, "31"},
        {ColourMode::Standard16, 6, false, "33"},  {ColourMode::Standard16, 9, false, "94"},
        {ColourMode::Standard16, 15, false, "97"}, {ColourMode::Standard16, 1, true, "44"},
        {ColourMode::Standard16, 8, true, "100"},  {ColourMode::Standard16, 12, true, "101"},
        {ColourMode::Cube256, 9, false, "38;5;63"}, {ColourMode::Cube256, 1, true, "48;5;19"},
        {ColourMode::TrueColour, 6, false, "38;2;170;85;0"}, {ColourMode::TrueColour, 9, true, "48;2;85;85;255"},
    };
    for (const Case& c : cases) {
        std::string out;
        if (c.background) {
            appendBackground(out, c.mode, c.colour);
        } else {
            appendForeground(out, c.mode, c.colour);
        }
        EXPECT_EQ(out, c.expected) << "mode " << int(c.mode) << " colour " << c.colour;
    }
}

}  // namespace
}  // namespace ba
