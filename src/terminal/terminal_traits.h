#pragma once
// What a terminal is known to do beyond what every terminal the program runs
// on does (cursor moves, colours, whole-screen clears, scroll margins with
// index and reverse index), told from the environment it was started in.

#include <functional>

namespace ba {

struct TerminalTraits {
    // The DEC special graphics set (ESC ( 0) draws the line-drawing glyphs.
    bool lineDrawing = false;
    // Scroll up and down by n lines in one sequence (SU, SD).
    bool scrollLines = false;
    // Erasing (ECH, lines scrolled in) fills with the background colour in
    // effect, not the terminal's default one.
    bool eraseInColour = false;
    friend bool operator==(const TerminalTraits&, const TerminalTraits&) = default;
};

// The environment's variables by name (null when unset), as std::getenv.
using EnvironmentLookup = std::function<const char*(const char*)>;

// xterm and its kin (TERM xterm*, rxvt*, vte*, gnome*, konsole*, kitty*,
// alacritty*, foot*), VTE (VTE_VERSION set) and kitty (KITTY_WINDOW_ID set)
// do all three; tmux (TERM tmux*, or TMUX set) all but line drawing, whose
// cells it would keep as letters; GNU screen (TERM screen* outside tmux)
// scrolls lines only, as it neither keeps line drawing nor erases in colour
// by default; the Linux console (TERM linux, or one of its variants such as
// linux-16color) only erases in colour; anything
// else none.
TerminalTraits terminalTraitsFor(const EnvironmentLookup& lookup);

}  // namespace ba
