// Super ZZT boards on screen: their own element table, the 96 x 80 picture,
// and the 60 x 25 window of the playfield that moves over it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/board_fixture.h"
#include "display/board_view.h"
#include "display/element_table.h"
#include "display/playfield_window.h"
#include "support/page_reading.h"
#include "support/scripted_device.h"

namespace ba {
namespace {

using testing::addObject;
using testing::bytes;
using testing::charactersAt;
using testing::ScriptedDevice;
using testing::setTile;

struct ElementCase {
    int element;
    int colour;
    int character;
    int attribute;
};

// Each element alone on an empty Super ZZT board, without a stat.
const std::vector<ElementCase> kSuperCases = {
    {0, 0x2E, ' ', 0x0F},    // empty
    {5, 0x03, 0x84, 0x03},   // ammo, as in ZZT
    {6, 0x06, '?', 0x70},    // ZZT's torch: no element of Super ZZT
    {11, 0x3F, 0xF0, 0x3F},  // passage, as in ZZT
    {15, 0x0C, '?', 0x70},   // ZZT's star
    {18, 0x0F, '?', 0x70},   // ZZT's bullet
    {19, 0x4E, 'o', 0x4E},   // lava where ZZT has water
    {22, 0x0E, 0xB2, 0x0E},  // normal wall, as in ZZT
    {33, 0x0E, '?', 0x70},   // ZZT's horizontal ray
    {38, 0x07, '?', 0x70},   // ZZT's shark
    {43, 0x0E, '?', 0x70},   // ZZT's vertical ray
    {47, 0x70, 0xB0, 0x70},  // floor where ZZT has blue text
    {48, 0x1F, 0x1E, 0x1F},  // water north
    {49, 0x1F, 0x1F, 0x1F},  // water south
    {50, 0x1F, 0x11, 0x1F},  // water west
    {51, 0x1F, 0x10, 0x1F},  // water east
    {53, 'G', '?', 0x70},    // ZZT's white text
    {59, 0x0D, 0x94, 0x0D},  // roton
    {61, 0x0E, 0xE5, 0x0E},  // pairer
    {62, 0x07, 0x0F, 0x07},  // spider
    {63, 0x07, 0xFA, 0x07},  // web, alone: a small dot
    {69, 0x0F, 0xF8, 0x0F},  // bullet
    {70, 0x0E, 0xCD, 0x0E},  // horizontal blink ray
    {71, 0x0E, 0xBA, 0x0E},  // vertical blink ray
    {72, 0x0C, '/', 0x0C},   // star
    {73, 'A', 'A', 0x1F},    // blue text: white on blue
    {78, 'F', 'F', 0x6F},    // yellow text: white on brown
    {79, 'G', 'G', 0x0F},    // white text: white on black
    {80, 0x0E, '?', 0x70},   // beyond the table
    {255, 0xFF, '?', 0x70},
};

TEST(SuperBoardPicture, DrawsEachElementFromSuperZztsOwnTable) {
    for (const ElementCase& c : kSuperCases) {
        BoardContents board = BoardContents::ofFormat(WorldFormat::Super);
        setTile(board, 80, 70, static_cast<std::uint8_t>(c.element), static_cast<std::uint8_t>(c.colour));
        const BoardPicture picture = drawBoardPicture(board);
        const PictureCell cell = picture.at(80, 70);
        EXPECT_EQ(cell.character, c.character) << "element " << c.element;
        EXPECT_EQ(cell.attribute, c.attribute) << "element " << c.element;
    }
}

// Webs join the webs beside them in single lines, as line walls join in
// double ones; nothing else, not even the board's edge.
TEST(SuperBoardPicture, WebsJoinTheWebsBesideThem) {
    BoardContents board = BoardContents::ofFormat(WorldFormat::Super);
    const std::pair<int, int> webs[] = {
        {10, 10}, {11, 10}, {12, 10},            // a row
        {20, 10}, {20, 11}, {20, 12},            // a column
        {30, 19}, {29, 20}, {30, 20}, {31, 20}, {30, 21},  // a cross
        {40, 30}, {41, 30}, {40, 31},            // a corner
        {49, 40}, {50, 40}, {51, 40}, {50, 41},  // a tee
        {1, 1},                                  // in the board's corner
        {60, 50},                                // beside a line wall
    };
    for (const auto& [x, y] : webs) setTile(board, x, y, super_element::Web, 0x07);
    setTile(board, 61, 50, element::LineWall, 0x0E);
    const BoardPicture picture = drawBoardPicture(board);
    struct Case {
        int x, y;
        int glyph;
    };
    const Case cases[] = {
        {10, 10, 0xC4}, {11, 10, 0xC4}, {12, 10, 0xC4},  // ─ ─ ─
        {20, 10, 0xB3}, {20, 11, 0xB3}, {20, 12, 0xB3},  // │ │ │
        {30, 20, 0xC5}, {30, 19, 0xB3}, {29, 20, 0xC4},  // ┼ and its arms
        {40, 30, 0xDA}, {41, 30, 0xC4}, {40, 31, 0xB3},  // ┌
        {50, 40, 0xC2}, {49, 40, 0xC4}, {50, 41, 0xB3},  // ┬
        {1, 1, 0xFA}, {60, 50, 0xFA},                    // alone
        {61, 50, 0xF9},                                  // the line wall does not join it either
    };
    for (const Case& c : cases) EXPECT_EQ(picture.at(c.x, c.y).character, c.glyph) << c.x << "," << c.y;
    // The other corners and tees, from a 3 x 3 square of webs.
    BoardContents square = BoardContents::ofFormat(WorldFormat::Super);
    for (int y = 60; y <= 62; ++y)
        for (int x = 70; x <= 72; ++x) setTile(square, x, y, super_element::Web, 0x07);
    const BoardPicture drawn = drawBoardPicture(square);
    const Case around[] = {
        {70, 60, 0xDA}, {71, 60, 0xC2}, {72, 60, 0xBF},
        {70, 61, 0xC3}, {71, 61, 0xC5}, {72, 61, 0xB4},
        {70, 62, 0xC0}, {71, 62, 0xC1}, {72, 62, 0xD9},
    };
    for (const Case& c : around) EXPECT_EQ(drawn.at(c.x, c.y).character, c.glyph) << c.x << "," << c.y;
}

TEST(SuperBoardPicture, CoversTheWholeBoardWithStatsAndLinesOnIt) {
    BoardContents board = BoardContents::ofFormat(WorldFormat::Super);
    addObject(board, 1, 1);  // the player
    setTile(board, 96, 80, element::Object, 0x0C);
    addObject(board, 96, 80, 'Q');
    setTile(board, 95, 40, element::LineWall, 0x0E);
    setTile(board, 96, 40, element::LineWall, 0x0E);  // joins the board's edge east of it
    addObject(board, 97, 40, 'Z');                    // off the board: stands nowhere
    const BoardPicture picture = drawBoardPicture(board);
    EXPECT_EQ(picture.width, 96);
    EXPECT_EQ(picture.height, 80);
    ASSERT_EQ(picture.cells.size(), 7680u);
    EXPECT_EQ(picture.at(96, 80), (PictureCell{'Q', 0x0C}));
    EXPECT_EQ(picture.at(95, 40).character, 0xC6);  // joined east
    EXPECT_EQ(picture.at(96, 40).character, 0xCD);  // joined west and to the edge east
    for (const PictureCell& cell : picture.cells) EXPECT_NE(cell.character, 'Z');
}

BoardContents superBoard(int cameraX, int cameraY, int playerX, int playerY) {
    BoardContents board = BoardContents::ofFormat(WorldFormat::Super);
    board.cameraX = static_cast<std::int16_t>(cameraX);
    board.cameraY = static_cast<std::int16_t>(cameraY);
    addObject(board, playerX, playerY);
    return board;
}

TEST(PlayfieldWindow, StartsAtTheCameraOrAroundThePlayerAndStaysOnTheBoard) {
    struct Case {
        const char* what;
        BoardContents board;
        PlayfieldWindow expected;
    };
    const Case cases[] = {
        // The camera is the top left of the game's 24 x 20 view, counted from
        // 1: the window puts that view in its middle, 18 columns before it
        // and 2 rows above it, moved onto the board.
        {"camera at the top left", superBoard(1, 1, 70, 60), {1, 1}},
        {"camera 1,11: column 1 stays in sight", superBoard(1, 11, 70, 60), {1, 9}},
        {"camera inside", superBoard(20, 30, 70, 60), {2, 28}},
        {"camera where the view fits the window's middle", superBoard(40, 30, 70, 60), {22, 28}},
        {"the last camera of a real world: moved back onto the board", superBoard(73, 61, 70, 60), {37, 56}},
        {"camera on the board's last tile", superBoard(96, 80, 10, 5), {37, 56}},
        {"camera 0 lies off the board: around the player", superBoard(0, 5, 70, 60), {37, 48}},
        {"camera off the board: around the player", superBoard(-1, 5, 70, 60), {37, 48}},
        {"camera off the board, player in the middle", superBoard(5, -3, 48, 40), {18, 28}},
        {"camera beyond the board: around the player", superBoard(97, 5, 10, 5), {1, 1}},
        {"camera and player off the board", superBoard(200, 200, 0, 0), {1, 1}},
        {"a ZZT board never moves", [] {
             BoardContents zzt;
             zzt.cameraX = 30;
             addObject(zzt, 50, 20);
             return zzt;
         }(), {1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(initialWindow(c.board), c.expected) << c.what;
}

TEST(PlayfieldWindow, PansAndFollowsAPassageWithinTheBoard) {
    const BoardContents board = BoardContents::ofFormat(WorldFormat::Super);
    EXPECT_TRUE(boardScrolls(board));
    EXPECT_FALSE(boardScrolls(BoardContents{}));
    EXPECT_EQ(panWindow(board, {1, 1}, 1, 0), (PlayfieldWindow{2, 1}));
    EXPECT_EQ(panWindow(board, {1, 1}, -1, -1), (PlayfieldWindow{1, 1}));
    EXPECT_EQ(panWindow(board, {30, 50}, 60, 25), (PlayfieldWindow{37, 56}));
    EXPECT_EQ(panWindow(BoardContents{}, {1, 1}, 5, 5), (PlayfieldWindow{1, 1}));
    // A tile already shown keeps the window; another brings it to the middle.
    EXPECT_EQ(windowShowing(board, {1, 1}, 60, 25), (PlayfieldWindow{1, 1}));
    EXPECT_EQ(windowShowing(board, {1, 1}, 61, 25), (PlayfieldWindow{31, 13}));
    EXPECT_EQ(windowShowing(board, {1, 1}, 96, 80), (PlayfieldWindow{37, 56}));
    EXPECT_EQ(windowShowing(board, {37, 56}, 2, 3), (PlayfieldWindow{1, 1}));
}

TEST(SuperBoardView, ShowsTheWindowsPartAndSaysWhichPart) {
    ScriptedDevice device;
    TextScreen screen{device};
    screen.initVideo();
    BoardTable table;
    table.format = WorldFormat::Super;
    table.boardCount = 2;
    BoardContents board = superBoard(0, 0, 50, 40);
    board.name = "Wide";
    for (int x = 1; x <= 96; ++x) setTile(board, x, 60, element::SolidWall, 0x0E);
    setTile(board, 40, 60, element::Passage, 0x3F);
    addObject(board, 40, 60).parameters[2] = 1;
    const std::vector<Passage> passages = {{1, 40, 60, 1}};
    auto panel = [&](int row) {
        std::string text = charactersAt(screen, row, 62, 80);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    };

    BoardViewContent content{.number = 1, .board = board, .table = table, .passages = passages,
                             .selectedPassage = 0, .window = {20, 50}};
    drawBoardView(screen, drawBoardPicture(board), content);
    // Row 11 of the screen is board row 60; column 1 is board column 20.
    EXPECT_EQ(charactersAt(screen, 11, 1, 60), bytes(20, 0xDB) + bytes(1, 0xF0) + bytes(39, 0xDB));
    EXPECT_EQ(screen.attribute(11, 21), 0x80 | 0x3F);  // the selected passage blinks
    EXPECT_EQ(charactersAt(screen, 10, 1, 60), bytes(60, ' '));
    EXPECT_EQ(panel(5), "x 20-79 y 50-74");
    EXPECT_EQ(panel(10), "Shift+\x18\x19\x1B\x1A Pan");
    EXPECT_EQ(panel(11), "Objects: 2");

    content.window = {37, 56};
    drawBoardView(screen, drawBoardPicture(board), content);
    EXPECT_EQ(panel(5), "x 37-96 y 56-80");
    // Board row 60 again, the passage in column 4.
    EXPECT_EQ(charactersAt(screen, 5, 1, 60), bytes(3, 0xDB) + bytes(1, 0xF0) + bytes(56, 0xDB));

    // A ZZT board says nothing of a window.
    BoardContents zzt;
    BoardTable zztTable;
    drawBoardView(screen, drawBoardPicture(zzt), {.number = 0, .board = zzt, .table = zztTable, .passages = {}});
    EXPECT_EQ(panel(5), "");
    EXPECT_EQ(panel(10), "");
}

}  // namespace
}  // namespace ba
