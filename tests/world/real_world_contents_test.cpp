// The contents reader and the link analysis over the real world files kept
// beside the project: the classic worlds connect as they shipped, and every
// file, damaged ones included, is read within bounds and agrees with the
// map's reader wherever it is not marked damaged.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "world/contents_reader.h"
#include "world/object_program.h"
#include "world/world_links.h"
#include "world/world_reader.h"
#include "support/shared_worlds.h"

namespace ba {
namespace {

const std::filesystem::path kWorlds = testing::sharedWorlds();

std::vector<std::filesystem::path> everyFile() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kWorlds))
        if (entry.is_regular_file() && entry.path().filename() != "README.md") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct Classic {
    BoardTable table;
    std::int16_t start = 0;
    WorldLinks links;
};

Classic classic(const std::string& name) {
    Classic world;
    const std::filesystem::path path = kWorlds / "classic" / name;
    EXPECT_TRUE(loadWorld(path, world.table, world.start).ok);
    const ContentsResult contents = readWorldContents(path);
    EXPECT_TRUE(contents.ok);
    for (const BoardContents& board : contents.contents.boards) EXPECT_FALSE(board.damage) << name << " " << board.name;
    world.links = analyseLinks(world.table, contents.contents, world.start);
    return world;
}

std::vector<int> upTo(int count) {
    std::vector<int> boards(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) boards[static_cast<std::size_t>(i)] = i;
    return boards;
}

using Kind = LinkFaultKind;

TEST(RealWorldContents, ClassicWorldsConnectAsShipped) {
    if (!std::filesystem::is_directory(kWorlds / "classic"))
        GTEST_SKIP() << "no real world files at " << kWorlds << "; they are kept beside the project, not in it";

    // DEMO30 and TIMMY30: every board is reached, most through passages, and
    // no link is wrong.
    const Classic demo = classic("DEMO30.ZZT");
    EXPECT_EQ(demo.links.reachable, upTo(16));
    EXPECT_EQ(demo.links.passages.size(), 26u);
    EXPECT_TRUE(demo.links.faults.empty());
    const Classic timmy = classic("TIMMY30.ZZT");
    EXPECT_EQ(timmy.links.reachable, upTo(6));
    EXPECT_EQ(timmy.links.passages.size(), 4u);
    EXPECT_TRUE(timmy.links.faults.empty());

    // TOUR30: exits and a passage to boards it does not have.
    const Classic tour = classic("TOUR30.ZZT");
    EXPECT_EQ(tour.links.reachable, upTo(12));
    EXPECT_EQ(tour.links.passages.size(), 20u);
    const std::vector<LinkFault> tourFaults = {
        {Kind::MissingBoard, 3, LinkVia::West, 29},
        {Kind::OneWay, 4, LinkVia::North, 10},
        {Kind::MissingBoard, 4, LinkVia::Passage, 21, 53, 7},
        {Kind::OneWay, 8, LinkVia::South, 11},
        {Kind::MissingBoard, 9, LinkVia::South, 32},
        {Kind::MissingBoard, 9, LinkVia::West, 24},
    };
    EXPECT_EQ(tour.links.faults, tourFaults);
    // The Elevator's two passages move the player within it; Dungeons I's
    // east exit wraps around and a passage keeps the player on it.
    const std::vector<LinkWrap> tourWraps = {
        {5, LinkVia::Passage, 5, 34, 14},
        {5, LinkVia::Passage, 5, 26, 14},
        {11, LinkVia::East, 11},
        {11, LinkVia::Passage, 11, 7, 13},
    };
    EXPECT_EQ(tour.links.wraps, tourWraps);

    // TOWN30: one-way exits, and board 25 that nothing leads to.
    const Classic town = classic("TOWN30.ZZT");
    EXPECT_EQ(town.links.unreachable, (std::vector<int>{25}));
    EXPECT_EQ(town.links.reachable.size(), 33u);
    EXPECT_EQ(town.links.passages.size(), 15u);
    // Besides the four one-way exits, exits that the map from board 1 lays
    // out apart: around the labyrinth (10, 14, 15, 31) and the end game (32).
    using Via = LinkVia;
    const std::vector<LinkFault> expectedTown = {
        {Kind::OneWay, 8, Via::North, 10},      {Kind::OneWay, 8, Via::East, 9},
        {Kind::PlacedApart, 8, Via::East, 9},   {Kind::PlacedApart, 10, Via::South, 15},
        {Kind::PlacedApart, 13, Via::East, 32}, {Kind::PlacedApart, 14, Via::North, 31},
        {Kind::PlacedApart, 14, Via::East, 31}, {Kind::PlacedApart, 15, Via::North, 10},
        {Kind::PlacedApart, 15, Via::South, 31}, {Kind::PlacedApart, 20, Via::West, 28},
        {Kind::OneWay, 28, Via::North, 13},     {Kind::PlacedApart, 31, Via::North, 15},
        {Kind::PlacedApart, 31, Via::South, 14}, {Kind::PlacedApart, 31, Via::West, 14},
        {Kind::PlacedApart, 32, Via::South, 33}, {Kind::PlacedApart, 32, Via::West, 13},
        {Kind::PlacedApart, 32, Via::East, 26}, {Kind::OneWay, 33, Via::East, 18},
    };
    EXPECT_EQ(town.links.faults, expectedTown);

    const Classic playtest = classic("playtest.ZZT");
    EXPECT_EQ(playtest.links.reachable, (std::vector<int>{0}));
    EXPECT_TRUE(playtest.links.faults.empty());
}

// TOUR30's board 11: @boss moves and sends on the same line, "/i#l:do", on
// 27 of its lines; each of them leads to @l's or @t1's label.
TEST(RealWorldContents, TourBossSendsAfterItsMovements) {
    const std::filesystem::path path = kWorlds / "classic" / "TOUR30.ZZT";
    if (!std::filesystem::is_regular_file(path))
        GTEST_SKIP() << "no real world files at " << kWorlds << "; they are kept beside the project, not in it";
    const ContentsResult read = readWorldContents(path);
    ASSERT_GE(read.contents.boards.size(), 12u);
    const BoardContents& board = read.contents.boards[11];
    ASSERT_GE(board.objects.size(), 18u);
    const std::string_view boss = programOf(board, 17);
    ASSERT_EQ(objectName(boss), "boss");
    EXPECT_EQ(objectName(programOf(board, 2)), "l");
    EXPECT_EQ(objectName(programOf(board, 8)), "t1");

    std::size_t afterMovements = 0;
    for (const ProgramLine& line : programLines(boss)) {
        if (line.kind != ProgramLineKind::Movement || !labelReference(lineText(boss, line))) continue;
        ++afterMovements;
        const ResolvedReference to = resolveReference(board, 17, *labelReference(lineText(boss, line)));
        EXPECT_EQ(to.status, ReferenceStatus::Found) << lineText(boss, line);
    }
    EXPECT_EQ(afterMovements, 27u);

    // 1-based lines as an editor shows them, and where each leads (0-based
    // line of the label in the object's program).
    struct Case {
        std::size_t line;
        std::string_view text;
        ReferenceStatus status;
        std::size_t object;
        std::size_t labelLine;
    };
    const Case cases[] = {
        {6, "/i#l:vibe", ReferenceStatus::Found, 2, 8},
        {14, "/i#l:do", ReferenceStatus::Found, 2, 3},
        {25, "/i#t1:do", ReferenceStatus::Found, 8, 3},
        {21, "#t0:do", ReferenceStatus::NoSuchObject, 0, 0},
    };
    const std::vector<ProgramLine> lines = programLines(boss);
    for (const Case& c : cases) {
        ASSERT_LE(c.line, lines.size());
        const std::string_view text = lineText(boss, lines[c.line - 1]);
        ASSERT_EQ(text, c.text);
        const ResolvedReference to = resolveReference(board, 17, *labelReference(text));
        EXPECT_EQ(to.status, c.status) << text;
        if (c.status != ReferenceStatus::Found) continue;
        EXPECT_EQ(to.object, c.object) << text;
        EXPECT_EQ(to.line, c.labelLine) << text;
    }
}

// Every file: read from the file and from its bytes alike; one board per
// row of loadWorld's table; names and exits as loadWorld reads them unless
// the board is marked damaged; the link analysis covers every board once.
TEST(RealWorldContents, EveryFileReadsWithinBounds) {
    if (!std::filesystem::is_directory(kWorlds))
        GTEST_SKIP() << "no real world files at " << kWorlds << "; they are kept beside the project, not in it";
    for (const std::filesystem::path& path : everyFile()) {
        SCOPED_TRACE(path.string());
        BoardTable table;
        std::int16_t start = 0;
        ASSERT_TRUE(loadWorld(path, table, start).ok);
        const ContentsResult read = readWorldContents(path);
        ASSERT_TRUE(read.ok);
        const std::vector<std::uint8_t> bytes = bytesOf(path);
        EXPECT_EQ(readWorldContents(bytes), read.contents);

        const std::size_t rows = static_cast<std::size_t>(std::max<int>(table.boardCount, 0));
        ASSERT_EQ(read.contents.boards.size(), rows);
        for (std::size_t i = 0; i < rows; ++i) {
            const BoardContents& board = read.contents.boards[i];
            if (board.damage) continue;
            EXPECT_EQ(board.name, table.boards[i].name) << i;
            for (std::size_t d = 0; d < 4; ++d) EXPECT_EQ(board.exits[d], table.boards[i].exits[d]) << i;
            EXPECT_LE(board.objects.size(), static_cast<std::size_t>(describe(board.format).maxObjects));
        }

        const WorldLinks links = analyseLinks(table, read.contents, start);
        EXPECT_EQ(links.reachable.size() + links.unreachable.size(), rows);
        for (int board = 0; board < links.boardCount; ++board) {
            const BoardLinks around = boardLinks(table, links, board);
            for (const BoardLink& link : around.incoming) EXPECT_EQ(link.to, board);
        }
    }
}

}  // namespace
}  // namespace ba
