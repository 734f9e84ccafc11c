// Super ZZT worlds through the world readers: the header, the 96 x 80 board
// records with their shorter settings and object records, the format chosen
// by the marker alone, the board limit, the title, listings and links.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/numbered_name.h"
#include "support/world_builder.h"
#include "world/contents_reader.h"
#include "world/folder_listing.h"
#include "world/world_links.h"
#include "world/world_reader.h"
#include "world/world_title.h"

namespace ba {
namespace {

using testing::addPassage;
using testing::board;
using testing::runsOf;
using testing::TempFolder;
using testing::TestBoard;
using testing::TestObject;
using testing::TestWorld;
namespace element = testing::element;

std::span<const std::uint8_t> bytesOf(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

struct Read {
    BoardTable table;
    std::int16_t start = -99;
    WorldContents contents;
};

Read readBoth(const std::string& bytes) {
    Read read;
    loadWorld(bytesOf(bytes), read.table, read.start);
    read.contents = readWorldContents(bytesOf(bytes));
    return read;
}

Read readBoth(const TestWorld& world) { return readBoth(testing::encodeWorld(world)); }

TestWorld superWorld(std::vector<TestBoard> boards) {
    TestWorld world;
    world.format = WorldFormat::Super;
    world.boards = std::move(boards);
    return world;
}

// A board whose playfield is 30 runs of 255 tiles and one of 30 (7680 in
// all, 93 bytes), so that every field of its record lies at a known offset
// when it is the first record: the size field at 1024, the name at 1026, the
// runs at 1087, the settings at 1180 (exits at 1181, camera at 1188, the
// stored object count at 1208), the player at 1210 and the next object at
// 1235.
TestBoard plainBoard(const std::string& name) {
    TestBoard made = board(name);
    made.runs.assign(30, {255, element::Empty, 0});
    made.runs.push_back({30, element::Empty, 0});
    return made;
}

TestObject objectAt(std::uint8_t x, std::uint8_t y, std::string program = {}) {
    TestObject object;
    object.x = x;
    object.y = y;
    object.program = std::move(program);
    return object;
}

TEST(SuperWorld, ReadsHeaderBoardsSettingsAndObjectsByItsOwnLayout) {
    TestBoard town = board("Town of a name longer than the fifty bytes a ZZT name has", {0, 2, 3, 0});
    town.maxShots = 4;
    town.restartOnZap = true;
    town.playerX = 70;
    town.playerY = 60;
    town.cameraX = 40;
    town.cameraY = 50;
    town.timeLimit = 300;
    town.tiles.push_back({90, 75, element::Gem, 0x0B});
    TestObject sage = objectAt(95, 79, "@sage\r#end\r");
    sage.parameters = {'S', 1, 2};
    sage.underElement = element::Forest;
    sage.underColour = 0x02;
    town.objects.push_back(sage);
    town.objects.push_back(objectAt(3, 4, "#end\r"));
    TestWorld world = superWorld({board("Title"), town, board("Park", {0, 0, 0, 1}), board("Lake", {1, 0, 0, 0})});
    world.startBoard = 1;

    const Read read = readBoth(world);
    EXPECT_EQ(read.table.format, WorldFormat::Super);
    EXPECT_EQ(read.table.boardCount, 4);
    EXPECT_EQ(read.start, 1);
    EXPECT_EQ(read.table.boards[1].name, town.name);
    EXPECT_EQ(read.table.boards[1].exits, (std::array<std::int16_t, 4>{0, 2, 3, 0}));
    EXPECT_EQ(read.table.boards[2].exits, (std::array<std::int16_t, 4>{0, 0, 0, 1}));
    EXPECT_EQ(read.table.boards[3].exits, (std::array<std::int16_t, 4>{1, 0, 0, 0}));
    // No dark flag where ZZT keeps it (Lake's north exit lies there), and the
    // re-enter flag is its own byte, not the entry's x behind it (Park: 30).
    ASSERT_EQ(read.contents.boards.size(), 4u);
    EXPECT_FALSE(read.contents.boards[3].dark);
    EXPECT_FALSE(read.contents.boards[2].reenterWhenZapped);
    EXPECT_EQ(read.contents.boards[2].enterX, 30);

    ASSERT_EQ(read.contents.format, WorldFormat::Super);
    ASSERT_EQ(read.contents.boards.size(), 4u);
    const BoardContents& got = read.contents.boards[1];
    EXPECT_FALSE(got.damage) << got.damage->reason;
    EXPECT_EQ(got.format, WorldFormat::Super);
    EXPECT_EQ(got.width(), 96);
    EXPECT_EQ(got.height(), 80);
    EXPECT_EQ(got.tiles.size(), 7680u);
    EXPECT_EQ(got.name, town.name);
    EXPECT_EQ(got.tile(90, 75), (Tile{element::Gem, 0x0B}));
    EXPECT_EQ(got.tile(70, 60), (Tile{element::Player, 0x1F}));
    EXPECT_EQ(got.tile(96, 80), (Tile{element::NormalWall, 0x0E}));
    EXPECT_EQ(got.tile(95, 40), (Tile{element::Empty, 0}));
    EXPECT_EQ(got.maxShots, 4);
    EXPECT_FALSE(got.dark);
    EXPECT_EQ(got.exits, (std::array<std::uint8_t, 4>{0, 2, 3, 0}));
    EXPECT_TRUE(got.reenterWhenZapped);
    EXPECT_EQ(got.message, "");
    EXPECT_EQ(got.enterX, 70);
    EXPECT_EQ(got.enterY, 60);
    EXPECT_EQ(got.cameraX, 40);
    EXPECT_EQ(got.cameraY, 50);
    EXPECT_EQ(got.timeLimit, 300);
    EXPECT_EQ(got.storedObjectCount, 2);
    ASSERT_EQ(got.objects.size(), 3u);
    EXPECT_EQ(got.objects[0].x, 70);
    const BoardObject& object = got.objects[1];
    EXPECT_EQ(object.x, 95);
    EXPECT_EQ(object.y, 79);
    EXPECT_EQ(object.parameters, (std::array<std::uint8_t, 3>{'S', 1, 2}));
    EXPECT_EQ(object.under, (Tile{element::Forest, 0x02}));
    EXPECT_EQ(object.program, "@sage\r#end\r");
    // The third record follows the second's program directly: 25-byte records.
    EXPECT_EQ(got.objects[2].x, 3);
    EXPECT_EQ(got.objects[2].program, "#end\r");
    EXPECT_EQ(read.contents.boards[3].name, "Lake");
}

struct DamageCase {
    const char* what;
    TestWorld world;
    BoardDamage damage;
    std::size_t objects;  // objects kept
};

std::vector<DamageCase> damageCases() {
    std::vector<DamageCase> cases;
    auto one = [](TestBoard first) { return superWorld({std::move(first), plainBoard("Next")}); };
    {
        TestBoard cut = plainBoard("Short");
        cut.size = 61 + 9;  // three of the runs
        cases.push_back({"inside the playfield", one(cut), {1096, "record ends inside the playfield"}, 0});
    }
    {
        TestBoard cut = plainBoard("Settings");
        cut.size = 61 + 93 + 20;
        cases.push_back({"inside the settings", one(cut), {1200, "record ends inside the board settings"}, 0});
    }
    {
        TestBoard cut = plainBoard("Objects");
        cut.objects.push_back(objectAt(3, 3));
        cut.size = 61 + 93 + 30 + 25 + 20;  // the player, and 20 bytes of the next
        cases.push_back({"inside the second object", one(cut), {1255, "record ends inside the objects"}, 1});
    }
    for (std::int16_t stored : {std::int16_t{129}, std::int16_t{-1}}) {
        TestBoard wrong = plainBoard("Count");
        wrong.storedObjectCount = stored;
        cases.push_back({"stored object count", one(wrong), {1208, "stored object count below 0 or above 128"}, 0});
    }
    {
        TestBoard outside = plainBoard("Outside");
        outside.objects.push_back(objectAt(96, 80));  // the far corner: on the board
        outside.objects.push_back(objectAt(97, 5));
        cases.push_back({"object right of the board", one(outside), {1260, "object off the board"}, 3});
    }
    {
        TestBoard below = plainBoard("Below");
        below.objects.push_back(objectAt(30, 81));
        cases.push_back({"object below the board", one(below), {1235, "object off the board"}, 2});
    }
    {
        TestBoard long_ = plainBoard("Long");
        TestObject talker = objectAt(4, 4, "#end");
        talker.programLength = 100;
        long_.objects.push_back(talker);
        cases.push_back({"program past the record", one(long_), {1260, "object's program runs past the record"}, 2});
    }
    {
        TestBoard zero = plainBoard("Zero run");
        zero.runs.front().count = 0;
        cases.push_back({"run of 0", one(zero), {1087, "run of 0 tiles, read as 256"}, 1});
    }
    {
        TestBoard tiny = plainBoard("Tiny name");
        tiny.size = 4;
        cases.push_back({"inside the name", one(tiny), {1030, "record ends inside the name"}, 0});
    }
    {
        TestWorld cut = one(plainBoard("Cut"));
        cut.boards.pop_back();
        cut.cutAt = 1087 + 10;
        cases.push_back({"file ends inside the playfield", cut, {1097, "file ends inside the playfield"}, 0});
    }
    return cases;
}

TEST(SuperWorld, MarksEachDamagedRecordWhereAndWhyAtItsOwnOffsets) {
    for (const DamageCase& test : damageCases()) {
        SCOPED_TRACE(test.what);
        const Read read = readBoth(test.world);
        ASSERT_FALSE(read.contents.boards.empty());
        const BoardContents& got = read.contents.boards[0];
        ASSERT_TRUE(got.damage);
        EXPECT_EQ(*got.damage, test.damage);
        EXPECT_EQ(got.objects.size(), test.objects);
    }
}

TEST(SuperWorld, ExitsLieRightBehindTheRunsOfAFullBoard) {
    // The map's reader finds the exits by the run counts alone, 7680 tiles
    // of them; both readers agree on every board of a walled world.
    TestBoard east = plainBoard("East");
    east.exits = {0, 0, 1, 0};
    const Read read = readBoth(superWorld({plainBoard("Title"), board("West", {0, 0, 0, 2}), east}));
    ASSERT_EQ(read.contents.boards.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(read.contents.boards[i].damage) << i;
        for (std::size_t d = 0; d < 4; ++d) EXPECT_EQ(read.table.boards[i].exits[d], read.contents.boards[i].exits[d]);
    }
    EXPECT_EQ(read.table.boards[2].exits, (std::array<std::int16_t, 4>{0, 0, 1, 0}));
}

TEST(SuperWorld, TheMarkerChoosesTheFormatNotTheName) {
    const std::string super = testing::encodeWorld(testing::superSmallWorld());
    const std::string zzt = testing::encodeWorld(testing::smallWorld());
    std::string otherMarker = zzt;
    otherMarker[0] = '\xFE';
    otherMarker[1] = '\xFE';
    std::string swapped = zzt;
    swapped[0] = '\xFF';
    swapped[1] = '\xFE';
    struct Case {
        const char* fileName;
        std::string bytes;
        WorldFormat format;
    };
    const Case cases[] = {
        {"SUPER.ZZT", super, WorldFormat::Super}, {"PLAIN.SZT", zzt, WorldFormat::Zzt},
        {"ODD.SZT", otherMarker, WorldFormat::Zzt}, {"BACK.SZT", swapped, WorldFormat::Zzt},
        {"TINY.SZT", std::string("\xFE"), WorldFormat::Zzt},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const auto path = folder.addBytes(c.fileName, c.bytes);
        BoardTable table;
        std::int16_t start = 0;
        ASSERT_TRUE(loadWorld(path, table, start).ok);
        EXPECT_EQ(table.format, c.format) << c.fileName;
        const ContentsResult contents = readWorldContents(path);
        EXPECT_EQ(contents.contents.format, c.format) << c.fileName;
        if (c.format == WorldFormat::Super) {
            EXPECT_EQ(table.boardCount, 4) << c.fileName;
            EXPECT_EQ(table.boards[2].name, "Park") << c.fileName;
            EXPECT_EQ(table.boards[2].exits, (std::array<std::int16_t, 4>{3, 0, 1, 0})) << c.fileName;
        }
    }
}

TEST(SuperWorld, BoardCountIsReadAsStoredUpToThirtyThree) {
    struct Case {
        int boards;             // records in the file
        std::int16_t stored;    // header value at offset 2
        int expected;           // rows read
    };
    const Case cases[] = {{5, 4, 5}, {5, 2, 3}, {35, 34, 33}, {35, 100, 33}, {2, 0, 1}, {2, -1, 0}};
    for (const Case& c : cases) {
        std::vector<TestBoard> boards;
        for (int i = 0; i < c.boards; ++i) boards.push_back(plainBoard(testing::numberedName("B", i)));
        TestWorld world = superWorld(boards);
        world.lastBoard = c.stored;
        const Read read = readBoth(world);
        EXPECT_EQ(read.table.boardCount, c.expected) << c.stored;
        EXPECT_EQ(static_cast<int>(read.contents.boards.size()), c.expected) << c.stored;
        if (c.expected == 33) {
            EXPECT_EQ(read.table.boards[32].name, "B32");
            EXPECT_TRUE(read.table.boards[33].name.empty());
        }
    }
}

TEST(SuperWorld, TitleIsTheLengthAtOffset27AndAtMostTwentyBytes) {
    auto header = [](int length, const std::string& title) {
        std::string bytes(1024, '\0');
        bytes[0] = '\xFE';
        bytes[1] = '\xFF';
        bytes[27] = static_cast<char>(length);
        bytes.replace(28, title.size(), title);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::string expected;  // before padding to 30
    };
    const Case cases[] = {
        {"plain title", header(6, "FOREST"), "FOREST"},
        {"length 200 takes 20", header(200, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "ABCDEFGHIJKLMNOPQRST"},
        {"file ends inside the title", header(6, "XY").substr(0, 30), std::string("XY") + std::string(4, '\x1a')},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const auto path = folder.addBytes("W.SZT", c.bytes);
        std::string expected = c.expected;
        expected.resize(30, ' ');
        EXPECT_EQ(readWorldTitle(path), expected) << c.what;
    }
}

TEST(SuperWorld, ListingsTakeSuperZztWorldsWithZztWorlds) {
    struct Case {
        const char* name;
        bool world;
    };
    const Case cases[] = {{"TOWN.ZZT", true}, {"forest.szt", true}, {"Monster.Szt", true},
                          {"SAVE.SAV", false}, {"A.SZTX", false},   {"SZT", false}};
    for (const Case& c : cases) EXPECT_EQ(isWorldFileName(c.name), c.world) << c.name;

    TempFolder folder;
    for (const char* name : {"A.ZZT", "B.SZT", "c.szt", "NOTES.TXT"}) folder.addBytes(name, "x");
    std::vector<std::string> names = listMatchingFiles(folder.path(), kWorldFilePatterns);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A.ZZT", "B.SZT", "c.szt"}));
}

TEST(SuperWorld, PassagesAnywhereOnTheLargeBoardAndWrappingExitsAreLinks) {
    TestBoard field = board("Field", {1, 1, 0, 2});  // north and south lead back to itself
    addPassage(field, 90, 70, 2);
    TestBoard cave = board("Cave", {0, 0, 1, 0});
    addPassage(cave, 61, 26, 1);  // beyond ZZT's board, on Super ZZT's
    TestWorld world = superWorld({board("Title"), field, cave});
    world.startBoard = 1;
    const Read read = readBoth(world);
    const WorldLinks links = analyseLinks(read.table, read.contents, read.start);
    ASSERT_EQ(links.passages.size(), 2u);
    EXPECT_EQ(links.passages[0].x, 90);
    EXPECT_EQ(links.passages[0].y, 70);
    EXPECT_EQ(links.passages[0].to, 2);
    EXPECT_EQ(links.passages[1].x, 61);
    EXPECT_EQ(links.passages[1].to, 1);
    EXPECT_TRUE(links.faults.empty());
    const std::vector<LinkWrap> wraps = {{1, LinkVia::North, 1}, {1, LinkVia::South, 1}};
    EXPECT_EQ(links.wraps, wraps);
    EXPECT_EQ(links.reachable, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace ba
