#include "display/map_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "display/marquee.h"
#include "support/page_reading.h"
#include "support/scripted_device.h"

namespace ba {
namespace {

using testing::attributesAt;
using testing::bytes;
using testing::charactersAt;
using testing::ScriptedDevice;

constexpr std::uint8_t kNorthMark = 193, kSouthMark = 194, kWestMark = 180, kEastMark = 195;
constexpr std::uint8_t kBoardAttribute = 0x07, kCentreAttribute = 0x8F;

std::string marks(std::uint8_t first, std::uint8_t second) {
    return {static_cast<char>(first), static_cast<char>(second)};
}

// Where a window cell's box lies on the screen: the top row for dy = -3..4
// and the left column for dx = -2..2.
constexpr int kBoxTops[8] = {2, 5, 8, 11, 14, 17, 20, 23};
constexpr int kBoxLefts[5] = {1, 17, 33, 49, 65};
int topOf(int dy) { return kBoxTops[dy + 3]; }
int leftOf(int dx) { return kBoxLefts[dx + 2]; }

class MapViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen.initVideo();
        screen.showPage(shownPage);  // as while the program runs: drawing on 0, showing 1
        // Leftovers of an earlier frame: every cell of rows 2..25 must be rewritten.
        screen.setColours(14, 4);
        screen.clearScreen();
        for (int row = 1; row <= kRows; ++row) {
            screen.moveCursor(row, 1);
            screen.printText(std::string(80, row == 1 ? 'T' : '%'));
        }
        device.clock = 100 * 100;  // 100 s after midnight: the float clock is exact to the hundredth
    }

    void addBoard(int board, int dy, int dx, std::string name, std::array<std::int16_t, 4> exits = {}) {
        table.boards[static_cast<std::size_t>(board)].name = std::move(name);
        table.boards[static_cast<std::size_t>(board)].exits = exits;
        grid.set(view.row + dy, view.column + dx, static_cast<std::uint8_t>(board));
    }

    // Draws with the marquee restarted `sinceRestart` hundredths of a second ago.
    void draw(int sinceRestart = 0) {
        const FixedTime restart = toFixedTime(static_cast<float>(device.clock - sinceRestart) / 100.0f);
        drawMap(screen, table, grid, view, restart);
    }

    std::string middleRow(int dy, int dx) { return charactersAt(screen, topOf(dy) + 1, leftOf(dx), leftOf(dx) + 15); }
    std::string label(int dy, int dx) { return charactersAt(screen, topOf(dy) + 1, leftOf(dx) + 1, leftOf(dx) + 14); }

    void expectBoxAttribute(int dy, int dx, std::uint8_t attribute) {
        for (int row = topOf(dy); row <= topOf(dy) + 2; ++row) {
            EXPECT_EQ(attributesAt(screen, row, leftOf(dx), leftOf(dx) + 15), bytes(16, attribute))
                << "cell " << dy << "," << dx << " row " << row;
        }
    }

    void expectEmptyBox(int dy, int dx) {
        expectBoxAttribute(dy, dx, 0);
        EXPECT_EQ(charactersAt(screen, topOf(dy), leftOf(dx), leftOf(dx) + 15), "\xDA" + bytes(14, 0xC4) + "\xBF");
        EXPECT_EQ(middleRow(dy, dx), "\xB3" + std::string(14, ' ') + "\xB3");
        EXPECT_EQ(charactersAt(screen, topOf(dy) + 2, leftOf(dx), leftOf(dx) + 15), "\xC0" + bytes(14, 0xC4) + "\xD9");
    }

    ScriptedDevice device;
    TextScreen screen{device};
    BoardTable table;
    MapGrid grid;
    ViewPosition view{kGridCentre, kGridCentre};
};

// Rows 2..25 of the drawing page as glyphs (UTF-8), one string per row.
std::vector<std::string> windowGlyphs(const TextScreen& screen) {
    std::vector<std::string> rows;
    for (int row = 2; row <= kRows; ++row) {
        std::string text;
        for (int column = 1; column <= kColumns; ++column) text += cp437::toUtf8(screen.character(row, column));
        rows.push_back(text);
    }
    return rows;
}

// Rows 2..25 as colour letters: '.' black on black (an empty place), 'g' light
// grey on black (a board), 'W' blinking white, shown as white on dark grey (the
// centre); '?' anything else.
std::vector<std::string> windowColours(const TextScreen& screen) {
    std::vector<std::string> rows;
    for (int row = 2; row <= kRows; ++row) {
        std::string letters;
        for (int column = 1; column <= kColumns; ++column) {
            const std::uint8_t attribute = screen.attribute(row, column);
            letters += attribute == 0                  ? '.'
                       : attribute == kBoardAttribute  ? 'g'
                       : attribute == kCentreAttribute ? 'W'
                                                       : '?';
        }
        rows.push_back(letters);
    }
    return rows;
}

// Compares row by row, printing a differing row as text rather than escapes.
void expectRows(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(actual[i] == expected[i]) << "row " << i + 2 << "\n   drawn: " << actual[i]
                                              << "\nexpected: " << expected[i];
    }
}

TEST_F(MapViewTest, WholeWindowMatchesCellByCell) {
    // A crowded window: each mix of exits (N S W E; negative links count as
    // exits too), names of many lengths, an empty name, board 0 and a number
    // beyond the table on the grid, and boards just outside the window.
    struct Placed {
        int dy, dx, board;
        const char* name;
        std::array<std::int16_t, 4> exits;
    };
    const Placed placed[] = {
        {-3, -2, 1, "A", {0, 0, 0, 0}},
        {-3, -1, 2, "Town", {5, 0, 0, 0}},
        {-3, 1, 3, "Dark Forest", {0, 7, 0, 0}},
        {-3, 2, 4, "Twelve chars", {0, 0, -3, 0}},
        {-2, -2, 5, "Thirteen char", {0, 0, 0, 100}},
        {-2, -1, 6, "x", {1, 1, 0, 0}},
        {-2, 0, 7, "", {1, 0, 1, 0}},
        {-2, 1, 8, "Cave", {1, 0, 0, 1}},
        {-1, -2, 9, "Lake", {0, 1, 1, 0}},
        {-1, 0, 10, "North Gate", {0, 1, 0, 1}},
        {-1, 1, 11, "Ruins", {0, 0, 1, 1}},
        {-1, 2, 12, "Bridge", {1, 1, 1, 0}},
        {0, -2, 13, "Mill", {1, 1, 0, 1}},
        {0, -1, 14, "West Wing", {1, 0, 1, 1}},
        {0, 0, 15, "The Long Winding Road", {1, 2, -1, 4}},
        {0, 1, 16, "East Wing", {0, 1, 1, 1}},
        {0, 2, 17, "Tower", {-1, -1, -1, -1}},
        {1, -1, 18, "Market", {0, 0, 0, 0}},
        {1, 0, 19, "Square", {1, 0, 0, 0}},
        {1, 1, 20, "Twenty characters!!!", {0, 0, 0, 0}},
        {1, 2, 21, "Harbour", {0, 0, 0, 1}},
        {2, -2, 22, "Docks", {0, 0, 1, 0}},
        {2, -1, 23, "Exactly12chr", {0, 0, 0, 0}},
        {2, 1, 24, "Inn", {0, 1, 0, 0}},
        {2, 2, 25, "Forge", {1, 0, 0, 0}},
        {3, -2, 26, "Crypt", {0, 1, 0, 0}},
        {3, -1, 27, "Chapel", {1, 1, 1, 1}},
        {3, 0, 28, "Garden", {0, 0, 1, 1}},
        {3, 2, 29, "Well", {0, 0, 0, 0}},
        {4, -2, 30, "Mine", {0, 1, 1, 0}},
        {4, -1, 31, "Pit", {0, 0, 0, 0}},
        {4, 0, 32, "Shaft", {1, 0, 0, 0}},
        {4, 1, 33, "Vault", {0, 1, 0, 0}},
        {4, 2, 34, "Corner", {0, 1, 0, 1}},
        // Just outside the window on each side.
        {-4, 0, 35, "Outside N", {1, 1, 1, 1}},
        {5, 0, 36, "Outside S", {1, 1, 1, 1}},
        {0, -3, 37, "Outside W", {1, 1, 1, 1}},
        {0, 3, 38, "Outside E", {1, 1, 1, 1}},
        {-4, -3, 39, "Outside NW", {1, 1, 1, 1}},
        {5, 3, 40, "Outside SE", {1, 1, 1, 1}},
    };
    for (const Placed& p : placed) addBoard(p.board, p.dy, p.dx, p.name, p.exits);
    grid.set(view.row - 2, view.column + 2, 0);    // board 0 on the grid reads as empty
    grid.set(view.row + 3, view.column + 1, 101);  // so does a number beyond the table
    table.boards[0].name = "Title screen";
    table.boards[0].exits = {1, 1, 1, 1};
    draw();  // right after a restart the 21-character centre name reads a space and 13 characters

    expectRows(windowGlyphs(screen), {
        "┌──────────────┐┌───────┴──────┐┌──────────────┐┌──────────────┐┌──────────────┐",
        "│ A            ││ Town         ││              ││ Dark Forest  │┤ Twelve chars │",
        "└──────────────┘└──────────────┘└──────────────┘└───────┬──────┘└──────────────┘",
        "┌──────────────┐┌───────┴──────┐┌───────┴──────┐┌───────┴──────┐┌──────────────┐",
        "│ Thirteen cha ├│ x            │┤              ││ Cave         ├│              │",
        "└──────────────┘└───────┬──────┘└──────────────┘└──────────────┘└──────────────┘",
        "┌──────────────┐┌──────────────┐┌──────────────┐┌──────────────┐┌───────┴──────┐",
        "┤ Lake         ││              ││ North Gate   ├┤ Ruins        ├┤ Bridge       │",
        "└───────┬──────┘└──────────────┘└───────┬──────┘└──────────────┘└───────┬──────┘",
        "┌───────┴──────┐┌───────┴──────┐┌───────┴──────┐┌──────────────┐┌───────┴──────┐",
        "│ Mill         ├┤ West Wing    ├┤ The Long Wind├┤ East Wing    ├┤ Tower        ├",
        "└───────┬──────┘└──────────────┘└───────┬──────┘└───────┬──────┘└───────┬──────┘",
        "┌──────────────┐┌──────────────┐┌───────┴──────┐┌──────────────┐┌──────────────┐",
        "│              ││ Market       ││ Square       ││ Twenty chara ││ Harbour      ├",
        "└──────────────┘└──────────────┘└──────────────┘└──────────────┘└──────────────┘",
        "┌──────────────┐┌──────────────┐┌──────────────┐┌──────────────┐┌───────┴──────┐",
        "┤ Docks        ││ Exactly12chr ││              ││ Inn          ││ Forge        │",
        "└──────────────┘└──────────────┘└──────────────┘└───────┬──────┘└──────────────┘",
        "┌──────────────┐┌───────┴──────┐┌──────────────┐┌──────────────┐┌──────────────┐",
        "│ Crypt        │┤ Chapel       ├┤ Garden       ├│              ││ Well         │",
        "└───────┬──────┘└───────┬──────┘└──────────────┘└──────────────┘└──────────────┘",
        "┌──────────────┐┌──────────────┐┌───────┴──────┐┌──────────────┐┌──────────────┐",
        "┤ Mine         ││ Pit          ││ Shaft        ││ Vault        ││ Corner       ├",
        "└───────┬──────┘└──────────────┘└──────────────┘└───────┬──────┘└───────┬──────┘",
    });
    expectRows(windowColours(screen), {
        "gggggggggggggggggggggggggggggggg................gggggggggggggggggggggggggggggggg",
        "gggggggggggggggggggggggggggggggg................gggggggggggggggggggggggggggggggg",
        "gggggggggggggggggggggggggggggggg................gggggggggggggggggggggggggggggggg",
        "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg................",
        "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg................",
        "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg................",
        "gggggggggggggggg................gggggggggggggggggggggggggggggggggggggggggggggggg",
        "gggggggggggggggg................gggggggggggggggggggggggggggggggggggggggggggggggg",
        "gggggggggggggggg................gggggggggggggggggggggggggggggggggggggggggggggggg",
        "ggggggggggggggggggggggggggggggggWWWWWWWWWWWWWWWWgggggggggggggggggggggggggggggggg",
        "ggggggggggggggggggggggggggggggggWWWWWWWWWWWWWWWWgggggggggggggggggggggggggggggggg",
        "ggggggggggggggggggggggggggggggggWWWWWWWWWWWWWWWWgggggggggggggggggggggggggggggggg",
        "................gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
        "................gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
        "................gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
        "gggggggggggggggggggggggggggggggg................gggggggggggggggggggggggggggggggg",
        "gggggggggggggggggggggggggggggggg................gggggggggggggggggggggggggggggggg",
        "gggggggggggggggggggggggggggggggg................gggggggggggggggggggggggggggggggg",
        "gggggggggggggggggggggggggggggggggggggggggggggggg................gggggggggggggggg",
        "gggggggggggggggggggggggggggggggggggggggggggggggg................gggggggggggggggg",
        "gggggggggggggggggggggggggggggggggggggggggggggggg................gggggggggggggggg",
        "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
        "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
        "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
    });
    EXPECT_EQ(charactersAt(screen, 1, 1, 80), std::string(80, 'T'));
    EXPECT_EQ(attributesAt(screen, 1, 1, 80), bytes(80, 0x4E));
}

TEST_F(MapViewTest, LoneStartBoardAndPresentation) {
    addBoard(7, 0, 0, "Start");
    const int showsBefore = device.showCount;
    draw();

    expectBoxAttribute(0, 0, kCentreAttribute);
    EXPECT_EQ(middleRow(0, 0), "\xB3 Start" + std::string(8, ' ') + "\xB3");
    for (int dy = -3; dy <= 4; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (dy != 0 || dx != 0) expectEmptyBox(dy, dx);
    EXPECT_EQ(charactersAt(screen, 1, 1, 80), std::string(80, 'T'));

    // Bright backgrounds chosen and the finished page shown.
    EXPECT_TRUE(screen.brightBackgrounds());
    EXPECT_TRUE(device.bright);
    EXPECT_EQ(screen.page(shownPage), screen.page(drawingPage));
    EXPECT_EQ(device.shown, screen.page(drawingPage));
    EXPECT_GT(device.showCount, showsBefore);
}

TEST_F(MapViewTest, BeforeAnyWorldTheWindowIsBlack) {
    // The placeholder board 0 sits under the view: everything reads as empty.
    table.boards[0].name = "Load a world first...";
    table.boards[0].exits = {1, 1, 1, 1};
    grid.set(view.row, view.column, 0);
    draw();
    for (int row = 2; row <= kRows; ++row) EXPECT_EQ(attributesAt(screen, row, 1, 80), bytes(80, 0)) << row;
    expectEmptyBox(0, 0);
}

TEST_F(MapViewTest, ColourOfEachKindOfCell) {
    addBoard(1, 0, 0, "Centre");
    addBoard(2, -1, 1, "Neighbour", {1, 1, 1, 1});
    addBoard(3, 4, -2, "Corner");
    draw();
    expectBoxAttribute(0, 0, kCentreAttribute);
    expectBoxAttribute(-1, 1, kBoardAttribute);
    expectBoxAttribute(4, -2, kBoardAttribute);
    expectBoxAttribute(1, 1, 0);
    EXPECT_EQ(label(-1, 1), " Neighbour    ");
    EXPECT_EQ(label(4, -2), " Corner       ");
}

TEST_F(MapViewTest, ConnectorMarksMeetBetweenNeighbours) {
    addBoard(1, 0, 0, "Here", {2, 3, 4, 5});
    addBoard(2, -1, 0, "North", {0, 1, 0, 0});
    addBoard(3, 1, 0, "South", {1, 0, 0, 0});
    addBoard(4, 0, -1, "West", {0, 0, 0, 1});
    addBoard(5, 0, 1, "East", {0, 0, 1, 0});
    draw();

    // South mark of the box above over the north mark of the centre box, and so on.
    EXPECT_EQ(screen.character(10, 41), kSouthMark);
    EXPECT_EQ(screen.attribute(10, 41), kBoardAttribute);
    EXPECT_EQ(screen.character(11, 41), kNorthMark);
    EXPECT_EQ(screen.attribute(11, 41), kCentreAttribute);
    EXPECT_EQ(screen.character(13, 41), kSouthMark);
    EXPECT_EQ(screen.character(14, 41), kNorthMark);
    EXPECT_EQ(charactersAt(screen, 12, 32, 33), marks(kEastMark, kWestMark));
    EXPECT_EQ(charactersAt(screen, 12, 48, 49), marks(kEastMark, kWestMark));
    EXPECT_EQ(attributesAt(screen, 12, 48, 49), marks(kCentreAttribute, kBoardAttribute));

    // Edges without an exit keep their frame characters.
    EXPECT_EQ(screen.character(8, 41), 0xC4);   // north edge of the north box
    EXPECT_EQ(screen.character(12, 17), 0xB3);  // west edge of the west box
    EXPECT_EQ(screen.character(12, 64), 0xB3);  // east edge of the east box
    EXPECT_EQ(screen.character(16, 41), 0xC4);  // south edge of the south box
}

TEST_F(MapViewTest, MarksDependOnlyOnTheBoardsOwnExits) {
    // East exit with an empty cell to the right; exit into a board that is not adjacent;
    // a one-way link whose target shows no mark back; marks at the screen's outer edges.
    addBoard(1, 0, 0, "Here", {0, 0, 0, 9});
    addBoard(2, 2, 0, "Below", {0, 0, 0, 0});
    addBoard(3, 1, 0, "Between", {0, 1, 0, 0});
    addBoard(4, 0, -2, "Left edge", {0, 0, 1, 0});
    addBoard(5, 4, 2, "Right corner", {0, 1, 0, 1});
    addBoard(6, -3, 1, "Top", {1, 0, 0, 0});
    draw();

    EXPECT_EQ(screen.character(12, 48), kEastMark);
    EXPECT_EQ(screen.character(12, 49), 0xB3);  // the empty box's own frame, in black
    EXPECT_EQ(screen.attribute(12, 49), 0);
    EXPECT_EQ(screen.character(11, 41), 0xC4);  // "Here" has no north exit
    EXPECT_EQ(screen.character(13, 41), 0xC4);  // nor south, though "Between" links up to it
    EXPECT_EQ(screen.character(14, 41), 0xC4);  // "Between" has no north exit
    EXPECT_EQ(screen.character(16, 41), kSouthMark);
    EXPECT_EQ(screen.character(17, 41), 0xC4);
    EXPECT_EQ(screen.character(12, 1), kWestMark);
    EXPECT_EQ(screen.character(25, 73), kSouthMark);
    EXPECT_EQ(screen.character(24, 80), kEastMark);
    EXPECT_EQ(screen.character(2, 57), kNorthMark);
    EXPECT_EQ(screen.attribute(2, 57), kBoardAttribute);

    // A board with no exits has a plain frame.
    EXPECT_EQ(charactersAt(screen, 17, 33, 48), "\xDA" + bytes(14, 0xC4) + "\xBF");
    EXPECT_EQ(middleRow(2, 0), "\xB3 Below" + std::string(8, ' ') + "\xB3");
    EXPECT_EQ(charactersAt(screen, 19, 33, 48), "\xC0" + bytes(14, 0xC4) + "\xD9");
}

TEST_F(MapViewTest, BottomRightBoxDoesNotScroll) {
    addBoard(1, 0, 0, "Centre");
    addBoard(2, 4, 2, "Corner");
    addBoard(3, -3, -2, "Top left");
    draw();
    EXPECT_EQ(screen.character(25, 80), 0xD9);
    EXPECT_EQ(screen.attribute(25, 80), kBoardAttribute);
    EXPECT_EQ(charactersAt(screen, 2, 1, 16), "\xDA" + bytes(14, 0xC4) + "\xBF");
    EXPECT_EQ(label(-3, -2), " Top left     ");
    EXPECT_EQ(label(4, 2), " Corner       ");
    EXPECT_EQ(charactersAt(screen, 1, 1, 80), std::string(80, 'T'));
}

TEST_F(MapViewTest, LabelsAreCutToTwelveCharacters) {
    addBoard(1, 0, 1, "Exactly12chr");
    addBoard(2, 0, -1, "Twenty characters!!!");
    addBoard(3, 2, 2, "Thirteen char");
    addBoard(4, 0, 0, "Centre");
    draw();
    EXPECT_EQ(middleRow(0, 1), "\xB3 Exactly12chr \xB3");
    EXPECT_EQ(middleRow(0, -1), "\xB3 Twenty chara \xB3");
    EXPECT_EQ(middleRow(2, 2), "\xB3 Thirteen cha \xB3");
}

TEST_F(MapViewTest, TwelveCharacterCentreNameStandsStill) {
    addBoard(1, 0, 0, "Exactly12chr");
    for (int later : {0, 20, 37, 500}) {
        draw(later);
        EXPECT_EQ(middleRow(0, 0), "\xB3 Exactly12chr \xB3") << later;
    }
}

TEST_F(MapViewTest, ThirteenCharacterCentreNameScrolls) {
    addBoard(1, 0, 0, "Thirteen char");
    struct Case {
        int hundredths;
        std::string label;
    };
    const Case cases[] = {
        {0, " Thirteen char"},
        {19, " Thirteen char"},
        {20, "Thirteen char "},
        {40, "hirteen char  "},
        {240, "ar            "},
        {260, "r             "},  // position 27, the last of the cycle
        {280, std::string(14, ' ')},
        {300, std::string(13, ' ') + "T"},
        {540, " Thirteen char"},  // one cycle of 27 positions, 5.4 s
    };
    for (const Case& c : cases) {
        draw(c.hundredths);
        EXPECT_EQ(label(0, 0), c.label) << c.hundredths;
        EXPECT_EQ(attributesAt(screen, 12, 33, 48), bytes(16, kCentreAttribute)) << c.hundredths;
    }
}

TEST_F(MapViewTest, LongNameMarqueeAfterAMoveAndAcrossMidnight) {
    const std::string name = "The Long Winding Road";  // 21 characters
    addBoard(1, 0, 0, name);
    addBoard(2, 0, 1, name);
    draw();
    EXPECT_EQ(label(0, 0), " The Long Wind");
    EXPECT_EQ(label(0, 1), " The Long Win ");  // the same name elsewhere is only cut
    draw(20);
    EXPECT_EQ(label(0, 0), "The Long Windi");
    draw(140);
    EXPECT_EQ(label(0, 0), "ng Winding Roa");

    // Restarted a tenth of a second before midnight, drawn 0.3 s later.
    device.clock = 20;
    drawMap(screen, table, grid, view, kFixedDay - 1000);
    EXPECT_EQ(label(0, 0), "The Long Windi");
    device.clock = 0;
    drawMap(screen, table, grid, view, kFixedDay - 1000);
    EXPECT_EQ(label(0, 0), " The Long Wind");
}

// The wake time the map gives the poll is the first hundredth at which the
// drawn page differs, found by stepping the clock a hundredth at a time: at
// noon, late in the day where the float clock moves in steps of 1/128 s, just
// before midnight, and with the restart on the day before.
TEST_F(MapViewTest, PollWakesAtTheFirstHundredthTheMarqueeMoves) {
    addBoard(1, 0, 0, "Coral Gardens of Ys");  // no two windows alike
    addBoard(2, 0, 1, "Beside");
    struct Case {
        std::int32_t clock;
        FixedTime restart;
    };
    const Case cases[] = {
        {ScriptedDevice::kNoon, toFixedTime(432000.0f)},
        {ScriptedDevice::kNoon + 7, toFixedTime(432000.0f)},
        {ScriptedDevice::kNoon + 19, toFixedTime(432000.0f)},
        {8'000'013, toFixedTime(79999.87f)},
        {8'639'990, toFixedTime(86399.5f)},
        {8'639'999, toFixedTime(86399.91f)},
        {31, kFixedDay - 1234},
    };
    constexpr std::int32_t kDay = ScriptedDevice::kHundredthsPerDay;
    device.idleLimit = -1;
    for (const Case& c : cases) {
        device.clock = c.clock;
        // The second of two polls over the same drawing: the screen is at
        // rest, and the wake is the marquee's.
        drawMap(screen, table, grid, view, c.restart);
        screen.pollKey();
        drawMap(screen, table, grid, view, c.restart);
        screen.pollKey();
        const std::optional<std::int32_t> wakeBy = device.wakeBy;
        ASSERT_TRUE(wakeBy.has_value()) << c.clock;
        const Page before = screen.page(shownPage);

        std::int32_t changed = -1;
        for (std::int32_t later = 1; later <= 40 && changed < 0; ++later) {
            device.clock = (c.clock + later) % kDay;
            drawMap(screen, table, grid, view, c.restart);
            if (screen.page(shownPage) != before) changed = device.clock;
            screen.pollKey();  // forgets the wake time of this draw
        }
        EXPECT_EQ(wakeBy, std::optional<std::int32_t>(changed)) << "clock " << c.clock;
    }
}

TEST_F(MapViewTest, AStillMapLetsThePollWaitForAKey) {
    addBoard(1, 0, 0, "Exactly12chr");
    addBoard(2, 0, 1, "The Long Winding Road");  // long, but not in the centre
    draw(37);
    screen.pollKey();
    draw(37);
    screen.pollKey();
    EXPECT_EQ(device.wakeBy, std::nullopt);
}

TEST_F(MapViewTest, WindowAtTheGridEdgesShowsOutsideCellsEmpty) {
    struct Case {
        ViewPosition at;
        int insideFirstDy, insideLastDy, insideFirstDx, insideLastDx;
    };
    const Case cases[] = {
        {{0, 0}, 0, 4, 0, 2},
        {{200, 200}, -3, 0, -2, 0},
        {{1, 199}, -1, 4, -2, 1},
    };
    for (const Case& c : cases) {
        grid.clear();
        view = c.at;
        // Fill every window cell that lies on the grid.
        for (int dy = c.insideFirstDy; dy <= c.insideLastDy; ++dy)
            for (int dx = c.insideFirstDx; dx <= c.insideLastDx; ++dx) addBoard(1 + (dy + 3) * 5 + dx + 2, dy, dx, "B");
        draw();
        for (int dy = -3; dy <= 4; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const bool inside = dy >= c.insideFirstDy && dy <= c.insideLastDy && dx >= c.insideFirstDx &&
                                    dx <= c.insideLastDx;
                SCOPED_TRACE(::testing::Message() << "view " << c.at.row << "," << c.at.column << " cell " << dy << ","
                                                  << dx);
                if (inside) {
                    expectBoxAttribute(dy, dx, dy == 0 && dx == 0 ? kCentreAttribute : kBoardAttribute);
                } else {
                    expectEmptyBox(dy, dx);
                }
            }
        }
    }
}

TEST_F(MapViewTest, CellNumbersBeyondTheTableShowEmpty) {
    addBoard(1, 0, 0, "Centre");
    grid.set(view.row, view.column + 1, 101);
    grid.set(view.row + 1, view.column, 255);
    grid.set(view.row, view.column, 1);
    draw();
    expectEmptyBox(0, 1);
    expectEmptyBox(1, 0);
    expectBoxAttribute(0, 0, kCentreAttribute);

    grid.set(view.row, view.column, 200);  // even under the view
    draw();
    expectEmptyBox(0, 0);
}

TEST_F(MapViewTest, NameBytesArePrintedAsStored) {
    // Byte 1 is a glyph; a tab pads to the next tab column, as the console does.
    addBoard(1, 0, 1, std::string("\x01Z\tQ"));
    addBoard(2, 0, 0, "Centre");
    draw();
    EXPECT_EQ(charactersAt(screen, 12, 51, 52), "\x01Z");
    EXPECT_EQ(charactersAt(screen, 12, 53, 56), "    ");
    EXPECT_EQ(screen.character(12, 57), 'Q');
    EXPECT_EQ(screen.attribute(12, 57), kBoardAttribute);
}

// Where two pages first differ, as "row R column C", or "none".
std::string firstDifference(const Page& drawn, const Page& expected) {
    const auto at = std::mismatch(drawn.begin(), drawn.end(), expected.begin());
    if (at.first == drawn.end()) return "none";
    const auto cell = (at.first - drawn.begin()) / 2;
    return "row " + std::to_string(cell / kColumns + 1) + " column " + std::to_string(cell % kColumns + 1);
}

// Drawing only the centre box again, on a page as drawMap left it, gives what
// drawMap gives, for every step of a whole turn of the marquee: the same
// pages, cursor, colours and wake time. Control bytes that print outside the
// box (a line end in the centre's name, two in the last box's, which scroll
// the page) send it back to drawing the whole window.
TEST_F(MapViewTest, RedrawingTheCentreGivesWhatDrawingTheWindowGives) {
    struct Case {
        const char* what;
        std::string centre;
        std::string last;  // the box at dy 4, dx 2; empty for no board there
    };
    const Case cases[] = {
        {"plain names", "Coral Gardens of Ys", "Far Corner"},
        {"no board in the last box", "Coral Gardens of Ys", ""},
        {"short centre name", "Still", "Far Corner"},
        {"a line end in the centre name", "Coral\rGardens of Ys", "Far Corner"},
        {"line ends in the last box", "Coral Gardens of Ys", "Far\n\nCorner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid.clear();
        table = BoardTable{};
        addBoard(1, 0, 0, c.centre, {2, 0, 0, 3});
        addBoard(2, -1, 0, "North of it");
        addBoard(3, 0, 1, "East of it");
        if (!c.last.empty()) addBoard(4, 4, 2, c.last);

        ScriptedDevice wholeDevice;
        TextScreen whole{wholeDevice};
        device.idleLimit = wholeDevice.idleLimit = -1;
        for (TextScreen* each : {&screen, &whole}) {
            each->initVideo();
            each->showPage(shownPage);
        }
        const FixedTime restart = toFixedTime(static_cast<float>(device.clock) / 100.0f);
        wholeDevice.clock = device.clock;
        drawMap(screen, table, grid, view, restart);
        drawMap(whole, table, grid, view, restart);

        // Seven hundredths a time meets every step of 0.2 s.
        const int turn = 20 * (static_cast<int>(c.centre.size()) + kMarqueeWidth) + 40;
        for (int later = 7; later <= turn; later += 7) {
            device.advance(7);
            wholeDevice.advance(7);
            redrawMapCentre(screen, table, grid, view, restart);
            drawMap(whole, table, grid, view, restart);
            ASSERT_EQ(firstDifference(screen.page(drawingPage), whole.page(drawingPage)), "none")
                << later << " hundredths on";
            ASSERT_EQ(firstDifference(device.shown, wholeDevice.shown), "none") << later;
            ASSERT_EQ(screen.cursorRow(), whole.cursorRow()) << later;
            ASSERT_EQ(screen.cursorColumn(), whole.cursorColumn()) << later;
            ASSERT_EQ(screen.currentAttribute(), whole.currentAttribute()) << later;
            screen.pollKey();
            whole.pollKey();
            ASSERT_EQ(device.wakeBy, wholeDevice.wakeBy) << later;
        }
    }
}

}  // namespace
}  // namespace ba
