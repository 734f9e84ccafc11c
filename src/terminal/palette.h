#pragma once
// How each kind of terminal is asked for the sixteen text-mode colours
// (console/vga_palette.h): exact VGA values in 24-bit colour, the nearest entries of the fixed
// 256-colour cube, or the sixteen standard colours.

#include <string>

#include "console/vga_palette.h"

namespace ba {

enum class ColourMode { Standard16, Cube256, TrueColour };

// COLORTERM "truecolor" or "24bit" selects 24-bit colour; a TERM naming a
// 256-colour terminal the cube; anything else the sixteen standard colours.
// Either argument may be null (variable not set).
ColourMode colourModeFor(const char* colorterm, const char* term);

// The 256-colour index (16..255 only: the cube and the grey ramp, which
// terminal themes leave alone) nearest to VGA colour 0..15.
int cubeIndexFor(int colour);

// The terminal's own number 0..15 (ANSI order: red is 1, blue is 4) for VGA
// colour 0..15 (blue is 1, red is 4).
int ansiIndexFor(int colour);

// Appends the SGR parameters (no ESC [ and no final m) that select VGA colour
// 0..15 as foreground or background in `mode`.
void appendForeground(std::string& out, ColourMode mode, int colour);
void appendBackground(std::string& out, ColourMode mode, int colour);

}  // namespace ba
