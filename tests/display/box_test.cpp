#include "display/box.h"

#include <gtest/gtest.h>

#include <string>

#include "support/page_reading.h"
#include "support/scripted_device.h"

namespace ba {
namespace {

using testing::attributesAt;
using testing::bytes;
using testing::charactersAt;
using testing::ScriptedDevice;

const std::string kTop = "\xDA";
const std::string kTopRight = "\xBF";
const std::string kSide = "\xB3";
const std::string kBottomLeft = "\xC0";
const std::string kBottomRight = "\xD9";
std::string dashes(std::size_t n) { return bytes(n, 0xC4); }

class BoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen.initVideo();
        // Fill the page with something the box must overwrite or leave alone.
        screen.setColours(14, 4);
        for (int row = 1; row <= kRows; ++row) {
            screen.moveCursor(row, 1);
            screen.printText(std::string(80, '#'));
        }
    }

    ScriptedDevice device;
    TextScreen screen{device};
};

TEST_F(BoxTest, BevelColoursPieceByPiece) {
    // The dialogs' outer panel colours: light 9, corner 8, shade 0 on blue.
    drawBox(screen, {5, 10, 8, 20}, {9, 8, 0, 1});
    const std::uint8_t light = 0x19, corner = 0x18, shade = 0x10;

    EXPECT_EQ(charactersAt(screen, 5, 10, 20), kTop + dashes(9) + kTopRight);
    EXPECT_EQ(attributesAt(screen, 5, 10, 20), bytes(10, light) + bytes(1, corner));
    for (int row : {6, 7}) {
        EXPECT_EQ(charactersAt(screen, row, 10, 20), kSide + std::string(9, ' ') + kSide) << row;
        EXPECT_EQ(attributesAt(screen, row, 10, 20), bytes(10, light) + bytes(1, shade)) << row;
    }
    EXPECT_EQ(charactersAt(screen, 8, 10, 20), kBottomLeft + dashes(9) + kBottomRight);
    EXPECT_EQ(attributesAt(screen, 8, 10, 20), bytes(1, corner) + bytes(10, shade));

    // Colours are left at shade on back; the cells around the box are untouched.
    EXPECT_EQ(screen.currentAttribute(), shade);
    for (int row = 4; row <= 9; ++row) {
        EXPECT_EQ(screen.character(row, 9), '#') << row;
        EXPECT_EQ(screen.character(row, 21), '#') << row;
        EXPECT_EQ(screen.attribute(row, 21), 0x4E) << row;
    }
    EXPECT_EQ(charactersAt(screen, 4, 10, 20), std::string(11, '#'));
    EXPECT_EQ(charactersAt(screen, 9, 10, 20), std::string(11, '#'));
}

TEST_F(BoxTest, ForegroundAbove15SetsBit7InTheInteriorToo) {
    drawBox(screen, {11, 33, 13, 48}, {31, 31, 31, 0});
    for (int row = 11; row <= 13; ++row) EXPECT_EQ(attributesAt(screen, row, 33, 48), bytes(16, 0x8F)) << row;
    EXPECT_EQ(charactersAt(screen, 12, 34, 47), std::string(14, ' '));
}

TEST_F(BoxTest, AllColoursZeroLeavesGlyphsWithAttributeZero) {
    drawBox(screen, {2, 1, 4, 16}, {0, 0, 0, 0});
    EXPECT_EQ(charactersAt(screen, 2, 1, 16), kTop + dashes(14) + kTopRight);
    EXPECT_EQ(charactersAt(screen, 3, 1, 16), kSide + std::string(14, ' ') + kSide);
    EXPECT_EQ(charactersAt(screen, 4, 1, 16), kBottomLeft + dashes(14) + kBottomRight);
    for (int row = 2; row <= 4; ++row) EXPECT_EQ(attributesAt(screen, row, 1, 16), bytes(16, 0)) << row;
}

TEST_F(BoxTest, DegenerateBoxes) {
    // Dialog inner panel colours (0, 8, 9 on blue): light 10h, corner 18h, shade 19h.
    const std::uint8_t light = 0x10, corner = 0x18, shade = 0x19;

    // Width zero: corners and sides touch.
    drawBox(screen, {3, 40, 5, 41}, {0, 8, 9, 1});
    EXPECT_EQ(charactersAt(screen, 3, 40, 41), kTop + kTopRight);
    EXPECT_EQ(charactersAt(screen, 4, 40, 41), kSide + kSide);
    EXPECT_EQ(attributesAt(screen, 4, 40, 41), bytes(1, light) + bytes(1, shade));
    EXPECT_EQ(charactersAt(screen, 5, 40, 41), kBottomLeft + kBottomRight);
    EXPECT_EQ(screen.character(4, 42), '#');

    // No interior rows: only the two edge lines, the row below untouched.
    drawBox(screen, {10, 5, 11, 9}, {0, 8, 9, 1});
    EXPECT_EQ(charactersAt(screen, 10, 5, 9), kTop + dashes(3) + kTopRight);
    EXPECT_EQ(charactersAt(screen, 11, 5, 9), kBottomLeft + dashes(3) + kBottomRight);
    EXPECT_EQ(charactersAt(screen, 12, 5, 9), "#####");
    EXPECT_EQ(screen.currentAttribute(), shade);

    // Bottom on the top row: the bottom line overwrites the top line.
    drawBox(screen, {15, 5, 15, 9}, {0, 8, 9, 1});
    EXPECT_EQ(charactersAt(screen, 15, 5, 9), kBottomLeft + dashes(3) + kBottomRight);
    EXPECT_EQ(attributesAt(screen, 15, 5, 9), bytes(1, corner) + bytes(4, shade));
    EXPECT_EQ(charactersAt(screen, 14, 5, 9), "#####");
    EXPECT_EQ(charactersAt(screen, 16, 5, 9), "#####");
    EXPECT_EQ(screen.currentAttribute(), shade);
}

TEST_F(BoxTest, BoxInTheBottomRightCornerDoesNotScroll) {
    drawBox(screen, {23, 65, 25, 80}, {7, 7, 7, 0});
    EXPECT_EQ(charactersAt(screen, 25, 65, 80), kBottomLeft + dashes(14) + kBottomRight);
    EXPECT_EQ(charactersAt(screen, 23, 65, 80), kTop + dashes(14) + kTopRight);
    EXPECT_EQ(charactersAt(screen, 1, 1, 80), std::string(80, '#'));
    EXPECT_EQ(charactersAt(screen, 22, 65, 80), std::string(16, '#'));
    EXPECT_EQ(screen.cursorRow(), 25);
    EXPECT_EQ(screen.cursorColumn(), 81);
}

TEST_F(BoxTest, PrintCentredColumnTable) {
    struct Case {
        std::size_t length;
        int firstColumn;
    };
    const Case cases[] = {{1, 40}, {2, 40}, {3, 40}, {12, 35}, {13, 34}, {14, 34},
                          {15, 34}, {16, 33}, {17, 32}, {19, 32}, {79, 2}, {80, 1}};
    screen.setColours(11, 1);
    for (const Case& c : cases) {
        screen.moveCursor(7, 1);
        screen.printText(std::string(80, '.'));
        const std::string caption(c.length, 'x');
        printCentred(screen, 7, caption);
        const int last = c.firstColumn + static_cast<int>(c.length) - 1;
        EXPECT_EQ(charactersAt(screen, 7, c.firstColumn, last), caption) << c.length;
        if (c.firstColumn > 1) {
            EXPECT_EQ(screen.character(7, c.firstColumn - 1), '.') << c.length;
        }
        if (last < 80) {
            EXPECT_EQ(screen.character(7, last + 1), '.') << c.length;
        }
        EXPECT_EQ(screen.currentAttribute(), 0x1B) << c.length;
    }
}

TEST_F(BoxTest, PrintCentredDialogHeadingsAndEmptyCaption) {
    screen.setColours(11, 1);
    printCentred(screen, 5, "Select a board:");
    EXPECT_EQ(charactersAt(screen, 5, 34, 48), "Select a board:");
    EXPECT_EQ(attributesAt(screen, 5, 34, 48), bytes(15, 0x1B));
    printCentred(screen, 6, "Select a file:");
    EXPECT_EQ(charactersAt(screen, 6, 34, 47), "Select a file:");

    printCentred(screen, 9, "");
    EXPECT_EQ(charactersAt(screen, 9, 1, 80), std::string(80, '#'));
    EXPECT_EQ(screen.cursorRow(), 9);
    EXPECT_EQ(screen.cursorColumn(), 41);
}

}  // namespace
}  // namespace ba
