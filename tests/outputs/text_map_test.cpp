#include "outputs/text_map.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/world_builder.h"
#include "terminal/palette.h"

namespace ba {
namespace {

using testing::board;
using testing::TempFolder;
using testing::TestWorld;

// Start board 1 with "East Side" to its east and a long-named board to its
// south; board 4 is not linked and stays off the map.
TestWorld smallTown() {
    TestWorld world;
    world.boards = {board("Title"), board("Start", {0, 3, 0, 2}), board("East Side", {0, 0, 1, 0}),
                    board("Lighthouse Keep", {1, 0, 0, 0}), board("Far Away")};
    world.startBoard = 1;
    return world;
}

// The terminal layer's sixteen-colour sequences, as the program passes them.
void sixteenColours(std::string& out, int foreground, int background) {
    appendForeground(out, ColourMode::Standard16, foreground);
    out += ';';
    appendBackground(out, ColourMode::Standard16, background);
}

struct MapRun {
    int status;
    std::string out;
    std::string err;
};

MapRun runTextMap(const std::filesystem::path& path, TextMapOptions options) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = writeTextMap(path, options, out, err);
    return {status, out.str(), err.str()};
}

TEST(TextMap, DrawsEveryPlacedBoardWithTheMapGlyphs) {
    TempFolder folder;
    const MapRun run = runTextMap(folder.add("TOWN.ZZT", smallTown()), {});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "Map 1: 3 boards, from the start board #1 Start\n"
              "┌──────────────┐┌──────────────┐\n"
              "│►Start        ├┤ East Side    │\n"
              "└───────┬──────┘└──────────────┘\n"
              "┌───────┴──────┐\n"
              "│ Lighthouse … │\n"
              "└──────────────┘\n"
              "\n"
              "Map 2: 1 board, from #0 Title\n"
              "┌──────────────┐\n"
              "│ Title        │\n"
              "└──────────────┘\n"
              "\n"
              "Map 3: 1 board, from #4 Far Away\n"
              "┌──────────────┐\n"
              "│ Far Away     │\n"
              "└──────────────┘\n");
}

// From the title screen: its map is laid out from board 0, drawn as a board
// like any other and marked as the start.
TEST(TextMap, AStartOnTheTitleScreenLaysTheFirstMapOutFromIt) {
    TestWorld world = smallTown();
    world.boards[0].exits = {0, 0, 0, 1};
    world.startBoard = 0;
    TempFolder folder;
    const MapRun run = runTextMap(folder.add("TITLE.ZZT", world), {});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "Map 1: 4 boards, from the start board #0 Title\n"
              "┌──────────────┐┌──────────────┐┌──────────────┐\n"
              "│►Title        ├│ Start        ├┤ East Side    │\n"
              "└──────────────┘└───────┬──────┘└──────────────┘\n"
              "                ┌───────┴──────┐\n"
              "                │ Lighthouse … │\n"
              "                └──────────────┘\n"
              "\n"
              "Map 2: 1 board, from #4 Far Away\n"
              "┌──────────────┐\n"
              "│ Far Away     │\n"
              "└──────────────┘\n");
}

TEST(TextMap, DrawsASuperZztWorldFromItsOwnRecordsWhateverItsName) {
    TestWorld world = smallTown();
    world.format = WorldFormat::Super;
    TempFolder folder;
    for (const char* name : {"TOWN.SZT", "TOWN.ZZT"}) {
        const MapRun run = runTextMap(folder.add(name, world), {});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out,
                  "Map 1: 3 boards, from the start board #1 Start\n"
                  "┌──────────────┐┌──────────────┐\n"
                  "│►Start        ├┤ East Side    │\n"
                  "└───────┬──────┘└──────────────┘\n"
                  "┌───────┴──────┐\n"
                  "│ Lighthouse … │\n"
                  "└──────────────┘\n"
                  "\n"
                  "Map 2: 1 board, from #0 Title\n"
                  "┌──────────────┐\n"
                  "│ Title        │\n"
                  "└──────────────┘\n"
                  "\n"
                  "Map 3: 1 board, from #4 Far Away\n"
                  "┌──────────────┐\n"
                  "│ Far Away     │\n"
                  "└──────────────┘\n")
            << name;
    }
}

TEST(TextMap, ColoursTheStartBoardAsTheCentreBoxAndResetsEachLine) {
    TempFolder folder;
    const MapRun run = runTextMap(folder.add("TOWN.ZZT", smallTown()), {true, sixteenColours});
    EXPECT_EQ(run.status, 0);
    const std::string start = "\x1b[97;100m";
    const std::string plain = "\x1b[37;40m";
    const std::string reset = "\x1b[0m";
    // Headings and blank lines between the maps carry no colour.
    EXPECT_EQ(run.out,
              "Map 1: 3 boards, from the start board #1 Start\n" +
              start + "┌──────────────┐" + plain + "┌──────────────┐" + reset + "\n" +
              start + "│►Start        ├" + plain + "┤ East Side    │" + reset + "\n" +
              start + "└───────┬──────┘" + plain + "└──────────────┘" + reset + "\n" +
              plain + "┌───────┴──────┐" + reset + "\n" +
              plain + "│ Lighthouse … │" + reset + "\n" +
              plain + "└──────────────┘" + reset + "\n" +
              "\nMap 2: 1 board, from #0 Title\n" +
              plain + "┌──────────────┐" + reset + "\n" +
              plain + "│ Title        │" + reset + "\n" +
              plain + "└──────────────┘" + reset + "\n" +
              "\nMap 3: 1 board, from #4 Far Away\n" +
              plain + "┌──────────────┐" + reset + "\n" +
              plain + "│ Far Away     │" + reset + "\n" +
              plain + "└──────────────┘" + reset + "\n");
}

TEST(TextMap, MapReachingBeyondTheWindowIsDrawnWhole) {
    // Twelve boards in a row eastward: wider than the five columns on screen.
    TestWorld world;
    world.boards.push_back(board("Title"));
    for (int i = 1; i <= 12; ++i) {
        std::string name = "B";
        name += std::to_string(i);
        world.boards.push_back(board(name, {0, 0, static_cast<std::uint8_t>(i > 1 ? i - 1 : 0),
                                            static_cast<std::uint8_t>(i < 12 ? i + 1 : 0)}));
    }
    world.startBoard = 6;
    TempFolder folder;
    const MapRun run = runTextMap(folder.add("ROW.ZZT", world), {});
    ASSERT_EQ(run.status, 0);
    const std::string middle =
        "│ B1           ├┤ B2           ├┤ B3           ├┤ B4           ├┤ B5           ├┤►B6           ├"
        "┤ B7           ├┤ B8           ├┤ B9           ├┤ B10          ├┤ B11          ├┤ B12          │";
    std::string top;
    std::string bottom;
    for (int i = 1; i <= 12; ++i) {
        top += "┌──────────────┐";
        bottom += "└──────────────┘";
    }
    EXPECT_EQ(run.out, "Map 1: 12 boards, from the start board #6 B6\n" + top + "\n" + middle + "\n" + bottom +
                           "\n\nMap 2: 1 board, from #0 Title\n"
                           "┌──────────────┐\n"
                           "│ Title        │\n"
                           "└──────────────┘\n");
}

TEST(TextMap, NameBytesShowAsGlyphsNeverAsControlCodes) {
    TestWorld world;
    world.boards = {board("Title"), board(std::string("\x1b[2J\x07\x0d\x80", 7))};
    world.startBoard = 1;
    TempFolder folder;
    const MapRun run = runTextMap(folder.add("ODD.ZZT", world), {});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "Map 1: 1 board, from the start board #1 ←[2J•♪Ç\n"
              "┌──────────────┐\n"
              "│►←[2J•♪Ç      │\n"
              "└──────────────┘\n"
              "\n"
              "Map 2: 1 board, from #0 Title\n"
              "┌──────────────┐\n"
              "│ Title        │\n"
              "└──────────────┘\n");
}

TEST(TextMap, EveryMapWithThePassagesThatLeaveIt) {
    // Start board 0 with 1 east of it, and 1's south exit to board 4, one
    // past the world's last; 2 (its name just as long as a box's label) and
    // 3 stand alone. 1's passages: to 3, to itself
    // (a wrap, which moves the player within the board), to the title
    // screen on its own map and to a missing board, that one in a ring of
    // breakable walls; the gap of 1's south exit walled up.
    TestWorld world;
    testing::TestBoard yard = board("Yard", {0, 4, 0, 0});
    for (int x = 28; x <= 33; ++x) yard.tiles.push_back({x, 25, testing::element::NormalWall, 0x0E});
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) yard.tiles.push_back({20 + dx, 10 + dy, testing::element::BreakableWall, 0x0E});
    testing::addPassage(yard, 5, 5, 3);
    testing::addPassage(yard, 6, 5, 1);
    testing::addPassage(yard, 7, 5, 0);
    testing::addPassage(yard, 20, 10, 70, 0x4F);
    testing::TestBoard far = board("A very long board name indeed");
    testing::addPassage(far, 3, 4, 0);
    world.boards = {board("Title", {0, 0, 0, 1}), yard, board("Island Keeps"), far};
    world.startBoard = 0;
    TempFolder folder;
    const MapRun run = runTextMap(folder.add("ALL.ZZT", world), {});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "Map 1: 3 boards, 1 missing, from the start board #0 Title\n"
              "┌──────────────┐┌──────────────┐\n"
              "│►Title        ├│ Yard         │\n"
              "└──────────────┘└───────┬──────┘\n"
              "                ┌──────────────┐\n"
              "                │ #4 missing   │\n"
              "                └──────────────┘\n"
              "Passages (states by walking: objects may open or close ways):\n"
              "  #1 Yard at 5,5 → #3 A very long board name indeed (map 3): open\n"
              "  #1 Yard at 6,5 → #1 Yard (the board itself): open\n"
              "  #1 Yard at 7,5 → #0 Title (this map): open\n"
              "  #1 Yard at 20,10 → board 70 (missing): behind breakable\n"
              "Exits not open (by walking: objects may open or close ways):\n"
              "  #1 Yard south → board 4 (missing): walled off\n"
              "\n"
              "Map 2: 1 board, from #2 Island Keeps\n"
              "┌──────────────┐\n"
              "│ Island Keeps │\n"
              "└──────────────┘\n"
              "\n"
              "Map 3: 1 board, from #3 A very long board name indeed\n"
              "┌──────────────┐\n"
              "│ A very long… │\n"
              "└──────────────┘\n"
              "Passages (states by walking: objects may open or close ways):\n"
              "  #3 A very long board name indeed at 3,4 → #0 Title (map 1): open\n");
}

TEST(TextMap, AWorldWithoutBoardsSaysSo) {
    TestWorld world;
    world.lastBoard = -1;
    TempFolder folder;
    const MapRun run = runTextMap(folder.add("NONE.ZZT", world), {});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "No boards: the world's header gives it none.\n");
}

TEST(TextMap, UnreadableFileIsReportedOnTheErrorStream) {
    TempFolder folder;
    const MapRun run = runTextMap(folder.path() / "MISSING\x1b.ZZT", {});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("MISSING\\x1B.ZZT"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace ba
