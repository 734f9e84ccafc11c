#include "display/board_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/board_fixture.h"
#include "display/element_table.h"
#include "support/page_reading.h"
#include "support/scripted_device.h"

namespace ba {
namespace {

using testing::addObject;
using testing::attributesAt;
using testing::bytes;
using testing::charactersAt;
using testing::ScriptedDevice;
using testing::setTile;

// The panel's text starts in column 62 and runs to column 80 (19 cells).
std::string panelText(const TextScreen& screen, int row) {
    std::string text = charactersAt(screen, row, 62, 80);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

class BoardViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen.initVideo();
        screen.showPage(shownPage);
        screen.setBlinkMode(0);  // as the map leaves it: bit 7 a bright background
        table.boardCount = 4;
        table.boards[0].name = "Title";
        table.boards[1].name = "Town Square";
        table.boards[1].exits = {2, 0, 9, 3};
        table.boards[2].name = "North Gate";
        table.boards[3].name = "Harbour";

        board.name = "Town Square";
        board.exits = {2, 0, 9, 3};
        for (int x = 1; x <= board.width(); ++x) setTile(board, x, 1, element::SolidWall, 0x0E);
        setTile(board, 30, 12, element::Player, 0x1F);
        addObject(board, 30, 12);
        setTile(board, 10, 5, element::Passage, 0x3F);
        addObject(board, 10, 5).parameters[2] = 3;
        setTile(board, 50, 20, element::Passage, 0x2F);
        addObject(board, 50, 20).parameters[2] = 2;
        setTile(board, 20, 15, element::BlueText, 'H');
        setTile(board, 21, 15, element::BlueText, 'i');

        passages = {{1, 10, 5, 3}, {1, 50, 20, 2}};
    }

    BoardViewContent content(int selected = -1, std::string_view note = {}) const {
        return {.number = 1, .board = board, .table = table, .passages = passages, .selectedPassage = selected,
                .note = note};
    }

    ScriptedDevice device;
    TextScreen screen{device};
    BoardTable table;
    BoardContents board;
    std::vector<Passage> passages;
};

TEST_F(BoardViewTest, PanelListsNumberNameExitsObjectsPassagesNoteAndKeys) {
    drawBoardView(screen, drawBoardPicture(board), content(-1, "No exit south"));

    EXPECT_EQ(panelText(screen, 1), "Board 1");
    EXPECT_EQ(panelText(screen, 2), "Town Square");
    EXPECT_EQ(panelText(screen, 3), "");
    EXPECT_EQ(panelText(screen, 6), "\x18 2 North Gate");
    EXPECT_EQ(panelText(screen, 7), "\x19 -");
    EXPECT_EQ(panelText(screen, 8), "\x1B 9 no such board");
    EXPECT_EQ(panelText(screen, 9), "\x1A 3 Harbour");
    // The exits are the table's: a record that says otherwise changes nothing.
    board.exits = {3, 3, 3, 3};
    drawBoardView(screen, drawBoardPicture(board), content(-1, "No exit south"));
    EXPECT_EQ(panelText(screen, 6), "\x18 2 North Gate");
    EXPECT_EQ(panelText(screen, 7), "\x19 -");
    EXPECT_EQ(panelText(screen, 8), "\x1B 9 no such board");
    EXPECT_EQ(panelText(screen, 11), "Objects: 3");
    EXPECT_EQ(panelText(screen, 12), "");
    EXPECT_EQ(panelText(screen, 14), "Passages: 2");
    EXPECT_EQ(panelText(screen, 15), "10,5 \x1A 3 Harbour");
    EXPECT_EQ(panelText(screen, 16), "50,20 \x1A 2 North Gat");  // cut at the screen's edge
    EXPECT_EQ(panelText(screen, 17), "");
    EXPECT_EQ(panelText(screen, 19), "No exit south");
    EXPECT_EQ(panelText(screen, 20), "\x18\x19\x1B\x1A Walk off edge");
    EXPECT_EQ(panelText(screen, 21), "Tab Next passage");
    EXPECT_EQ(panelText(screen, 22), "Shift+Tab Previous");
    EXPECT_EQ(panelText(screen, 23), "Enter Go through");
    EXPECT_EQ(panelText(screen, 24), "I Info  B Boards");
    EXPECT_EQ(panelText(screen, 25), "Esc Map  ?/F1 Help");

    // Colours: everything on blue but the keys' caps.
    EXPECT_EQ(attributesAt(screen, 1, 61, 80), bytes(1, 0x10) + bytes(7, 0x1E) + bytes(12, 0x10));
    EXPECT_EQ(attributesAt(screen, 8, 62, 78), bytes(1, 0x1E) + bytes(1, 0x10) + bytes(2, 0x1F) + bytes(13, 0x1C));
    EXPECT_EQ(attributesAt(screen, 24, 62, 77),
              bytes(1, 0x70) + bytes(1, 0x10) + bytes(4, 0x1F) + bytes(2, 0x10) + bytes(1, 0x70) + bytes(1, 0x10) +
                  bytes(6, 0x1F));
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 61; column <= 80; ++column) {
            const int background = screen.attribute(row, column) >> 4;
            EXPECT_TRUE(background == 1 || background == 7) << row << "," << column;
        }
    }
}

// A passage may lead to any board of the world, the title screen included;
// only a number at or past the board count is missing.
TEST_F(BoardViewTest, PassageTargetsAtTheEdgesOfTheWorld) {
    const struct {
        int to;
        std::string line;
    } cases[] = {
        {0, "10,5 \x1A 0 Title"},
        {3, "10,5 \x1A 3 Harbour"},
        {4, "10,5 \x1A 4 no such bo"},
        {255, "10,5 \x1A 255 no such"},
    };
    for (const auto& c : cases) {
        passages = {{1, 10, 5, c.to}};
        drawBoardView(screen, drawBoardPicture(board), content());
        EXPECT_EQ(panelText(screen, 15), c.line) << "passage to " << c.to;
    }
}

TEST_F(BoardViewTest, PlayfieldFillsColumnsOneToSixtyAndTheViewIsPresentedWithBlinking) {
    drawBoardView(screen, drawBoardPicture(board), content());

    EXPECT_EQ(charactersAt(screen, 1, 1, 60), bytes(60, 0xDB));
    EXPECT_EQ(attributesAt(screen, 1, 1, 60), bytes(60, 0x0E));
    EXPECT_EQ(charactersAt(screen, 12, 29, 31), " \x02 ");
    EXPECT_EQ(attributesAt(screen, 12, 29, 31), "\x0F\x1F\x0F");
    EXPECT_EQ(charactersAt(screen, 15, 20, 21), "Hi");
    EXPECT_EQ(attributesAt(screen, 15, 20, 21), "\x1F\x1F");
    EXPECT_EQ(screen.character(5, 10), 0xF0);
    EXPECT_EQ(screen.attribute(5, 10), 0x3F);

    // Presented: the device shows the drawn page, with bit 7 meaning blink.
    EXPECT_EQ(screen.page(shownPage), screen.page(drawingPage));
    EXPECT_EQ(device.shown, screen.page(drawingPage));
    EXPECT_FALSE(device.bright);
}

TEST_F(BoardViewTest, SelectedPassageBlinksOnTheBoardAndIsHighlightedInThePanel) {
    drawBoardView(screen, drawBoardPicture(board), content(1));

    EXPECT_EQ(screen.attribute(20, 50), 0xAF);  // 0x2F blinking
    EXPECT_EQ(screen.attribute(5, 10), 0x3F);   // the other passage as it is
    EXPECT_EQ(panelText(screen, 14), "Passage 2 of 2");
    EXPECT_EQ(attributesAt(screen, 15, 62, 65), bytes(4, 0x1F));
    EXPECT_EQ(attributesAt(screen, 16, 62, 80), bytes(19, 0x3F));

    // A passage that blinks already shows its colours swapped when selected.
    setTile(board, 50, 20, element::Passage, 0xAE);
    drawBoardView(screen, drawBoardPicture(board), content(1));
    EXPECT_EQ(screen.attribute(20, 50), 0xE2);
}

TEST_F(BoardViewTest, TheCursorShowsOnItsTileAndThePanelTellsWhatIsUnderIt) {
    BoardViewContent shown = content(1, "No program here");
    shown.cursor = TilePosition{10, 5};
    drawBoardView(screen, drawBoardPicture(board), shown);

    // The cursor's tile: its glyph, blinking black on light grey; the
    // selected passage blinks as before; every other cell as without it.
    EXPECT_EQ(screen.character(5, 10), 0xF0);
    EXPECT_EQ(screen.attribute(5, 10), 0xF0);
    EXPECT_EQ(screen.attribute(20, 50), 0xAF);
    EXPECT_EQ(screen.attribute(12, 30), 0x1F);

    EXPECT_EQ(panelText(screen, 1), "Board 1");
    EXPECT_EQ(panelText(screen, 6), "\x18 2 North Gate");
    EXPECT_EQ(panelText(screen, 11), "10,5 passage");
    EXPECT_EQ(panelText(screen, 12), "White on Dark Cyan");
    EXPECT_EQ(panelText(screen, 13), "Cycle 0 Step 0,0");
    EXPECT_EQ(panelText(screen, 14), "To 3 Harbour");
    EXPECT_EQ(panelText(screen, 15), "Under empty");
    for (int row = 16; row <= 18; ++row) EXPECT_EQ(panelText(screen, row), "") << row;
    EXPECT_EQ(panelText(screen, 19), "No program here");
    EXPECT_EQ(panelText(screen, 20), "\x18\x19\x1B\x1A Move");
    EXPECT_EQ(panelText(screen, 21), "Enter Program");
    EXPECT_EQ(panelText(screen, 22), "C/Esc Hide");
    EXPECT_EQ(panelText(screen, 23), "Tab Next passage");
    EXPECT_EQ(panelText(screen, 24), "/ Search  I Info");
    EXPECT_EQ(panelText(screen, 25), "B Boards  ?/F1 Help");
    // Labels in the headings' yellow, what they say in white.
    EXPECT_EQ(attributesAt(screen, 11, 62, 73), bytes(4, 0x1E) + bytes(8, 0x1F));
    EXPECT_EQ(attributesAt(screen, 14, 62, 73), bytes(2, 0x1E) + bytes(10, 0x1F));

    // On a tile whose background is light grey already, the cursor is white on black.
    setTile(board, 10, 5, element::Passage, 0x71);
    drawBoardView(screen, drawBoardPicture(board), shown);
    EXPECT_EQ(screen.attribute(5, 10), 0x8F);
}

TEST_F(BoardViewTest, TheCursorsTileIsShownThroughThePanWindow) {
    BoardContents super = BoardContents::ofFormat(WorldFormat::Super);
    setTile(super, 90, 70, element::NormalWall, 0x0E);
    BoardViewContent shown{.number = 1, .board = super, .table = table, .passages = {}};
    shown.window = {37, 56};
    shown.cursor = TilePosition{90, 70};
    drawBoardView(screen, drawBoardPicture(super), shown);
    EXPECT_EQ(screen.character(70 - 56 + 1, 90 - 37 + 1), 0xB2);
    EXPECT_EQ(screen.attribute(70 - 56 + 1, 90 - 37 + 1), 0xF0);
    EXPECT_EQ(panelText(screen, 11), "90,70 normal wall");
}

TEST_F(BoardViewTest, PassageLinesScrollToTheSelectedOne) {
    passages = {{1, 1, 2, 1}, {1, 2, 2, 2}, {1, 3, 2, 3}, {1, 4, 2, 0}, {1, 5, 2, 77}};
    drawBoardPanel(screen, content());
    EXPECT_EQ(panelText(screen, 14), "Passages: 5");
    EXPECT_EQ(panelText(screen, 15), "1,2 \x1A 1 Town Square");
    EXPECT_EQ(panelText(screen, 17), "3,2 \x1A 3 Harbour");
    EXPECT_EQ(panelText(screen, 18), "+2 more");

    drawBoardPanel(screen, content(4));
    EXPECT_EQ(panelText(screen, 14), "Passage 5 of 5");
    EXPECT_EQ(panelText(screen, 15), "3,2 \x1A 3 Harbour");
    EXPECT_EQ(panelText(screen, 16), "4,2 \x1A 0 Title");  // the title screen is a board
    EXPECT_EQ(panelText(screen, 17), "5,2 \x1A 77 no such bo");
    EXPECT_EQ(panelText(screen, 18), "");
}

TEST_F(BoardViewTest, DarkAndDamagedBoards) {
    board.dark = true;
    board.damage = BoardDamage{123456, "record ends inside the playfield"};
    drawBoardView(screen, drawBoardPicture(board), content());
    EXPECT_EQ(panelText(screen, 11), "Objects: 3  Dark");
    EXPECT_EQ(panelText(screen, 12), "Damaged at byte");
    EXPECT_EQ(panelText(screen, 13), "123456");
    // Drawn lit all the same.
    EXPECT_EQ(screen.character(12, 30), 0x02);
    EXPECT_EQ(charactersAt(screen, 1, 1, 60), bytes(60, 0xDB));
}

TEST_F(BoardViewTest, NameBytesAreGlyphsNeverConsoleControls) {
    // Bell, carriage return, line feed, form feed, escape, the cursor moves.
    board.name = std::string("Bell\x07\x0D\x0A\x0C\x1B\x1C\x1D\x1E\x1F", 13) + "End";
    drawBoardPanel(screen, content());
    EXPECT_EQ(charactersAt(screen, 2, 62, 77), board.name);
    EXPECT_EQ(attributesAt(screen, 2, 62, 77), bytes(16, 0x1F));
    EXPECT_EQ(panelText(screen, 1), "Board 1");
    EXPECT_EQ(panelText(screen, 3), "");
    EXPECT_EQ(device.bells, 0);
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(BoardViewTest, LongNameWrapsOverThreeRows) {
    board.name = "The Lighthouse Keeper's Cottage by the Northern Cliffs";
    drawBoardPanel(screen, content());
    EXPECT_EQ(panelText(screen, 2), "The Lighthouse");
    EXPECT_EQ(panelText(screen, 3), "Keeper's Cottage by");
    EXPECT_EQ(panelText(screen, 4), "the Northern Cliffs");
    EXPECT_EQ(panelText(screen, 5), "");
}

TEST(WrapNameTest, BreaksAtSpacesOrInsideLongWords) {
    struct Case {
        std::string name;
        std::size_t width;
        std::size_t lines;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"", 10, 3, {}},
        {"Cave", 10, 3, {"Cave"}},
        {"Exactly ten", 11, 3, {"Exactly ten"}},
        {"North Gate Tower", 10, 3, {"North Gate", "Tower"}},
        {"North Gate Tower", 9, 3, {"North", "Gate", "Tower"}},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", 10, 3, {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXY"}},
        {"A very long name that will not fit", 8, 2, {"A very", "long"}},
        {"  Lead  spaces", 6, 3, {"  Lead", "spaces"}},
        {"Word", 0, 3, {}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string_view> lines = wrapName(c.name, c.width, c.lines);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), c.expected) << c.name;
    }
}

TEST(PassagesOnTest, PicksTheRunOfOneBoard) {
    const std::vector<Passage> all = {{0, 1, 1, 2}, {1, 2, 2, 3}, {1, 3, 3, 4}, {3, 4, 4, 5}};
    const std::span<const Passage> one = passagesOn(all, 1);
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[0].x, 2);
    EXPECT_EQ(one[1].x, 3);
    EXPECT_TRUE(passagesOn(all, 2).empty());
    EXPECT_EQ(passagesOn(all, 3).size(), 1u);
}

}  // namespace
}  // namespace ba
