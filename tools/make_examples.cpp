// Writes the sample worlds into a folder (default: ./examples):
//   make_examples [folder]
// Each is a complete ZZT 3.2 world (or, WILDS.SZT, a Super ZZT world):
// header, and per board a walled playfield with openings toward its exits,
// the board settings and a player stat.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "world/analysed_world.h"
#include "support/world_builder.h"

namespace {

using ba::testing::element::BreakableWall;
using ba::testing::element::Forest;
using ba::testing::element::Gem;
using ba::testing::element::SolidWall;
using ba::testing::element::Water;
using ba::testing::addPassage;
using ba::testing::Playfield;
using ba::testing::TestBoard;
using ba::testing::TestWorld;

// A little scenery per board, below the player's start, so the boards differ.
void decorate(Playfield& field, int variant) {
    switch (variant % 4) {
    case 0:  // a pond
        for (int y = 16; y <= 20; ++y)
            for (int x = 12; x <= 22; ++x) field.set(x, y, Water, 0x9F);
        break;
    case 1:  // a grove
        for (int y = 15; y <= 21; ++y)
            for (int x = 36 + (y % 2); x <= 50; x += 2) field.set(x, y, Forest, 0x20);
        break;
    case 2:  // a house of breakable walls
        for (int x = 20; x <= 32; ++x) {
            field.set(x, 16, BreakableWall, 0x0A);
            field.set(x, 21, BreakableWall, 0x0A);
        }
        for (int y = 17; y <= 20; ++y) {
            field.set(20, y, BreakableWall, 0x0A);
            if (y != 19) field.set(32, y, BreakableWall, 0x0A);
        }
        break;
    default:  // a few gems between pillars
        for (int x = 10; x <= 50; x += 8) {
            field.set(x, 18, SolidWall, 0x0C);
            field.set(x + 4, 18, Gem, 0x0B);
        }
        break;
    }
}

// A passage on a board: where it stands, the board it leads to, its colour.
struct PassagePlan {
    std::uint8_t x;
    std::uint8_t y;
    std::uint8_t to;
    std::uint8_t colour;
};

TestBoard makeBoard(const std::string& name, std::array<std::uint8_t, 4> exits, int variant,
                    const std::vector<PassagePlan>& passages = {}) {
    TestBoard board = ba::testing::board(name, exits);
    Playfield field = Playfield::walled(exits, board.playerX, board.playerY);
    const int shown = static_cast<int>(std::min<std::size_t>(name.size(), 56));
    field.text(31 - shown / 2, 4, name.substr(0, static_cast<std::size_t>(shown)));
    decorate(field, variant);
    // addPassage puts the tiles in board.tiles, which only a board without
    // runs of its own takes: they go onto this playfield here.
    for (const PassagePlan& passage : passages) addPassage(board, passage.x, passage.y, passage.to, passage.colour);
    for (const ba::testing::TestTile& tile : board.tiles) field.set(tile.x, tile.y, tile.element, tile.colour);
    board.runs = field.runs();
    board.maxShots = static_cast<std::uint8_t>(variant % 3 == 0 ? 255 : 10 + variant % 20);
    board.dark = variant % 11 == 7;
    board.restartOnZap = variant % 5 == 3;
    if (variant % 6 == 1) board.message = "You hear the wind over " + name + ".";
    return board;
}

TestBoard titleBoard(const std::string& worldTitle, const std::string& subtitle) {
    TestBoard board = ba::testing::board("Title screen");
    Playfield field = Playfield::walled({}, board.playerX, board.playerY);
    field.text(31 - static_cast<int>(worldTitle.size()) / 2, 8, worldTitle);
    field.text(31 - static_cast<int>(subtitle.size()) / 2, 10, subtitle);
    const std::string credit = "A boardatlas sample world";
    field.text(31 - static_cast<int>(credit.size()) / 2, 20, credit);
    board.runs = field.runs();
    return board;
}

// Boards on a character map: '#' is a board, numbered in reading order from
// `firstBoard`, linked both ways to its neighbours on the map.
std::vector<TestBoard> boardsOnMap(const std::vector<std::string>& map, const std::vector<std::string>& names,
                                   int firstBoard) {
    const int rows = static_cast<int>(map.size());
    std::vector<std::vector<int>> number(static_cast<std::size_t>(rows));
    int next = firstBoard;
    for (int r = 0; r < rows; ++r)
        for (char cell : map[static_cast<std::size_t>(r)])
            number[static_cast<std::size_t>(r)].push_back(cell == '#' ? next++ : 0);
    auto at = [&](int r, int c) {
        if (r < 0 || r >= rows || c < 0 || c >= static_cast<int>(number[static_cast<std::size_t>(r)].size()))
            return 0;
        return number[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    };
    std::vector<TestBoard> boards;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < static_cast<int>(number[static_cast<std::size_t>(r)].size()); ++c) {
            const int here = at(r, c);
            if (here == 0) continue;
            const std::array<std::uint8_t, 4> exits{
                static_cast<std::uint8_t>(at(r - 1, c)), static_cast<std::uint8_t>(at(r + 1, c)),
                static_cast<std::uint8_t>(at(r, c - 1)), static_cast<std::uint8_t>(at(r, c + 1))};
            boards.push_back(makeBoard(names[static_cast<std::size_t>(here - firstBoard)], exits, here));
        }
    }
    return boards;
}

TestWorld harbourCity() {
    TestWorld world;
    world.title = "HARBOUR CITY";
    world.flags = {"VISITEDDOCKS"};
    world.ammo = 20;
    world.torches = 2;
    const std::vector<std::string> map = {
        "..#####..",  //
        ".#######.",  //
        "#########",  //
        "####.####",  //
        ".#######.",  //
        "...###...",  //
    };
    const std::vector<std::string> names = {
        "North Gate",   "Old Mill",     "Bell Tower",   "Weavers Row",  "Chapel",       "Orchard",
        "Tanners Yard", "Grain Store",  "High Street",  "Guild Hall",   "Smithy",       "Stables",
        "West Wall",    "Fish Market",  "Rope Walk",    "Town Square",  "Fountain",     "Bakery",
        "Printers",     "Lamp Lane",    "East Wall",    "Sail Loft",    "Net Menders",  "Customs",
        "Harbour Inn",  "Chandlers",    "Counting Hse", "Salt Cellar",  "Dry Dock",     "Quay Steps",
        "Pier One",     "Pier Two",     "Boat Sheds",   "Lighthouse",   "Breakwater",   "Gull Rock",
        "Shipwright",   "Sea Wall",     "Ferry Slip",
    };
    world.boards.push_back(titleBoard("Harbour City", "Thirty-nine streets by the sea"));
    for (TestBoard& board : boardsOnMap(map, names, 1)) world.boards.push_back(board);
    world.startBoard = 16;  // Town Square
    return world;
}

TestWorld tangledMaze() {
    TestWorld world;
    world.title = "THE TANGLED MAZE";
    world.flags = {"LOST", "DIZZY"};
    world.health = 50;
    world.boards.push_back(titleBoard("The Tangled Maze", "Not every door leads where it should"));
    struct BoardPlan {
        const char* name;
        std::array<std::uint8_t, 4> exits;  // north, south, west, east
    };
    // Board 3's north exit and board 2's east exit both lead into the cell
    // north-east of the crossroads; the loop 4-8-9-10-11 runs into board 12;
    // board 14's east exit points back at 13's cell; 17 is linked by nobody.
    const BoardPlan plans[] = {
        {"Crossroads", {2, 4, 5, 3}},      // 1
        {"North Road", {0, 1, 0, 6}},      // 2
        {"East Road", {7, 0, 1, 0}},       // 3
        {"South Road", {1, 0, 0, 8}},      // 4
        {"West Road", {0, 0, 13, 1}},      // 5
        {"Clock Tower", {0, 0, 2, 12}},    // 6
        {"Mirror Hall", {0, 3, 0, 0}},     // 7
        {"Sunken Lane", {0, 0, 4, 9}},     // 8
        {"Dry Well", {10, 0, 8, 0}},       // 9
        {"Stair Up", {11, 9, 0, 0}},       // 10
        {"Stair Top", {0, 10, 0, 0}},      // 11
        {"Sundial", {0, 0, 6, 0}},         // 12
        {"Bramble Path", {16, 0, 14, 5}},  // 13
        {"Twisted Oak", {0, 0, 0, 15}},    // 14
        {"Echo Glade", {0, 0, 14, 0}},     // 15
        {"Endless Hall", {0, 13, 16, 16}}, // 16
        {"Hidden Vault", {0, 0, 0, 0}},    // 17
    };
    int variant = 1;
    for (const BoardPlan& plan : plans) world.boards.push_back(makeBoard(plan.name, plan.exits, variant++));
    world.startBoard = 1;
    return world;
}

TestWorld legendsOfTheDeep() {
    TestWorld world;
    world.title = "LEGENDS OF THE DEEP";
    world.gems = 5;
    world.score = 100;
    world.boards.push_back(titleBoard("Legends of the Deep", "Long names, longer journeys"));
    const std::vector<std::string> names = {
        "Coral Gardens",                                       // 13
        "The Drowned Bell",                                    // 16
        "Whispering Kelp Forest",                              // 22
        "Lighthouse at the End of the World",                  // 34
        "Grotto of the Sleeping Leviathan",                    // 32
        "Sunken Cathedral of Saint Barnacle",                  // 34
        "Market of Lost Anchors",                              // 22
        "The Abyssal Staircase Which Descends Forever Down",   // 49
        "Pearl Diver's Rest",                                  // 18
        "Ruins of the Tidewater Observatory, Western Wing",    // 48
        "Harbourmaster's Forgotten Office upon the Far Pier",  // 50
        "Short Cove",                                          // 10
    };
    // A ring of twelve boards: three rows of four.
    const std::vector<std::string> map = {"####", "####", "####"};
    for (TestBoard& board : boardsOnMap(map, names, 1)) world.boards.push_back(board);
    world.startBoard = 1;
    return world;
}

TestWorld greatAtlas() {
    TestWorld world;
    world.title = "THE GREAT ATLAS";
    world.flags = {"CARTOGRAPHER"};
    world.ammo = 50;
    world.torches = 5;
    world.boards.push_back(titleBoard("The Great Atlas", "One hundred boards, all of them on the map"));
    const std::vector<std::string> map(10, "##########");
    std::vector<std::string> names;
    for (int row = 0; row < 10; ++row)
        for (int column = 1; column <= 10; ++column)
            names.push_back(std::string("Sector ") + static_cast<char>('A' + row) + std::to_string(column));
    for (TestBoard& board : boardsOnMap(map, names, 1)) world.boards.push_back(board);
    world.startBoard = 45;  // Sector E5
    return world;
}

TestWorld sunkenPassages() {
    TestWorld world;
    world.title = "THE SUNKEN PASSAGES";
    world.flags = {"DIVER"};
    world.torches = 3;
    world.boards.push_back(titleBoard("The Sunken Passages", "Most doors here are passages"));
    constexpr std::uint8_t kBlue = 0x1F;
    constexpr std::uint8_t kGreen = 0x2F;
    constexpr std::uint8_t kCyan = 0x3F;
    constexpr std::uint8_t kRed = 0x4F;
    constexpr std::uint8_t kPurple = 0x5F;
    struct BoardPlan {
        const char* name;
        std::array<std::uint8_t, 4> exits;  // north, south, west, east
        std::vector<PassagePlan> passages;
    };
    // The start, 1, leads east to 2 and back; north to 3, which has no way
    // back south (one-way); 2's east exit leads to itself; 3's west exit
    // names board 40, which the world does not have. The map from 1 puts 11
    // north of 2, in the cell that 3's exit east to 12 needs, so 12 stays
    // off the map; and 11's exit west names 1, which lies south-west of it
    // (placed apart, and one-way too). Everything else hangs on passages; 5
    // has one to the missing board 55, and 13 and 14 are reached by nobody.
    const BoardPlan plans[] = {
        {"Flooded Entrance", {3, 0, 0, 2}, {{10, 8, 4, kBlue}, {20, 8, 5, kGreen}, {40, 8, 6, kCyan}}},  // 1
        {"Cloakroom", {11, 0, 1, 2}, {}},                                                              // 2
        {"Gallery of Tides", {0, 0, 40, 12}, {}},                                                      // 3
        {"Drowned Library", {0, 0, 0, 0}, {{10, 8, 1, kBlue}, {20, 8, 7, kRed}, {40, 8, 8, kPurple}}}, // 4
        {"Wine Cellar", {0, 0, 0, 0}, {{20, 8, 1, kGreen}, {40, 8, 55, kRed}}},                        // 5
        {"Observatory", {0, 0, 0, 0}, {{40, 8, 1, kCyan}, {50, 8, 9, kBlue}}},                         // 6
        {"Reading Room", {0, 0, 0, 10}, {{20, 8, 4, kRed}}},                                           // 7
        {"Map Archive", {0, 0, 0, 0}, {{40, 8, 4, kPurple}}},                                          // 8
        {"Star Chamber", {0, 0, 0, 0}, {{50, 8, 6, kBlue}, {10, 8, 10, kGreen}}},                      // 9
        {"Bell Loft", {0, 0, 7, 0}, {{10, 8, 9, kGreen}}},                                             // 10
        {"Pump Room", {0, 2, 1, 0}, {}},                                                               // 11
        {"Cistern", {0, 0, 3, 0}, {}},                                                                 // 12
        {"Forgotten Crypt", {0, 0, 0, 0}, {{10, 8, 14, kPurple}}},                                     // 13
        {"Sealed Tomb", {0, 0, 0, 0}, {{10, 8, 13, kPurple}, {50, 8, 1, kCyan}}},                      // 14
    };
    int variant = 2;
    for (const BoardPlan& plan : plans)
        world.boards.push_back(makeBoard(plan.name, plan.exits, variant++, plan.passages));
    world.startBoard = 1;
    return world;
}

// A Super ZZT board, 96 x 80: its name near the top, a grove, a lava pool
// and a few gems spread over the board so that the view has to move to see
// them all, the player in the middle and the stored camera around it.
TestBoard makeSuperBoard(const std::string& name, std::array<std::uint8_t, 4> exits, int variant,
                         const std::vector<PassagePlan>& passages = {}) {
    constexpr auto super = ba::WorldFormat::Super;
    TestBoard board = ba::testing::board(name, exits);
    board.playerX = 48;
    board.playerY = 40;
    // The game's view of 24 x 20 tiles (its top left, counted from 1) with
    // the player in its middle, as the game keeps the camera.
    board.cameraX = 36;
    board.cameraY = 30;
    Playfield field = Playfield::walled(exits, board.playerX, board.playerY, super);
    field.text(49 - static_cast<int>(name.size()) / 2, 3, name, super);
    const int shift = (variant * 7) % 20;
    for (int y = 50; y <= 72; ++y)
        for (int x = 8 + shift + (y % 2); x <= 30 + shift; x += 2) field.set(x, y, Forest, 0x20);
    for (int y = 12; y <= 22; ++y)
        for (int x = 66 - shift; x <= 84 - shift; ++x) field.set(x, y, ba::testing::element::SuperLava, 0x4E);
    for (int k = 0; k < 6; ++k) field.set(12 + k * 14, 76 - (k % 3) * 30, Gem, 0x0B);
    for (const PassagePlan& passage : passages) addPassage(board, passage.x, passage.y, passage.to, passage.colour);
    for (const ba::testing::TestTile& tile : board.tiles) field.set(tile.x, tile.y, tile.element, tile.colour);
    board.runs = field.runs();
    board.maxShots = static_cast<std::uint8_t>(variant % 3 == 0 ? 255 : 10 + variant);
    board.restartOnZap = variant % 4 == 2;
    return board;
}

TestWorld wideWilds() {
    TestWorld world;
    world.format = ba::WorldFormat::Super;
    world.title = "THE WIDE WILDS";
    world.flags = {"RANGER"};
    world.gems = 10;
    TestBoard title = ba::testing::board("Title screen");
    Playfield field(ba::WorldFormat::Super);
    field.text(41, 30, "The Wide Wilds", ba::WorldFormat::Super);
    field.text(31, 33, "A Super ZZT world of 96 x 80 boards", ba::WorldFormat::Super);
    field.text(36, 50, "A boardatlas sample world", ba::WorldFormat::Super);
    field.set(title.playerX, title.playerY, ba::testing::element::Player, 0x1F);
    title.runs = field.runs();
    title.cameraX = 37;  // the game's view opens on the title's first lines
    title.cameraY = 28;
    world.boards.push_back(title);
    constexpr std::uint8_t kBlue = 0x1F;
    constexpr std::uint8_t kGreen = 0x2F;
    constexpr std::uint8_t kCyan = 0x3F;
    struct BoardPlan {
        const char* name;
        std::array<std::uint8_t, 4> exits;  // north, south, west, east
        std::vector<PassagePlan> passages;
    };
    // The start, 1, has North Wood north, River Ford east and Lava Fields
    // south, each with its way back. North Wood's east exit names River Ford
    // too, which lies south-east of it on the map (one-way and placed apart).
    // Lava Fields' south exit names board 30, which the world lacks. The
    // Endless Plain, reached by a passage from 1, wraps around: its four
    // exits lead back to itself. The Hermit Cave's passage leads to the
    // missing board 40; the Lost Shrine is reached by nobody.
    const BoardPlan plans[] = {
        {"Green Glade", {2, 4, 0, 3}, {{88, 70, 5, kBlue}}},                  // 1
        {"North Wood", {0, 1, 0, 3}, {}},                                     // 2
        {"River Ford", {0, 0, 1, 7}, {{20, 12, 6, kGreen}}},                  // 3
        {"Lava Fields", {1, 30, 0, 0}, {}},                                   // 4
        {"Endless Plain", {5, 5, 5, 5}, {{10, 10, 1, kBlue}}},                // 5
        {"Hermit Cave", {0, 0, 0, 0}, {{70, 40, 3, kGreen}, {30, 60, 40, kCyan}}},  // 6
        {"Cliff Top", {0, 0, 3, 0}, {}},                                      // 7
        {"Lost Shrine", {0, 0, 0, 0}, {{48, 70, 1, kCyan}}},                  // 8
    };
    int variant = 1;
    for (const BoardPlan& plan : plans)
        world.boards.push_back(makeSuperBoard(plan.name, plan.exits, variant++, plan.passages));
    world.startBoard = 1;
    return world;
}

// Reads a written world back and reports how much of it the map shows.
bool report(const std::filesystem::path& path) {
    const auto world = std::make_unique<ba::AnalysedWorld>();
    std::string error;
    if (!ba::analyseWorld(path, *world, error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    int placed = 0;
    for (const ba::Placement& p : world->placement) placed += p.status != ba::PlacementStatus::Unplaced;
    const ba::WorldLinks& links = world->links;
    std::printf("%-12s %3d boards, start %3d, %3d on the map from there, %3zu reachable, %2zu passages, %2zu link faults\n",
                path.filename().c_str(), world->table.boardCount, world->startBoard, placed, links.reachable.size(),
                links.passages.size(), links.faults.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "examples";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::pair<const char*, TestWorld> worlds[] = {
        {"CITY.ZZT", harbourCity()},
        {"TANGLE.ZZT", tangledMaze()},
        {"LEGENDS.ZZT", legendsOfTheDeep()},
        {"ATLAS.ZZT", greatAtlas()},
        {"PASSAGES.ZZT", sunkenPassages()},
        {"WILDS.SZT", wideWilds()},
    };
    bool ok = true;
    for (const auto& [fileName, world] : worlds) {
        const std::filesystem::path path = folder / fileName;
        try {
            ba::testing::writeFile(path, ba::testing::encodeWorld(world));
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "%s\n", failure.what());
            return 1;
        }
        ok = report(path) && ok;
    }
    return ok ? 0 : 1;
}
