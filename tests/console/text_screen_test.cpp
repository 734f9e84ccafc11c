#include "console/text_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_device.h"

namespace ba {
namespace {

using testing::ScriptedDevice;

class TextScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen.initVideo();
        screen.setColours(15, 0);
        screen.clearScreen();
    }
    std::string rowText(int row, int first, int last) {
        std::string text;
        for (int column = first; column <= last; ++column) text += static_cast<char>(screen.character(row, column));
        return text;
    }

    ScriptedDevice device;
    TextScreen screen{device};
};

TEST_F(TextScreenTest, AttributeRuleForEveryColourPair) {
    struct Case {
        int foreground, background;
        std::uint8_t attribute;
    };
    const Case cases[] = {
        {15, 0, 0x0F}, {7, 0, 0x07}, {9, 1, 0x19}, {11, 1, 0x1B}, {31, 0, 0x8F},
        {9, 9, 0x19},  {0, 0, 0x00}, {16, 7, 0xF0}, {12, 15, 0x7C},
    };
    for (const Case& c : cases) {
        screen.setColours(c.foreground, c.background);
        EXPECT_EQ(screen.currentAttribute(), c.attribute) << c.foreground << " on " << c.background;
    }
}

TEST_F(TextScreenTest, RejectedArgumentsAreIllegalFunctionCalls) {
    EXPECT_THROW(screen.setColours(32, 0), IllegalFunctionCall);
    EXPECT_THROW(screen.setColours(-1, 0), IllegalFunctionCall);
    EXPECT_THROW(screen.setColours(0, 16), IllegalFunctionCall);
    EXPECT_THROW(screen.moveCursor(0, 1), IllegalFunctionCall);
    EXPECT_THROW(screen.moveCursor(26, 1), IllegalFunctionCall);
    EXPECT_THROW(screen.moveCursor(1, 81), IllegalFunctionCall);
    EXPECT_THROW(screen.showPage(8), IllegalFunctionCall);
    EXPECT_THROW(screen.copyPage(0, 8), IllegalFunctionCall);
    EXPECT_NO_THROW(screen.moveCursor(25, 80));
    EXPECT_NO_THROW(screen.copyPage(7, 3));
}

TEST_F(TextScreenTest, PrintingWrapsAndStopsAtColumn81) {
    screen.setColours(11, 1);
    screen.moveCursor(3, 78);
    screen.printText("ABCDE");
    EXPECT_EQ(rowText(3, 78, 80), "ABC");
    EXPECT_EQ(rowText(4, 1, 2), "DE");
    EXPECT_EQ(screen.attribute(4, 1), 0x1B);
    EXPECT_EQ(screen.cursorRow(), 4);
    EXPECT_EQ(screen.cursorColumn(), 3);

    // The last cell of the screen takes a glyph without scrolling.
    screen.moveCursor(2, 1);
    screen.printText("keep");
    screen.moveCursor(25, 80);
    screen.printText("Z");
    EXPECT_EQ(screen.character(25, 80), 'Z');
    EXPECT_EQ(screen.cursorRow(), 25);
    EXPECT_EQ(screen.cursorColumn(), 81);
    EXPECT_EQ(rowText(2, 1, 4), "keep");
    screen.moveCursor(10, 10);
    EXPECT_EQ(screen.cursorColumn(), 10);
}

TEST_F(TextScreenTest, GlyphPastTheLastCellScrollsTheWholeWindow) {
    screen.moveCursor(1, 1);
    screen.printText("top");
    screen.moveCursor(2, 1);
    screen.printText("second");
    screen.setColours(9, 1);
    screen.moveCursor(25, 80);
    screen.printText("XY");
    EXPECT_EQ(rowText(1, 1, 6), "second");
    EXPECT_EQ(screen.character(24, 80), 'X');
    EXPECT_EQ(screen.character(25, 1), 'Y');
    EXPECT_EQ(screen.character(25, 2), ' ');
    EXPECT_EQ(screen.attribute(25, 2), 0x19);  // the new row is blanked in the current colours
    EXPECT_EQ(screen.cursorRow(), 25);
    EXPECT_EQ(screen.cursorColumn(), 2);
}

TEST_F(TextScreenTest, LineEndsAndCursorControls) {
    struct Case {
        int row, column;
        std::string text;
        int expectedRow, expectedColumn;
    };
    const Case cases[] = {
        {5, 10, "\r", 6, 1},    {5, 10, "\n", 6, 1},   {5, 10, "\x0b", 1, 1},   {5, 80, "\x1c", 6, 1},
        {25, 80, "\x1c", 25, 80}, {5, 10, "\x1c", 5, 11}, {5, 1, "\x1d", 4, 80},   {1, 1, "\x1d", 1, 1},
        {5, 10, "\x1d", 5, 9},  {1, 10, "\x1e", 1, 10}, {5, 10, "\x1e", 4, 10},  {25, 10, "\x1f", 25, 10},
        {5, 10, "\x1f", 6, 10}, {5, 1, "\t", 5, 9},     {5, 8, "\t", 5, 9},      {5, 9, "\t", 5, 17},
        {5, 80, "\t", 5, 81},   {5, 76, "abcde\t", 6, 9},
    };
    for (const Case& c : cases) {
        screen.moveCursor(c.row, c.column);
        screen.printText(c.text);
        EXPECT_EQ(screen.cursorRow(), c.expectedRow) << "from " << c.row << "," << c.column << " byte "
                                                     << static_cast<int>(c.text.back());
        EXPECT_EQ(screen.cursorColumn(), c.expectedColumn) << "from " << c.row << "," << c.column << " byte "
                                                           << static_cast<int>(c.text.back());
    }
}

TEST_F(TextScreenTest, TabWritesSpacesAndCursorMovesWriteNothing) {
    screen.moveCursor(7, 1);
    screen.printText("xxxxxxxxxx");
    screen.setColours(12, 1);
    screen.moveCursor(7, 2);
    screen.printText("\t\x1c\x1d\x1e\x1f");
    EXPECT_EQ(rowText(7, 1, 10), "x       xx");
    EXPECT_EQ(screen.attribute(7, 2), 0x1C);
    EXPECT_EQ(screen.attribute(7, 9), 0x0F);
}

TEST_F(TextScreenTest, LineEndOnTheLastRowScrolls) {
    screen.moveCursor(2, 1);
    screen.printText("row two");
    screen.moveCursor(25, 5);
    screen.printText("bottom\nnext");
    EXPECT_EQ(rowText(1, 1, 7), "row two");
    EXPECT_EQ(rowText(24, 5, 10), "bottom");
    EXPECT_EQ(rowText(25, 1, 4), "next");
    EXPECT_EQ(screen.cursorRow(), 25);
}

TEST_F(TextScreenTest, FormFeedClearsAndBellRings) {
    screen.moveCursor(9, 9);
    screen.printText("old");
    screen.setColours(7, 0);
    screen.printText("\x0cnew\a");
    EXPECT_EQ(rowText(1, 1, 3), "new");
    EXPECT_EQ(screen.character(9, 9), ' ');
    EXPECT_EQ(screen.attribute(9, 9), 0x07);
    EXPECT_EQ(screen.cursorColumn(), 4);
    EXPECT_EQ(device.bells, 1);
}

// A name holding a bell is printed on every pass: the bell rings at most
// once a second by the device's clock, across midnight, and again at once
// when the clock is set back.
TEST_F(TextScreenTest, ABellRingsAtMostOnceASecond) {
    constexpr std::int32_t kDay = testing::ScriptedDevice::kHundredthsPerDay;
    const struct {
        std::int32_t clock;  // hundredths since midnight when the bells are printed
        const char* text;
        int bells;  // rung so far
    } steps[] = {
        {kDay - 150, "\a\a\a", 1},  // three in one print: one
        {kDay - 100, "\a", 1},      // half a second on
        {kDay - 50, "\a", 2},       // a second on
        {kDay - 1, "\a", 2},
        {49, "\a", 2},              // past midnight, 0.99 s on
        {50, "\a", 3},              // a second on, past midnight
        {20, "\a", 4},              // the clock set back
        {119, "\a", 4},
        {120, "\a", 5},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.clock);
        device.clock = step.clock;
        screen.printText(step.text);
        EXPECT_EQ(device.bells, step.bells);
    }
}

TEST_F(TextScreenTest, ControlLikeBytesAreGlyphs) {
    const std::string glyphs = {'\0', '\x01', '\x06', '\x08', '\x0e', '\x1a', '\x1b', '\x7f', '\xff'};
    screen.moveCursor(3, 1);
    screen.printText(glyphs);
    EXPECT_EQ(rowText(3, 1, static_cast<int>(glyphs.size())), glyphs);
    EXPECT_EQ(device.bells, 0);
}

TEST_F(TextScreenTest, PagesCopyWhollyAndPresentShowsPageOne) {
    screen.pokeCell(4000, 0xAB);  // past the last cell
    screen.pokeCell(4095, 0xCD);
    screen.moveCursor(14, 17);
    screen.printText("saved");
    screen.copyPage(drawingPage, savedPage);
    screen.clearScreen();
    screen.pokeCell(4000, 0);
    screen.copyPage(savedPage, drawingPage);
    EXPECT_EQ(screen.page(drawingPage), screen.page(savedPage));
    EXPECT_EQ(screen.page(drawingPage)[4000], 0xAB);
    EXPECT_EQ(screen.page(drawingPage)[4095], 0xCD);

    screen.showPage(shownPage);
    screen.pokeCell(2112, 16);
    screen.pokeCell(2113, 0x1B);
    EXPECT_NE(device.shown[2112], 16);  // nothing is visible before the page is presented
    const int row = screen.cursorRow();
    const int column = screen.cursorColumn();
    const auto attribute = screen.currentAttribute();
    screen.presentPage();
    EXPECT_EQ(device.shown, screen.page(drawingPage));
    EXPECT_EQ(screen.character(14, 17, shownPage), 16);
    EXPECT_EQ(screen.attribute(14, 17, shownPage), 0x1B);
    EXPECT_EQ(screen.cursorRow(), row);
    EXPECT_EQ(screen.cursorColumn(), column);
    EXPECT_EQ(screen.currentAttribute(), attribute);
}

TEST_F(TextScreenTest, BlinkModeSelectsBrightBackgrounds) {
    EXPECT_FALSE(device.bright);
    screen.setBlinkMode(0.4);  // rounds to 0
    EXPECT_TRUE(screen.brightBackgrounds());
    EXPECT_TRUE(device.bright);
    screen.setBlinkMode(0.5);  // halves go to the even neighbour, 0
    EXPECT_TRUE(screen.brightBackgrounds());
    screen.setBlinkMode(1);
    EXPECT_FALSE(screen.brightBackgrounds());
}

TEST_F(TextScreenTest, TimeOfDayIsHundredthsInSinglePrecision) {
    device.clock = 4523456;  // 12:33:54.56
    EXPECT_EQ(screen.secondsSinceMidnight(), 45234.56f);
    device.clock = 8639999;
    EXPECT_EQ(screen.secondsSinceMidnight(), 86399.99f);
}

}  // namespace
}  // namespace ba
