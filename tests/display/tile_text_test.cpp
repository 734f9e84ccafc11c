// What the board view's panel says of the tile under the cursor: colours by
// name, the stat's parameters by their meaning for each element, and the
// lines for a table of tiles, wrapped to the panel's 19 columns.

#include "display/tile_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "display/board_fixture.h"
#include "display/colour_names.h"
#include "display/element_table.h"
#include "display/stat_parameters.h"

namespace ba {
namespace {

using testing::addObject;
using testing::setTile;

constexpr std::size_t kPanelWidth = 19;

TEST(ColourNames, TheSixteenColoursOnTheirBackgrounds) {
    const struct {
        std::uint8_t attribute;
        std::string name;
    } cases[] = {
        {0x1E, "Yellow on Dark Blue"},
        {0x07, "Grey on Black"},
        {0x08, "Dark Grey on Black"},
        {0x0F, "White on Black"},
        {0x59, "Blue on Dark Purple"},
        {0x6A, "Green on Brown"},
        {0x3B, "Cyan on Dark Cyan"},
        {0x2C, "Red on Dark Green"},
        {0x4D, "Purple on Dark Red"},
        {0x70, "Black on Grey"},
        {0x01, "Dark Blue on Black"},
        {0x02, "Dark Green on Black"},
        {0x03, "Dark Cyan on Black"},
        {0x04, "Dark Red on Black"},
        {0x05, "Dark Purple on Black"},
        {0x06, "Brown on Black"},
        {0x8F, "White on Black, blinking"},  // bit 7 blinks on the game's screen
        {0xFE, "Yellow on Grey, blinking"},
    };
    for (const auto& c : cases) EXPECT_EQ(colourPairName(c.attribute), c.name) << int{c.attribute};
}

TEST(StatParameters, DirectionsOfASingleStepAndAnyOther) {
    EXPECT_EQ(directionName(0, -1), "north");
    EXPECT_EQ(directionName(0, 1), "south");
    EXPECT_EQ(directionName(-1, 0), "west");
    EXPECT_EQ(directionName(1, 0), "east");
    EXPECT_EQ(directionName(0, 0), "none");
    EXPECT_EQ(directionName(2, -1), "2,-1");
}

TEST(StatParameters, EachElementReadsItsParametersByTheirMeaning) {
    BoardTable table;
    table.boardCount = 4;
    table.boards[3].name = "Harbour";
    const auto stat = [](std::uint8_t p1, std::uint8_t p2, std::uint8_t p3, int stepX = 0, int stepY = 0) {
        BoardObject object;
        object.parameters = {p1, p2, p3};
        object.stepX = static_cast<std::int16_t>(stepX);
        object.stepY = static_cast<std::int16_t>(stepY);
        return object;
    };
    using Lines = std::vector<ParameterLine>;
    const struct {
        WorldFormat format;
        std::uint8_t element;
        BoardObject stat;
        Lines lines;
    } cases[] = {
        {WorldFormat::Zzt, element::Passage, stat(0, 0, 3), {{"To", "3 Harbour"}}},
        {WorldFormat::Zzt, element::Passage, stat(0, 0, 9), {{"To", "9 no such board"}}},
        {WorldFormat::Zzt, element::Transporter, stat(0, 0, 0, 0, -1), {{"Direction", "north"}}},
        {WorldFormat::Zzt, element::Pusher, stat(0, 0, 0, -1, 0), {{"Direction", "west"}}},
        {WorldFormat::Zzt, element::Object, stat(2, 0, 0), {{"Char", "\x02 2"}}},
        {WorldFormat::Zzt, element::Duplicator, stat(1, 4, 0, 1, 0), {{"Copies from", "east"}, {"Stage", "1"}, {"Rate", "4"}}},
        {WorldFormat::Zzt, element::Bomb, stat(0, 0, 0), {{"Countdown", "not lit"}}},
        {WorldFormat::Zzt, element::Bomb, stat(7, 0, 0), {{"Countdown", "7"}}},
        {WorldFormat::Zzt, element::BlinkWall, stat(2, 5, 0, 0, 1), {{"Fires", "south"}, {"Start time", "2"}, {"Period", "5"}}},
        {WorldFormat::Zzt, element::Tiger, stat(3, 0x85, 0), {{"Intelligence", "3"}, {"Firing rate", "5 (stars)"}}},
        {WorldFormat::Zzt, element::SpinningGun, stat(4, 2, 0), {{"Intelligence", "4"}, {"Firing rate", "2"}}},
        {WorldFormat::Zzt, element::Ruffian, stat(5, 6, 0), {{"Intelligence", "5"}, {"Resting time", "6"}}},
        {WorldFormat::Zzt, element::Bear, stat(8, 0, 0), {{"Sensitivity", "8"}}},
        {WorldFormat::Zzt, element::Head, stat(1, 2, 0), {{"Intelligence", "1"}, {"Deviance", "2"}}},
        {WorldFormat::Zzt, element::Slime, stat(0, 3, 0), {{"Speed", "3"}}},
        {WorldFormat::Zzt, element::Shark, stat(6, 0, 0), {{"Intelligence", "6"}}},
        {WorldFormat::Zzt, element::Bullet, stat(0, 0, 0), {{"Shot by", "player"}}},
        {WorldFormat::Zzt, element::Star, stat(1, 0, 0), {{"Shot by", "creature"}}},
        // No meaning: every parameter as it stands.
        {WorldFormat::Zzt, element::Scroll, stat(1, 2, 3), {{"", "P1 1 P2 2 P3 3"}}},
        {WorldFormat::Zzt, element::Player, stat(0, 0, 255), {{"", "P1 0 P2 0 P3 255"}}},
        // Super ZZT: its own creatures, and ZZT's numbers that mean another element there.
        {WorldFormat::Super, super_element::Roton, stat(4, 9, 0), {{"Intelligence", "4"}, {"Switch rate", "9"}}},
        {WorldFormat::Super, super_element::Spider, stat(7, 0, 0), {{"Intelligence", "7"}}},
        {WorldFormat::Super, super_element::Bullet, stat(0, 0, 0), {{"Shot by", "player"}}},
        {WorldFormat::Super, element::Shark, stat(6, 0, 0), {{"", "P1 6 P2 0 P3 0"}}},
        {WorldFormat::Zzt, super_element::Roton, stat(4, 0, 0), {{"", "P1 4 P2 0 P3 0"}}},
        {WorldFormat::Super, element::Passage, stat(0, 0, 3), {{"To", "3 Harbour"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parameterLines(c.format, c.element, c.stat, table), c.lines) << "element " << int{c.element};
    }
}

// A ZZT board with the player at 30,12 and whatever a case adds.
struct TileCase {
    std::string what;
    std::function<void(BoardContents&)> build;
    int x;
    int y;
    std::vector<std::string> lines;
};

std::vector<std::string> texts(const std::vector<TileLine>& lines) {
    std::vector<std::string> out;
    for (const TileLine& line : lines) out.push_back(line.text);
    return out;
}

TEST(TileText, LinesForATableOfTiles) {
    BoardTable table;
    table.boardCount = 3;
    table.boards[2].name = "The Long Way Round the Lake";
    const std::string program = "@Guard\r#end\r:touch\rHalt!\r";
    const TileCase cases[] = {
        {"empty", [](BoardContents&) {}, 1, 1, {"1,1 empty"}},
        {"wall", [](BoardContents& b) { setTile(b, 60, 25, element::NormalWall, 0x0E); }, 60, 25,
         {"60,25 normal wall", "Yellow on Black"}},
        {"long colour wraps",
         [](BoardContents& b) { setTile(b, 5, 5, element::SolidWall, 0xD5); }, 5, 5,
         {"5,5 solid wall", "Dark Purple on", "Dark Purple,", "blinking"}},
        {"long colour breaks before its background",
         [](BoardContents& b) { setTile(b, 5, 5, element::SolidWall, 0x5D); }, 5, 5,
         {"5,5 solid wall", "Purple on", "Dark Purple"}},
        {"text",
         [](BoardContents& b) { setTile(b, 4, 4, element::BlueText, 'H'); }, 4, 4, {"4,4 blue text", "Char H 72"}},
        {"passage",
         [](BoardContents& b) {
             setTile(b, 10, 5, element::Passage, 0x3F);
             BoardObject& o = addObject(b, 10, 5);
             o.parameters[2] = 2;
             o.cycle = 0;
         },
         10, 5,
         {"10,5 passage", "White on Dark Cyan", "Cycle 0 Step 0,0", "To 2 The Long Way", "Round the Lake", "Under empty"}},
        {"object with name and program",
         [&program](BoardContents& b) {
             setTile(b, 20, 8, element::Object, 0x0E);
             BoardObject& o = addObject(b, 20, 8, 0x01, 0, -1);
             o.cycle = 3;
             o.under = {element::FakeWall, 0x09};
             o.program = program;
             o.programLength = static_cast<std::int16_t>(program.size());
         },
         20, 8,
         {"20,8 object", "Yellow on Black", "Cycle 3 Step 0,-1", "Char \x01 1", "Under fake wall", "Blue on Black",
          "@Guard"}},
        {"object borrowing that program",
         [&program](BoardContents& b) {
             setTile(b, 20, 8, element::Object, 0x0E);
             BoardObject& o = addObject(b, 20, 8, 'A');
             o.program = program;
             o.programLength = static_cast<std::int16_t>(program.size());
             setTile(b, 21, 8, element::Object, 0x0C);
             addObject(b, 21, 8, 'B').programLength = -1;
         },
         21, 8, {"21,8 object", "Red on Black", "Cycle 0 Step 0,0", "Char B 66", "Under empty", "@Guard"}},
        {"object without a program",
         [](BoardContents& b) {
             setTile(b, 20, 8, element::Object, 0x0E);
             addObject(b, 20, 8, 'A');
         },
         20, 8, {"20,8 object", "Yellow on Black", "Cycle 0 Step 0,0", "Char A 65", "Under empty", "No program"}},
        {"scroll: its first line",
         [](BoardContents& b) {
             setTile(b, 2, 2, element::Scroll, 0x0F);
             BoardObject& o = addObject(b, 2, 2);
             o.program = "$Welcome\r\rto town.";
             o.programLength = static_cast<std::int16_t>(o.program.size());
         },
         2, 2, {"2,2 scroll", "White on Black", "Cycle 0 Step 0,0", "P1 0 P2 0 P3 0", "Under empty", "$Welcome"}},
        {"transporter",
         [](BoardContents& b) {
             setTile(b, 7, 7, element::Transporter, 0x0B);
             addObject(b, 7, 7, 0, 1, 0).cycle = 2;
         },
         7, 7, {"7,7 transporter", "Cyan on Black", "Cycle 2 Step 1,0", "Direction east", "Under empty"}},
        {"pusher on a dark floor",
         [](BoardContents& b) {
             setTile(b, 8, 8, element::Pusher, 0x0A);
             addObject(b, 8, 8, 0, 0, 1).under = {element::Forest, 0x20};
         },
         8, 8, {"8,8 pusher", "Green on Black", "Cycle 0 Step 0,1", "Direction south", "Under forest", "Black on Dark Green"}},
        {"the player where object 0 stands",
         [](BoardContents& b) { b.objects.front().x = 40; }, 40, 12,
         {"40,12 player", "Cycle 1 Step 0,0", "P1 0 P2 0 P3 0", "Under empty"}},
        {"a second stat on a tile: the first counts",
         [](BoardContents& b) {
             setTile(b, 9, 9, element::Transporter, 0x0B);
             addObject(b, 9, 9, 0, 0, 1);
             addObject(b, 9, 9, 0, -1, 0);
         },
         9, 9, {"9,9 transporter", "Cyan on Black", "Cycle 0 Step 0,1", "Direction south", "Under empty"}},
        {"an element no game has",
         [](BoardContents& b) { setTile(b, 3, 3, 200, 0x1F); }, 3, 3, {"3,3 unknown", "White on Dark Blue"}},
    };
    for (const TileCase& c : cases) {
        BoardContents board;
        addObject(board, 30, 12).cycle = 1;
        c.build(board);
        EXPECT_EQ(texts(describeTile(board, table, c.x, c.y, kPanelWidth)), c.lines) << c.what;
        for (const TileLine& line : describeTile(board, table, c.x, c.y, kPanelWidth))
            EXPECT_LE(line.text.size(), kPanelWidth) << c.what;
    }
}

TEST(TileText, ASuperZztBoardNamesItsOwnElements) {
    BoardContents board = BoardContents::ofFormat(WorldFormat::Super);
    BoardTable table;
    addObject(board, 1, 1);
    setTile(board, 96, 80, super_element::Floor, 0x70);
    setTile(board, 50, 40, super_element::Roton, 0x0D);
    addObject(board, 50, 40, 3).parameters[1] = 7;
    EXPECT_EQ(texts(describeTile(board, table, 96, 80, kPanelWidth)),
              (std::vector<std::string>{"96,80 floor", "Black on Grey"}));
    EXPECT_EQ(texts(describeTile(board, table, 50, 40, kPanelWidth)),
              (std::vector<std::string>{"50,40 roton", "Purple on Black", "Cycle 0 Step 0,0", "Intelligence 3",
                                        "Switch rate 7", "Under empty"}));
}

TEST(TileText, LabelsAreMarkedApartFromTheirValues) {
    BoardContents board;
    BoardTable table;
    addObject(board, 30, 12);
    setTile(board, 7, 7, element::Transporter, 0x0B);
    addObject(board, 7, 7, 0, 1, 0);
    const std::vector<TileLine> lines = describeTile(board, table, 7, 7, kPanelWidth);
    ASSERT_EQ(lines.size(), 5U);
    EXPECT_EQ(lines[0].labelLength, 3U);  // "7,7"
    EXPECT_EQ(lines[1].labelLength, 0U);  // the colour
    EXPECT_EQ(lines[2].labelLength, 5U);  // "Cycle"
    EXPECT_EQ(lines[3].labelLength, 9U);  // "Direction"
    EXPECT_EQ(lines[4].labelLength, 5U);  // "Under"
}

TEST(TileText, ObjectsAndScrollsHoldProgramsAndNothingElseDoes) {
    BoardContents board;
    addObject(board, 30, 12);  // the player holds none, whatever its tile says
    setTile(board, 30, 12, element::Object, 0x0F);
    setTile(board, 2, 2, element::Scroll, 0x0F);
    addObject(board, 2, 2);
    setTile(board, 3, 3, element::Object, 0x0F);
    addObject(board, 3, 3);
    setTile(board, 4, 4, element::Object, 0x0F);  // no stat
    setTile(board, 5, 5, element::Passage, 0x0F);
    addObject(board, 5, 5);
    EXPECT_EQ(programOn(board, 2, 2), (TileProgram{1, true}));
    EXPECT_EQ(programOn(board, 3, 3), (TileProgram{2, false}));
    EXPECT_EQ(programOn(board, 30, 12), std::nullopt);
    EXPECT_EQ(programOn(board, 4, 4), std::nullopt);
    EXPECT_EQ(programOn(board, 5, 5), std::nullopt);
    EXPECT_EQ(programOn(board, 61, 1), std::nullopt);
}

}  // namespace
}  // namespace ba
