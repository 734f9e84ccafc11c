#pragma once
// An object's program, or a scroll's text, over the whole screen: as a
// listing (line numbers, each kind of line in its own colour, the object's
// name in the caption, a selected line that follows the label it names) or
// as the game's text window shows it (centred lines centred, choices marked).

#include <cstddef>

#include "console/text_screen.h"
#include "world/board_contents.h"

namespace ba {

enum class ProgramLook { Listing, TextWindow };

// Where the dialog opens: which object of the board, which line (0-based
// among programLines of the program it runs) is selected, and how it looks.
struct ProgramPlace {
    std::size_t object = 0;
    std::size_t line = 0;
    ProgramLook look = ProgramLook::Listing;
};

// Shows the program `place` names (an object that borrows another's program
// says whose it shows) and runs its keys until Esc: Up, Down, PgUp, PgDn,
// Home, End move the selected line; Enter on a line that names a label goes
// to that label, in this object or in the named object of the board (a name
// or label nobody has is marked on the line and goes nowhere); Backspace
// goes back where the last Enter came from; a mouse press selects a line, and
// on the selected line acts as Enter; Tab turns between the listing and the
// text window. The drawing page is put back as it was.
void showProgram(TextScreen& screen, const BoardContents& board, ProgramPlace place);

}  // namespace ba
