// printText on arbitrary bytes, from arbitrary cursor positions and colours.
//
// The input is a run of chunks: row, column, foreground, background, length,
// then that many bytes to print. A column byte of 0 leaves the cursor where the
// previous chunk left it (so column 81 and wrapped positions are reached too).
// After every chunk the cursor must lie on the page (rows 1..25, columns
// 1..81), nothing may have been written past the last cell of the drawing page
// or into any other page, and the attribute must be the one set.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string_view>

#include "console/text_screen.h"
#include "support/scripted_device.h"

namespace {

void fail(const char* what) {
    std::fprintf(stderr, "printText broke an invariant: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ba::testing::ScriptedDevice device;
    ba::TextScreen screen(device);
    screen.initVideo();
    // Mark every page so that a stray write anywhere shows.
    for (int page = 1; page < ba::kPageCount; ++page) {
        screen.moveCursor(1, 1);
        screen.setColours(page, 0);
        screen.printText("x");
        screen.copyPage(ba::drawingPage, page);
    }
    screen.setColours(7, 0);
    screen.clearScreen();
    ba::Page before[ba::kPageCount];
    for (int page = 0; page < ba::kPageCount; ++page) before[page] = screen.page(page);

    std::size_t at = 0;
    while (at + 5 <= size) {
        const int row = data[at] % ba::kRows + 1;
        const int columnByte = data[at + 1];
        const int foreground = data[at + 2] % 32;
        const int background = data[at + 3] % 16;
        std::size_t length = data[at + 4];
        at += 5;
        if (length > size - at) length = size - at;

        if (columnByte != 0) screen.moveCursor(row, (columnByte - 1) % ba::kColumns + 1);
        screen.setColours(foreground, background);
        const std::uint8_t attribute = screen.currentAttribute();
        screen.printText(std::string_view(reinterpret_cast<const char*>(data + at), length));
        at += length;

        if (screen.cursorRow() < 1 || screen.cursorRow() > ba::kRows) fail("cursor row off the page");
        if (screen.cursorColumn() < 1 || screen.cursorColumn() > ba::kColumns + 1) fail("cursor column off the page");
        if (screen.currentAttribute() != attribute) fail("printing changed the attribute");
        const ba::Page& drawing = screen.page(ba::drawingPage);
        for (int offset = ba::kRows * ba::kColumns * 2; offset < ba::kPageBytes; ++offset) {
            if (drawing[static_cast<std::size_t>(offset)] != before[0][static_cast<std::size_t>(offset)]) {
                fail("wrote into the bytes past the last cell");
            }
        }
        for (int page = 1; page < ba::kPageCount; ++page) {
            if (screen.page(page) != before[page]) fail("wrote into a page other than the drawing page");
        }
        // Wherever printing left the cursor inside a row, moving there again works.
        if (screen.cursorColumn() <= ba::kColumns) screen.moveCursor(screen.cursorRow(), screen.cursorColumn());
    }
    return 0;
}
