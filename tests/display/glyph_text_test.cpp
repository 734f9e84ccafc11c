#include <gtest/gtest.h>

#include <string>

#include "display/glyph_text.h"
#include "display/page_reading.h"
#include "support/scripted_device.h"

namespace ba {
namespace {

using testing::attributesAt;
using testing::bytes;
using testing::charactersAt;

TEST(GlyphText, EveryByteIsOneCellAndTheCursorStays) {
    testing::ScriptedDevice device;
    TextScreen screen{device};
    screen.moveCursor(3, 4);
    const std::string all = [] {
        std::string b;
        for (int i = 0; i < 32; ++i) b += static_cast<char>(i);
        return b + "\x7F\xFF";
    }();
    EXPECT_EQ(writeGlyphs(screen, 5, 10, all, 0x1E, 80), 34);
    EXPECT_EQ(charactersAt(screen, 5, 10, 43), all);
    EXPECT_EQ(attributesAt(screen, 5, 10, 43), bytes(34, 0x1E));
    EXPECT_EQ(screen.character(5, 44), 0);
    EXPECT_EQ(screen.cursorRow(), 3);
    EXPECT_EQ(screen.cursorColumn(), 4);
    EXPECT_EQ(device.bells, 0);
}

TEST(GlyphText, CutAtTheWidthAndTheRightEdgeAndNothingOffThePage) {
    struct Case {
        int row;
        int column;
        int width;
        int written;
    };
    const Case cases[] = {{2, 1, 5, 5}, {2, 78, 10, 3}, {2, 80, 10, 1}, {2, 81, 10, 0},
                          {0, 1, 10, 0}, {26, 1, 10, 0}, {2, 1, 0, 0},  {25, 75, -3, 0}};
    for (const Case& c : cases) {
        testing::ScriptedDevice device;
        TextScreen screen{device};
        EXPECT_EQ(writeGlyphs(screen, c.row, c.column, "ABCDEFGHIJ", 0x07, c.width), c.written)
            << c.row << "," << c.column << " width " << c.width;
        if (c.written > 0) {
            EXPECT_EQ(charactersAt(screen, c.row, c.column, c.column + c.written - 1),
                      std::string("ABCDEFGHIJ").substr(0, static_cast<std::size_t>(c.written)));
        }
        // Row 3 and the 96 bytes behind the last cell stay untouched.
        EXPECT_EQ(screen.character(3, 1), 0);
        for (int offset = 4000; offset < kPageBytes; ++offset) EXPECT_EQ(screen.page(drawingPage)[offset], 0);
    }
}

}  // namespace
}  // namespace ba
