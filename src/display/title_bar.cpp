#include "display/title_bar.h"

#include "console/colours.h"

namespace ba {

void drawTitleBar(TextScreen& screen) {
    struct Piece {
        const char* text;
        int foreground;
    };
    static constexpr Piece pieces[] = {
        {"\xDB\xB2\xB1\xB0  ", colour::LightBlue},
        {"Boardatlas - v0.0 - by Oru", colour::LightCyan},
        {"  \xB0\xB1\xB2\xB2\xB1\xB0  ", colour::LightBlue},
        {"Keys: Arrow keys, B, L and [Esc]", colour::LightCyan},
        {"  \xB0\xB1\xB2\xDB", colour::LightBlue},
    };
    screen.moveCursor(1, 1);
    for (const Piece& piece : pieces) {
        screen.setColours(piece.foreground, colour::Blue);
        screen.printText(piece.text);
    }
}

}  // namespace ba
