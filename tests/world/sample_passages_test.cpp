// The sample world of passages (examples/PASSAGES.ZZT) shows every kind of
// link fault and an exit to its own board (no fault), and is reached mostly
// through passages.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "world/contents_reader.h"
#include "world/world_links.h"
#include "world/world_reader.h"

namespace ba {
namespace {

const std::filesystem::path kSample = BOARDATLAS_SOURCE_DIR "/examples/PASSAGES.ZZT";

using Kind = LinkFaultKind;

TEST(SamplePassages, HasEveryKindOfLinkFaultAndAWrap) {
    BoardTable table;
    std::int16_t start = 0;
    ASSERT_TRUE(loadWorld(kSample, table, start).ok);
    const ContentsResult contents = readWorldContents(kSample);
    ASSERT_TRUE(contents.ok);
    for (const BoardContents& board : contents.contents.boards) EXPECT_FALSE(board.damage) << board.name;
    const WorldLinks links = analyseLinks(table, contents.contents, start);

    const std::vector<LinkFault> expected = {
        {Kind::OneWay, 1, LinkVia::North, 3},
        {Kind::MissingBoard, 3, LinkVia::West, 40},
        {Kind::PlacedApart, 3, LinkVia::East, 12},
        {Kind::MissingBoard, 5, LinkVia::Passage, 55, 40, 8},
        {Kind::OneWay, 11, LinkVia::West, 1},
        {Kind::PlacedApart, 11, LinkVia::West, 1},
    };
    EXPECT_EQ(links.faults, expected);
    EXPECT_EQ(links.wraps, (std::vector<LinkWrap>{{2, LinkVia::East, 2}}));
    EXPECT_EQ(links.unreachable, (std::vector<int>{13, 14}));
    EXPECT_EQ(links.reachable.size(), 13u);
    EXPECT_EQ(links.passages.size(), 18u);
}

}  // namespace
}  // namespace ba

namespace ba {
namespace {

const std::filesystem::path kWilds = BOARDATLAS_SOURCE_DIR "/examples/WILDS.SZT";

TEST(SampleWilds, IsASuperZztWorldWithPassagesAWrappingBoardAndEveryLinkFault) {
    BoardTable table;
    std::int16_t start = 0;
    ASSERT_TRUE(loadWorld(kWilds, table, start).ok);
    EXPECT_EQ(table.format, WorldFormat::Super);
    const ContentsResult contents = readWorldContents(kWilds);
    ASSERT_TRUE(contents.ok);
    ASSERT_EQ(contents.contents.boards.size(), 9u);
    for (const BoardContents& board : contents.contents.boards) {
        EXPECT_FALSE(board.damage) << board.name;
        EXPECT_EQ(board.tiles.size(), 7680u) << board.name;
        ASSERT_FALSE(board.objects.empty()) << board.name;
        EXPECT_EQ(board.tile(board.objects[0].x, board.objects[0].y).element, 4) << board.name << ": the player";
    }
    // Every record ends where its size says: the last one at the end of the file.
    const BoardContents& last = contents.contents.boards.back();
    EXPECT_EQ(last.recordOffset + 2 + last.size, static_cast<std::int64_t>(std::filesystem::file_size(kWilds)));

    const WorldLinks links = analyseLinks(table, contents.contents, start);
    const std::vector<LinkFault> expected = {
        {Kind::OneWay, 2, LinkVia::East, 3},
        {Kind::PlacedApart, 2, LinkVia::East, 3},
        {Kind::MissingBoard, 4, LinkVia::South, 30},
        {Kind::MissingBoard, 6, LinkVia::Passage, 40, 30, 60},
    };
    EXPECT_EQ(links.faults, expected);
    // The board that wraps around: all four exits back to itself.
    const std::vector<LinkWrap> wraps = {
        {5, LinkVia::North, 5}, {5, LinkVia::South, 5}, {5, LinkVia::West, 5}, {5, LinkVia::East, 5}};
    EXPECT_EQ(links.wraps, wraps);
    EXPECT_EQ(links.unreachable, (std::vector<int>{8}));
    EXPECT_EQ(links.passages.size(), 6u);
    // A passage in the part of the board a ZZT board does not have.
    EXPECT_EQ(links.passages[0].x, 88);
    EXPECT_EQ(links.passages[0].y, 70);
}

}  // namespace
}  // namespace ba
