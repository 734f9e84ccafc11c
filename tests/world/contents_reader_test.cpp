#include "world/contents_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fcntl.h>

#include <string>
#include <vector>

#include "support/world_builder.h"
#include "world/world_reader.h"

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

WorldContents contentsOf(const std::string& bytes) {
    return readWorldContents(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

WorldContents contentsOf(const TestWorld& world) { return contentsOf(testing::encodeWorld(world)); }

// A board whose playfield is six empty runs (18 bytes), so that every field
// of its record lies at a known offset when it is the first record: the size
// field at 512, the name at 514, the runs at 565, the settings at 583, the
// player at 671 and the next object at 704.
TestBoard plainBoard(const std::string& name) {
    TestBoard made = board(name);
    made.runs = runsOf({255, 255, 255, 255, 255, 225});
    return made;
}

TestObject objectAt(std::uint8_t x, std::uint8_t y, std::string program = {}) {
    TestObject object;
    object.x = x;
    object.y = y;
    object.program = std::move(program);
    return object;
}

TEST(ContentsReader, DecodesPlayfieldSettingsAndObjects) {
    TestBoard town = board("Town", {0, 2, 3, 0});
    town.maxShots = 4;
    town.dark = true;
    town.restartOnZap = true;
    town.message = "Welcome";
    town.playerX = 7;
    town.playerY = 9;
    town.timeLimit = 300;
    town.tiles.push_back({10, 20, element::Gem, 0x0B});
    TestObject sage = objectAt(12, 3, "@sage\r#end\r");
    sage.stepX = -1;
    sage.stepY = 1;
    sage.cycle = 2;
    sage.parameters = {65, 7, 9};
    sage.follower = 4;
    sage.leader = 5;
    sage.underElement = element::Water;
    sage.underColour = 0x19;
    sage.instruction = 3;
    town.objects.push_back(sage);
    TestWorld world;
    world.boards = {board("Title"), town, board("Park"), board("Lake")};

    const WorldContents contents = contentsOf(world);
    ASSERT_EQ(contents.boards.size(), 4u);
    const BoardContents& read = contents.boards[1];
    EXPECT_FALSE(read.damage) << read.damage->reason;
    EXPECT_EQ(read.name, "Town");
    EXPECT_EQ(read.recordOffset, static_cast<std::int64_t>(testing::recordOffsets(world)[1]));
    EXPECT_EQ(read.tile(10, 20), (Tile{element::Gem, 0x0B}));
    EXPECT_EQ(read.tile(1, 1), (Tile{element::NormalWall, 0x0E}));
    EXPECT_EQ(read.tile(7, 9), (Tile{element::Player, 0x1F}));
    EXPECT_EQ(read.tile(60, 25), (Tile{element::NormalWall, 0x0E}));
    EXPECT_EQ(read.tile(30, 12), (Tile{element::Empty, 0}));
    EXPECT_EQ(read.maxShots, 4);
    EXPECT_TRUE(read.dark);
    EXPECT_EQ(read.exits, (std::array<std::uint8_t, 4>{0, 2, 3, 0}));
    EXPECT_TRUE(read.reenterWhenZapped);
    EXPECT_EQ(read.message, "Welcome");
    EXPECT_EQ(read.enterX, 7);
    EXPECT_EQ(read.enterY, 9);
    EXPECT_EQ(read.timeLimit, 300);
    EXPECT_EQ(read.storedObjectCount, 1);
    ASSERT_EQ(read.objects.size(), 2u);
    EXPECT_EQ(read.objects[0].x, 7);
    EXPECT_EQ(read.objects[0].y, 9);
    const BoardObject& object = read.objects[1];
    EXPECT_EQ(object.x, 12);
    EXPECT_EQ(object.y, 3);
    EXPECT_EQ(object.stepX, -1);
    EXPECT_EQ(object.stepY, 1);
    EXPECT_EQ(object.cycle, 2);
    EXPECT_EQ(object.parameters, (std::array<std::uint8_t, 3>{65, 7, 9}));
    EXPECT_EQ(object.follower, 4);
    EXPECT_EQ(object.leader, 5);
    EXPECT_EQ(object.under, (Tile{element::Water, 0x19}));
    EXPECT_EQ(object.instruction, 3);
    EXPECT_EQ(object.programLength, 11);
    EXPECT_EQ(object.program, "@sage\r#end\r");
    // The records behind it are found again.
    EXPECT_EQ(contents.boards[2].name, "Park");
    EXPECT_EQ(contents.boards[3].name, "Lake");
    EXPECT_FALSE(contents.boards[3].damage);
}

TEST(ContentsReader, NegativeProgramLengthsBorrowWithoutBytes) {
    TestBoard field = plainBoard("Borrowers");
    field.objects.push_back(objectAt(5, 5, "@owner\r#end\r"));
    TestObject borrower = objectAt(6, 5);
    borrower.programLength = -1;
    field.objects.push_back(borrower);
    TestObject far = objectAt(7, 5);
    far.programLength = -32768;
    field.objects.push_back(far);
    field.objects.push_back(objectAt(8, 5, "#end\r"));
    TestWorld world;
    world.boards = {field};

    const BoardContents read = contentsOf(world).boards[0];
    EXPECT_FALSE(read.damage) << read.damage->reason;
    ASSERT_EQ(read.objects.size(), 5u);
    EXPECT_EQ(read.objects[2].programLength, -1);
    EXPECT_EQ(read.objects[2].program, "");
    EXPECT_EQ(read.objects[3].programLength, -32768);
    EXPECT_EQ(read.objects[3].program, "");
    EXPECT_EQ(read.objects[4].x, 8);
    EXPECT_EQ(read.objects[4].program, "#end\r");
}

TEST(ContentsReader, ReadsAll151Objects) {
    TestBoard crowded = plainBoard("Crowded");
    for (int k = 0; k < 150; ++k)
        crowded.objects.push_back(objectAt(static_cast<std::uint8_t>(1 + k % 60), static_cast<std::uint8_t>(2 + k / 60),
                                           k == 149 ? "#end\r" : ""));
    TestWorld world;
    world.boards = {crowded, plainBoard("After")};

    const WorldContents contents = contentsOf(world);
    const BoardContents& read = contents.boards[0];
    EXPECT_FALSE(read.damage) << read.damage->reason;
    EXPECT_EQ(read.storedObjectCount, 150);
    ASSERT_EQ(read.objects.size(), 151u);
    EXPECT_EQ(read.objects[150].x, 30);
    EXPECT_EQ(read.objects[150].y, 4);
    EXPECT_EQ(read.objects[150].program, "#end\r");
    EXPECT_EQ(contents.boards[1].name, "After");
}

TEST(ContentsReader, MessageTimerAtTheCornerIsNoDamage) {
    TestBoard timed = plainBoard("Timed");
    timed.objects.push_back(objectAt(0, 0));
    TestWorld world;
    world.boards = {timed};
    const BoardContents read = contentsOf(world).boards[0];
    EXPECT_FALSE(read.damage) << read.damage->reason;
    EXPECT_EQ(read.objects.size(), 2u);
}

struct DamageCase {
    const char* what;
    TestWorld world;
    int board;
    BoardDamage damage;
    std::size_t objects;  // objects kept
};

TestWorld oneBoard(TestBoard first) {
    TestWorld world;
    world.boards = {std::move(first), plainBoard("Next")};
    return world;
}

std::vector<DamageCase> damageCases() {
    std::vector<DamageCase> cases;
    {
        TestBoard cut = plainBoard("Short");
        cut.size = 51 + 9;  // three of the six runs
        cases.push_back({"record ends inside the playfield", oneBoard(cut), 0,
                         {574, "record ends inside the playfield"}, 0});
    }
    {
        TestWorld world = oneBoard(plainBoard("Cut"));
        world.cutAt = 565 + 10;
        world.boards.pop_back();
        cases.push_back({"file ends inside the playfield", world, 0, {575, "file ends inside the playfield"}, 0});
    }
    {
        TestBoard cut = plainBoard("Settings");
        cut.size = 51 + 18 + 40;
        cases.push_back({"inside the settings", oneBoard(cut), 0, {623, "record ends inside the board settings"}, 0});
    }
    {
        TestBoard cut = plainBoard("Last byte");
        cut.size = 51 + 18 + 88 - 1;  // all but the last byte of the object count
        cases.push_back({"in the last byte of the settings", oneBoard(cut), 0,
                         {514 + 51 + 18 + 87, "record ends inside the board settings"}, 0});
    }
    {
        TestBoard cut = plainBoard("Objects");
        cut.objects.push_back(objectAt(3, 3));
        cut.size = 51 + 18 + 88 + 33 + 20;
        cases.push_back({"inside the second object", oneBoard(cut), 0, {514 + 51 + 18 + 88 + 53, "record ends inside the objects"}, 1});
    }
    for (std::int16_t stored : {std::int16_t{151}, std::int16_t{-1}, std::int16_t{-300}, std::int16_t{32767}}) {
        TestBoard wrong = plainBoard("Count");
        wrong.storedObjectCount = stored;
        cases.push_back({"stored object count out of range", oneBoard(wrong), 0,
                         {669, "stored object count below 0 or above 150"}, 0});
    }
    {
        TestBoard long_ = plainBoard("Long");
        TestObject talker = objectAt(4, 4, "#end");
        talker.programLength = 100;
        long_.objects.push_back(talker);
        cases.push_back({"program past the record", oneBoard(long_), 0, {737, "object's program runs past the record"}, 2});
    }
    {
        TestBoard outside = plainBoard("Outside");
        outside.objects.push_back(objectAt(61, 5));
        outside.objects.push_back(objectAt(3, 3));
        cases.push_back({"object right of the board", oneBoard(outside), 0, {704, "object off the board"}, 3});
    }
    {
        TestBoard corner = plainBoard("Corner");
        corner.objects.push_back(objectAt(0, 0, "#end\r"));
        cases.push_back({"object at the corner with a program", oneBoard(corner), 0, {704, "object off the board"}, 2});
    }
    {
        // The message timer stands at 0,0 exactly.
        TestBoard left = plainBoard("Left");
        left.objects.push_back(objectAt(0, 5));
        cases.push_back({"object left of the board without a program", oneBoard(left), 0, {704, "object off the board"}, 2});
    }
    {
        // The first damage found is the one kept.
        TestBoard twice = plainBoard("Twice");
        twice.objects.push_back(objectAt(61, 5));
        TestObject talker = objectAt(4, 4, "#end");
        talker.programLength = 100;
        twice.objects.push_back(talker);
        cases.push_back({"off the board, then a program past the record", oneBoard(twice), 0,
                         {704, "object off the board"}, 3});
    }
    {
        TestBoard below = plainBoard("Below");
        below.objects.push_back(objectAt(30, 26));
        cases.push_back({"object below the board", oneBoard(below), 0, {704, "object off the board"}, 2});
    }
    {
        TestBoard zero = plainBoard("Zero run");
        zero.runs = runsOf({0, 255, 255, 255, 255, 225});
        cases.push_back({"run of 0", oneBoard(zero), 0, {565, "run of 0 tiles, read as 256"}, 1});
    }
    {
        TestBoard negative = plainBoard("Negative");
        negative.size = -5;
        cases.push_back({"negative size", oneBoard(negative), 0, {512, "record size is negative"}, 0});
    }
    {
        TestBoard tiny = plainBoard("Tiny name");
        tiny.size = 4;
        cases.push_back({"inside the name", oneBoard(tiny), 0, {518, "record ends inside the name"}, 0});
    }
    {
        TestWorld world;
        world.boards = {plainBoard("Only")};
        world.lastBoard = 1;
        cases.push_back({"starts exactly at the end of the file", world, 1,
                         {static_cast<std::int64_t>(testing::encodeWorld(world).size()),
                          "record lies beyond the end of the file"},
                         0});
    }
    {
        TestWorld world;
        world.boards = {plainBoard("Only")};
        world.lastBoard = 2;
        cases.push_back({"beyond the end of the file", world, 2,
                         {static_cast<std::int64_t>(testing::encodeWorld(world).size()) + 2,
                          "record lies beyond the end of the file"},
                         0});
    }
    return cases;
}

TEST(ContentsReader, MarksEachDamagedRecordWhereAndWhy) {
    for (const DamageCase& test : damageCases()) {
        SCOPED_TRACE(test.what);
        const WorldContents contents = contentsOf(test.world);
        ASSERT_GT(contents.boards.size(), static_cast<std::size_t>(test.board));
        const BoardContents& read = contents.boards[static_cast<std::size_t>(test.board)];
        ASSERT_TRUE(read.damage);
        EXPECT_EQ(*read.damage, test.damage);
        EXPECT_EQ(read.objects.size(), test.objects);
    }
}

// The message's length byte is held to its 58 bytes of room; the bytes
// behind the room (the entry position, the time limit) are never message.
TEST(ContentsReader, MessageLengthIsHeldToItsRoom) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz";
    for (const std::size_t length : {std::size_t{57}, std::size_t{58}, std::size_t{59}, std::size_t{88}}) {
        TestBoard talk = plainBoard("Talk");
        talk.message = letters.substr(0, length);
        const BoardContents read = contentsOf(oneBoard(talk)).boards[0];
        EXPECT_EQ(read.message, letters.substr(0, std::min<std::size_t>(length, 58))) << "length byte " << length;
        EXPECT_FALSE(read.damage) << "length byte " << length;
    }
}

TEST(ContentsReader, KeepsWhatWasReadAndNothingBeyondTheRecord) {
    {
        // The record ends inside the playfield: the runs read are kept, the
        // rest is empty, and nothing of the next record is taken for tiles.
        TestBoard cut = plainBoard("Short");
        cut.runs = {{100, element::Water, 0x19}, {200, element::Forest, 0x02}, {255, element::Gem, 7},
                    {255, 0, 0},                 {255, 0, 0},                  {255, 0, 0},
                    {180, 0, 0}};
        cut.size = 51 + 6;
        const WorldContents contents = contentsOf(oneBoard(cut));
        const BoardContents& read = contents.boards[0];
        EXPECT_EQ(read.name, "Short");
        EXPECT_EQ(read.tile(1, 1), (Tile{element::Water, 0x19}));
        EXPECT_EQ(read.tile(40, 2), (Tile{element::Water, 0x19}));   // tile 100
        EXPECT_EQ(read.tile(41, 2), (Tile{element::Forest, 0x02}));  // tile 101
        EXPECT_EQ(read.tile(60, 5), (Tile{element::Forest, 0x02}));  // tile 300
        EXPECT_EQ(read.tile(1, 6), (Tile{}));
        EXPECT_EQ(read.exits, (std::array<std::uint8_t, 4>{}));
        EXPECT_TRUE(read.objects.empty());
        // The walk goes on from the record's size, as loadWorld's does.
        EXPECT_EQ(contents.boards[1].recordOffset, 512 + 2 + 57);
    }
    {
        // A program longer than its record keeps only the record's bytes,
        // not the next record's.
        TestBoard long_ = plainBoard("Long");
        TestObject talker = objectAt(4, 4, "#end");
        talker.programLength = 100;
        long_.objects.push_back(talker);
        const BoardContents read = contentsOf(oneBoard(long_)).boards[0];
        ASSERT_EQ(read.objects.size(), 2u);
        EXPECT_EQ(read.objects[1].programLength, 100);
        EXPECT_EQ(read.objects[1].program, "#end");
    }
    {
        // A run of 0 is 256 tiles, as the game reads it.
        TestBoard zero = plainBoard("Zero run");
        zero.runs = {{0, element::Water, 1}, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {225, 0, 0}};
        const BoardContents read = contentsOf(oneBoard(zero)).boards[0];
        EXPECT_EQ(read.tile(16, 5), (Tile{element::Water, 1}));  // tile 256
        EXPECT_EQ(read.tile(17, 5), (Tile{}));
    }
}

TEST(ContentsReader, BoardCountAndWalkFollowTheHeader) {
    TestWorld world;
    world.boards = {board("A"), board("B"), board("C")};
    world.lastBoard = 1;
    EXPECT_EQ(contentsOf(world).boards.size(), 2u);
    world.lastBoard = -1;
    EXPECT_TRUE(contentsOf(world).boards.empty());
    world.lastBoard = 30000;
    EXPECT_EQ(contentsOf(world).boards.size(), 101u);
    EXPECT_TRUE(contentsOf(std::string()).boards.size() == 1u);  // an empty file: count 0 + 1, nothing in it
}

TEST(ContentsReader, FileAndBytesGiveTheSame) {
    TestBoard town = board("Town", {0, 2, 0, 0});
    town.objects.push_back(objectAt(12, 3, "@sage\r#end\r"));
    addPassage(town, 20, 20, 2);
    TestWorld world;
    world.boards = {board("Title"), town, board("Park", {1, 0, 0, 0})};
    world.cutAt = testing::encodeWorld(world).size() - 40;
    TempFolder folder;
    const ContentsResult fromFile = readWorldContents(folder.add("W.ZZT", world));
    ASSERT_TRUE(fromFile.ok);
    EXPECT_EQ(fromFile.contents, contentsOf(world));
    EXPECT_TRUE(fromFile.contents.boards[2].damage);

    const ContentsResult missing = readWorldContents(folder.path() / "NONE.ZZT");
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());
    EXPECT_FALSE(readWorldContents(folder.path()).ok);  // a folder is no world
}

// A 600 MB file, nearly all of it a hole: two real boards, then a record
// whose size is negative, so that the walk goes on at the end of the file.
// The reader neither reads the file into memory nor walks it.
TEST(ContentsReader, HugeSparseFileIsReadInBoundedSteps) {
    TestWorld world;
    world.boards = {plainBoard("First"), plainBoard("Second")};
    world.lastBoard = 100;
    std::string bytes = testing::encodeWorld(world);
    const std::int64_t third = static_cast<std::int64_t>(bytes.size());
    bytes += std::string("\x00\x80", 2);  // size -32768: the next record would start before the file
    TempFolder folder;
    const std::filesystem::path path = folder.addBytes("HUGE.ZZT", bytes);
    constexpr std::int64_t kSize = 600LL * 1024 * 1024;
    ASSERT_EQ(::truncate(path.c_str(), kSize), 0);

    const ContentsResult read = readWorldContents(path);
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(read.contents.boards.size(), 101u);
    EXPECT_EQ(read.contents.boards[1].name, "Second");
    EXPECT_FALSE(read.contents.boards[1].damage);
    EXPECT_EQ(read.contents.boards[2].damage, (BoardDamage{third, "record size is negative"}));
    EXPECT_EQ(read.contents.boards[3].recordOffset, kSize);
    EXPECT_EQ(read.contents.boards[100].damage, (BoardDamage{kSize + 2 * 97, "record lies beyond the end of the file"}));

    // Zeros everywhere after the header: every record has size 0.
    const std::filesystem::path zeros = folder.addBytes("ZEROS.ZZT", bytes.substr(0, 512));
    ASSERT_EQ(::truncate(zeros.c_str(), kSize), 0);
    const ContentsResult empty = readWorldContents(zeros);
    ASSERT_EQ(empty.contents.boards.size(), 101u);
    EXPECT_EQ(empty.contents.boards[100].recordOffset, 512 + 2 * 100);
    EXPECT_EQ(empty.contents.boards[100].damage, (BoardDamage{512 + 200 + 2, "record ends inside the name"}));
}

}  // namespace
}  // namespace ba
