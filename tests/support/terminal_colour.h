#pragma once
// The colour code a TerminalScreen (terminal_screen.h) ends up with for a VGA
// colour: 24-bit colours as 0x1RRGGBB, 256-colour indices as 0x2000000 +
// index, the standard colours as 0x3000000 + their number.

#include "terminal/palette.h"

namespace ba::testing {

// The code a terminal in `mode` ends up with for VGA colour `colour`.
inline int terminalColour(ColourMode mode, int colour) {
    switch (mode) {
    case ColourMode::TrueColour: {
        const Rgb rgb = vgaColour(colour);
        return 0x1000000 | (rgb.red << 16) | (rgb.green << 8) | rgb.blue;
    }
    case ColourMode::Cube256: return 0x2000000 | cubeIndexFor(colour);
    case ColourMode::Standard16: return 0x3000000 | ansiIndexFor(colour);
    }
    return -1;
}

}  // namespace ba::testing
