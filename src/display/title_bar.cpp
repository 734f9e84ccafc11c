#include "display/title_bar.h"

namespace ba {

void drawTitleBar(TextScreen& screen) {
    struct Piece {
        const char* text;
        int foreground;
    };
    static constexpr Piece pieces[] = {
        {"\xDB\xB2\xB1\xB0  ", 9},
        {"Boardatlas - v0.0 - by Oru", 11},
        {"  \xB0\xB1\xB2\xB2\xB1\xB0  ", 9},
        {"Keys: Arrow keys, B, L and [Esc]", 11},
        {"  \xB0\xB1\xB2\xDB", 9},
    };
    screen.moveCursor(1, 1);
    for (const Piece& piece : pieces) {
        screen.setColours(piece.foreground, 1);
        screen.printText(piece.text);
    }
}

}  // namespace ba
