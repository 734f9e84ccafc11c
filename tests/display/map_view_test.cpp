#include "display/map_view.h"

#include <gtest/gtest.h>

#include <string>

#include "display/page_reading.h"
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

// Where a window cell's box lies on the screen.
int topOf(int dy) { return 3 * dy + 11; }
int leftOf(int dx) { return 16 * dx + 33; }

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

// An independent rendering of one screen cell of rows 2..25.
struct Expected {
    std::uint8_t character;
    std::uint8_t attribute;
};

Expected expectedCell(const BoardTable& table, const MapGrid& grid, ViewPosition view, int row, int column,
                      const std::string& marquee) {
    const int dy = (row - 2) / 3 - 3, part = (row - 2) % 3;
    const int dx = (column - 1) / 16 - 2, offset = (column - 1) % 16;
    static const std::uint8_t frame[3][3] = {{0xDA, 0xC4, 0xBF}, {0xB3, ' ', 0xB3}, {0xC0, 0xC4, 0xD9}};
    const int piece = offset == 0 ? 0 : offset == 15 ? 2 : 1;
    std::uint8_t character = frame[part][piece];
    int board = grid.at(view.row + dy, view.column + dx);
    if (board > 100) board = 0;
    if (board == 0) return {character, 0};

    const bool centre = dy == 0 && dx == 0;
    const BoardEntry& entry = table.boards[static_cast<std::size_t>(board)];
    if (part == 0 && offset == 8 && entry.exits[North] != 0) character = kNorthMark;
    if (part == 2 && offset == 8 && entry.exits[South] != 0) character = kSouthMark;
    if (part == 1 && offset == 0 && entry.exits[West] != 0) character = kWestMark;
    if (part == 1 && offset == 15 && entry.exits[East] != 0) character = kEastMark;
    if (part == 1) {
        if (centre && entry.name.size() > 12) {
            const std::size_t index = static_cast<std::size_t>(offset - 1);
            if (offset >= 1 && index < marquee.size()) character = static_cast<std::uint8_t>(marquee[index]);
        } else {
            const std::size_t index = static_cast<std::size_t>(offset - 2);
            if (offset >= 2 && index < std::min<std::size_t>(entry.name.size(), 12))
                character = static_cast<std::uint8_t>(entry.name[index]);
        }
    }
    return {character, centre ? kCentreAttribute : kBoardAttribute};
}

TEST_F(MapViewTest, WholeWindowMatchesCellByCell) {
    // A crowded window: boards with every mix of exits, names of many lengths,
    // board 0 on the grid, and boards just outside the window.
    const std::string names[] = {"", "A", "Town", "Dark Forest", "Twelve chars", "Thirteen char",
                                 "The Long Winding Road", "x"};
    int board = 1;
    for (int dy = -4; dy <= 5; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            if ((dy * 7 + dx * 3) % 5 == 0 && !(dy == 0 && dx == 0)) continue;  // leave some cells empty
            const int pattern = board * 5;
            const std::array<std::int16_t, 4> exits{static_cast<std::int16_t>(pattern & 1),
                                                    static_cast<std::int16_t>((pattern >> 1) & 1 ? board : 0),
                                                    static_cast<std::int16_t>((pattern >> 2) & 1 ? 100 : 0),
                                                    static_cast<std::int16_t>((pattern >> 3) & 1 ? -3 : 0)};
            addBoard(board, dy, dx, names[board % 8], exits);
            ++board;
        }
    }
    ASSERT_LE(board, 101);
    // The centre name is 21 characters: right after a restart it reads a space and 13 characters.
    addBoard(1, 0, 0, "The Long Winding Road", {1, 2, 0, 4});
    grid.set(view.row - 1, view.column + 1, 0);  // board 0 on the grid reads as empty
    draw();

    const std::string marquee = " The Long Wind";
    for (int row = 2; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const Expected expected = expectedCell(table, grid, view, row, column, marquee);
            ASSERT_EQ(screen.character(row, column), expected.character) << "row " << row << " column " << column;
            ASSERT_EQ(screen.attribute(row, column), expected.attribute) << "row " << row << " column " << column;
        }
    }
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

}  // namespace
}  // namespace ba
