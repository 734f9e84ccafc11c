#include "world/world_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/hostile_folder.h"
#include "support/world_builder.h"

namespace ba {
namespace {

// "B" followed by the board number.
std::string numberedName(int i) {
    std::string name = "B";
    name += std::to_string(i);
    return name;
}

using testing::board;
using testing::encodeBoard;
using testing::recordOffsets;
using testing::runsOf;
using testing::TempFolder;
using testing::TestBoard;
using testing::TestWorld;

struct Loaded {
    BoardTable table;
    std::int16_t currentBoard = -99;
    LoadResult result;
};

Loaded load(const TestWorld& world) {
    TempFolder folder;
    Loaded loaded;
    loaded.result = loadWorld(folder.add("TEST.ZZT", world), loaded.table, loaded.currentBoard);
    return loaded;
}

Loaded loadBytes(const std::string& bytes) {
    TempFolder folder;
    Loaded loaded;
    loaded.result = loadWorld(folder.addBytes("TEST.ZZT", bytes), loaded.table, loaded.currentBoard);
    return loaded;
}

using Exits = std::array<std::int16_t, 4>;

TEST(WorldReader, ReadsCountStartNamesSizesAndExits) {
    TestWorld world;
    world.boards = {board("Title screen"), board("Town", {0, 2, 0, 200}), board("Park", {1, 0, 0, 0})};
    world.startBoard = 2;
    world.title = "SOMEWHERE";
    const Loaded loaded = load(world);

    ASSERT_TRUE(loaded.result.ok);
    EXPECT_EQ(loaded.table.boardCount, 3);
    EXPECT_EQ(loaded.currentBoard, 2);
    const char* names[] = {"Title screen", "Town", "Park"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded.table.boards[i].name, names[i]);
        EXPECT_EQ(loaded.table.boards[i].size, static_cast<std::int16_t>(encodeBoard(world.boards[i]).size() - 2));
    }
    EXPECT_EQ(loaded.table.boards[0].exits, (Exits{0, 0, 0, 0}));
    EXPECT_EQ(loaded.table.boards[1].exits, (Exits{0, 2, 0, 200}));  // exits are unsigned bytes
    EXPECT_EQ(loaded.table.boards[2].exits, (Exits{1, 0, 0, 0}));
    EXPECT_EQ(loaded.table.boards[3].name, "");
}

TEST(WorldReader, KeepsNameBytesOfAnyValue) {
    const std::string name("A\0B\x1b[2J\x7f\xff\x01", 10);
    TestWorld world;
    world.boards = {board(name, {0, 0, 0, 9})};
    const Loaded loaded = load(world);
    EXPECT_EQ(loaded.table.boards[0].name, name);
    EXPECT_EQ(loaded.table.boards[0].exits[3], 9);
}

// The runs always start 51 bytes behind the size field, whatever the name's
// length byte says; a length above 50 takes bytes of the runs into the name.
TEST(WorldReader, FindsTheRunsWhateverTheNameLength) {
    const std::string fifty(50, 'n');
    struct Case {
        const char* what;
        std::string name;
        std::optional<std::uint8_t> lengthByte;
        std::string expected;
    };
    // The runs below start with (255, 0, 0), (255, 0, 0), ...
    const std::string runBytes = std::string("\xff\0\0\xff\0\0", 6);
    const Case cases[] = {
        {"empty", "", std::nullopt, ""},
        {"one", "x", std::nullopt, "x"},
        {"full field", fifty, std::nullopt, fifty},
        {"length 51", fifty, 51, fifty + runBytes.substr(0, 1)},
        {"length 56", fifty, 56, fifty + runBytes},
        {"length 255", fifty, 255, ""},
        {"length byte below the stored name", "Longer name", 4, "Long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestBoard made = board(c.name, {11, 12, 13, 14});
        made.runs = runsOf({255, 255, 255, 255, 255, 255});
        made.nameLength = c.lengthByte;
        TestWorld world;
        world.boards = {made};
        const Loaded loaded = load(world);
        const std::string& name = loaded.table.boards[0].name;
        if (c.lengthByte == 255) {
            ASSERT_EQ(name.size(), 255u);
            EXPECT_EQ(name.substr(0, 56), fifty + runBytes);
        } else {
            EXPECT_EQ(name, c.expected);
        }
        EXPECT_EQ(loaded.table.boards[0].exits, (Exits{11, 12, 13, 14}));
    }
}

// The skip ends with the run that brings the cell total to 1500 or more; the
// exits lie two bytes behind that run.
TEST(WorldReader, SkipsRunsUpToFifteenHundredCells) {
    struct Case {
        const char* what;
        std::vector<testing::Run> runs;
    };
    std::vector<testing::Run> single(1500, testing::Run{1, 22, 0x0E});
    std::vector<testing::Run> zeros = runsOf({0, 0, 255, 255, 0, 255, 255, 255, 0, 255});
    const Case cases[] = {
        {"exactly 1500", runsOf({255, 255, 255, 255, 255, 225})},
        {"passes 1500 with the last run", runsOf({255, 255, 255, 255, 255, 255})},
        {"passes 1500 by one", runsOf({255, 255, 255, 255, 255, 226})},
        {"zero counts add nothing", zeros},
        {"1500 runs of one cell, beyond one buffer", single},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestBoard first = board("First", {21, 22, 23, 24});
        first.runs = c.runs;
        TestWorld world;
        world.boards = {first, board("Second", {31, 32, 33, 34})};
        const Loaded loaded = load(world);
        EXPECT_EQ(loaded.table.boards[0].exits, (Exits{21, 22, 23, 24}));
        EXPECT_EQ(loaded.table.boards[1].name, "Second");
        EXPECT_EQ(loaded.table.boards[1].exits, (Exits{31, 32, 33, 34}));
    }
}

TEST(WorldReader, ReadsLongRecordsOneAfterAnother) {
    // Thirty records of some 4500 to 9000 bytes each, so that runs, names
    // and exits fall on every side of the reader's buffer boundaries.
    TestWorld world;
    for (int b = 0; b < 30; ++b) {
        TestBoard made = board("Board " + std::to_string(b),
                               {static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(b + 1),
                                static_cast<std::uint8_t>(200 + b), 255});
        for (int cell = 0; cell < 1500; ++cell) {
            if ((cell + b) % 3 == 0) made.runs.push_back({0, 22, 0x0E});
            made.runs.push_back({1, 22, 0x0E});
        }
        world.boards.push_back(made);
    }
    const Loaded loaded = load(world);
    ASSERT_EQ(loaded.table.boardCount, 30);
    for (std::size_t b = 0; b < 30; ++b) {
        SCOPED_TRACE(b);
        const auto n = static_cast<std::int16_t>(b);
        EXPECT_EQ(loaded.table.boards[b].name, "Board " + std::to_string(b));
        EXPECT_EQ(loaded.table.boards[b].exits, (Exits{n, static_cast<std::int16_t>(n + 1), static_cast<std::int16_t>(200 + n), 255}));
    }
}

TEST(WorldReader, ReadsTheExitsRightBehindTheRunsNotWhereTheRecordSays) {
    // With runs that stop short of 1500, the reader goes on taking run
    // triples from the board settings: the exits then come from further on.
    TestBoard made = board("Short", {1, 2, 3, 4});
    made.runs = runsOf({255, 255, 255, 255, 255});  // 1275: next triple is (255 shots, dark 0, north 1)
    TestWorld world;
    world.boards = {made};
    const Loaded loaded = load(world);
    // Total reaches 1530 with the triple (255, 0, 1); skipped: south 2, west 3;
    // exits: east 4, restart-on-zap 0, message length 0, first message byte 0.
    EXPECT_EQ(loaded.table.boards[0].exits, (Exits{4, 0, 0, 0}));
}

TEST(WorldReader, HeaderBoardCount) {
    struct Case {
        std::int16_t headerValue;
        int stored;
        std::int16_t expectedCount;
    };
    const Case cases[] = {
        {0, 1, 1}, {5, 6, 6}, {-1, 2, 0}, {-5, 2, -4}, {-32768, 2, -32767}, {100, 101, 101},
        {101, 102, 101}, {255, 102, 101}, {6144, 102, 101}, {32767, 102, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headerValue);
        TestWorld world;
        for (int i = 0; i < c.stored; ++i) world.boards.push_back(board(numberedName(i), {0, 0, 0, 7}));
        world.lastBoard = c.headerValue;
        BoardTable table;
        for (BoardEntry& entry : table.boards) entry.size = 1234;  // rows the reader must not write
        std::int16_t current = -99;
        TempFolder folder;
        ASSERT_TRUE(loadWorld(folder.add("TEST.ZZT", world), table, current).ok);
        EXPECT_EQ(table.boardCount, c.expectedCount);
        EXPECT_EQ(current, 0);
        for (int i = 0; i < kMaxBoards; ++i) {
            const BoardEntry& entry = table.boards[static_cast<std::size_t>(i)];
            if (i < c.expectedCount) {
                EXPECT_EQ(entry.name, numberedName(i));
                EXPECT_EQ(entry.exits[3], 7);
            } else {
                EXPECT_EQ(entry.name, "");
                EXPECT_EQ(entry.size, 1234);
            }
        }
    }
}

TEST(WorldReader, PassesTheStartBoardOnUnchanged) {
    for (std::int16_t start : {0, 4, 7, 100, 101, 14135, -1, -32768}) {
        SCOPED_TRACE(start);
        TestWorld world;
        world.boards = {board("a"), board("b"), board("c"), board("d"), board("e")};
        world.startBoard = start;
        const Loaded loaded = load(world);
        EXPECT_EQ(loaded.table.boardCount, 5);
        EXPECT_EQ(loaded.currentBoard, start);
    }
}

TEST(WorldReader, FileCutShortReadsZerosAndStopsAtTheEnd) {
    TestWorld world;
    world.boards = {board("Title"), board("Middle", {4, 5, 2, 3}), board("Gone", {1, 1, 1, 1}), board("Also gone")};
    const std::vector<std::size_t> at = recordOffsets(world);
    struct Case {
        const char* what;
        std::size_t cut;
        std::string middleName;
        Exits middleExits;
        std::int16_t middleSize;
    };
    const std::int16_t middleSize = static_cast<std::int16_t>(encodeBoard(world.boards[1]).size() - 2);
    const Case cases[] = {
        {"inside the runs", at[1] + 100, "Middle", {0, 0, 0, 0}, middleSize},
        {"inside the exits", at[1] + encodeBoard(world.boards[1]).size() - 86 - 35 + 4, "Middle", {4, 5, 0, 0},
         middleSize},
        {"inside the name", at[1] + 6, std::string("Mid\0\0\0", 6), {0, 0, 0, 0}, middleSize},
        {"inside the size field", at[1] + 1, "", {0, 0, 0, 0}, static_cast<std::int16_t>(middleSize & 0xFF)},
        {"right after board 0", at[1], "", {0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld cut = world;
        cut.cutAt = c.cut;
        const Loaded loaded = load(cut);
        ASSERT_TRUE(loaded.result.ok);
        EXPECT_EQ(loaded.table.boardCount, 4);
        EXPECT_EQ(loaded.table.boards[0].name, "Title");
        EXPECT_EQ(loaded.table.boards[1].name, c.middleName);
        EXPECT_EQ(loaded.table.boards[1].exits, c.middleExits);
        EXPECT_EQ(loaded.table.boards[1].size, c.middleSize);
        for (std::size_t i = 2; i < 4; ++i) {
            EXPECT_EQ(loaded.table.boards[i].name, "");
            EXPECT_EQ(loaded.table.boards[i].size, 0);
            EXPECT_EQ(loaded.table.boards[i].exits, (Exits{0, 0, 0, 0}));
        }
    }
}

TEST(WorldReader, HeaderCutShortReadsAsZero) {
    struct Case {
        std::string bytes;
        std::int16_t count;
        std::int16_t start;
    };
    const Case cases[] = {
        {"", 1, 0},
        {std::string("\xff\xff\x05", 3), 6, 0},
        {std::string("\xff\xff\x02\x00", 4) + std::string(13, '\0') + "\x07", 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        const Loaded loaded = loadBytes(c.bytes);
        ASSERT_TRUE(loaded.result.ok);
        EXPECT_EQ(loaded.table.boardCount, c.count);
        EXPECT_EQ(loaded.currentBoard, c.start);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(loaded.table.boards[static_cast<std::size_t>(i)].name, "");
            EXPECT_EQ(loaded.table.boards[static_cast<std::size_t>(i)].size, 0);
        }
    }
}

TEST(WorldReader, NegativeSizeReadsBackwards) {
    // A size of -2 puts the next record where this one started, so the same
    // record is read again.
    TestBoard looping = board("Again", {5, 6, 7, 8});
    looping.size = -2;
    TestWorld world;
    world.boards = {board("Title"), looping, board("Never read")};
    const Loaded loaded = load(world);
    EXPECT_EQ(loaded.table.boards[1].size, -2);
    EXPECT_EQ(loaded.table.boards[2].name, "Again");
    EXPECT_EQ(loaded.table.boards[2].exits, (Exits{5, 6, 7, 8}));
}

TEST(WorldReader, RecordBeforeTheFileStartEndsTheWorld) {
    TestBoard backwards = board("Backwards", {5, 6, 7, 8});
    backwards.size = -32768;
    TestWorld world;
    world.boards = {board("Title"), backwards, board("Lost", {1, 2, 3, 4}), board("Lost too", {1, 2, 3, 4})};
    const Loaded loaded = load(world);
    EXPECT_EQ(loaded.table.boardCount, 4);
    EXPECT_EQ(loaded.table.boards[1].name, "Backwards");
    EXPECT_EQ(loaded.table.boards[1].size, -32768);
    EXPECT_EQ(loaded.table.boards[1].exits, (Exits{5, 6, 7, 8}));
    for (std::size_t i = 2; i < 4; ++i) {
        EXPECT_EQ(loaded.table.boards[i].name, "");
        EXPECT_EQ(loaded.table.boards[i].size, 0);
        EXPECT_EQ(loaded.table.boards[i].exits, (Exits{0, 0, 0, 0}));
    }
}

TEST(WorldReader, SmallerWorldLeavesTheRowsAboveItsCount) {
    TestWorld ten;
    for (int i = 0; i < 10; ++i)
        ten.boards.push_back(board("Ten" + std::to_string(i), {static_cast<std::uint8_t>(i), 0, 0, 9}));
    TestWorld three;
    three.boards = {board("One"), board("Two", {0, 0, 1, 0}), board("Three")};

    TempFolder folder;
    BoardTable table;
    std::int16_t current = 0;
    ASSERT_TRUE(loadWorld(folder.add("TEN.ZZT", ten), table, current).ok);
    const BoardTable afterTen = table;
    for (BoardEntry& entry : table.boards) entry.name.clear();  // as the main loop does
    ASSERT_TRUE(loadWorld(folder.add("THREE.ZZT", three), table, current).ok);

    EXPECT_EQ(table.boardCount, 3);
    EXPECT_EQ(table.boards[1].name, "Two");
    EXPECT_EQ(table.boards[1].exits, (Exits{0, 0, 1, 0}));
    for (std::size_t i = 3; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.boards[i].name, "");
        EXPECT_EQ(table.boards[i].size, afterTen.boards[i].size);
        EXPECT_EQ(table.boards[i].exits, afterTen.boards[i].exits);
        EXPECT_EQ(table.boards[i].exits[0], static_cast<std::int16_t>(i));
    }
}

TEST(WorldReader, FileThatCannotBeOpenedChangesNothing) {
    TempFolder folder;
    testing::addNonWorldEntries(folder.path());
    struct Case {
        std::filesystem::path path;
        const char* error;
    };
    const Case cases[] = {
        {folder.path() / "MISSING.ZZT", "no such file or folder"},
        {folder.path() / "DIR.ZZT", "not a regular file (it is a folder)"},
        {folder.path() / "HANG.ZZT", "not a regular file (it is a FIFO)"},  // must not wait for a writer either
        {folder.path() / "DANGLING.ZZT", "no such file or folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        BoardTable table;
        table.boardCount = 7;
        table.boards[0].name = "kept";
        table.boards[2].exits = {1, 2, 3, 4};
        std::int16_t current = 5;
        const LoadResult result = loadWorld(c.path, table, current);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(table.boardCount, 7);
        EXPECT_EQ(table.boards[0].name, "kept");
        EXPECT_EQ(table.boards[2].exits, (Exits{1, 2, 3, 4}));
        EXPECT_EQ(current, 5);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "MISSING.ZZT"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "NOWHERE.ZZT"));
}

}  // namespace
}  // namespace ba
