// The sample world of passages (examples/PASSAGES.ZZT) shows every kind of
// link fault, and is reached mostly through passages.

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

TEST(SamplePassages, HasEveryKindOfLinkFault) {
    BoardTable table;
    std::int16_t start = 0;
    ASSERT_TRUE(loadWorld(kSample, table, start).ok);
    const ContentsResult contents = readWorldContents(kSample);
    ASSERT_TRUE(contents.ok);
    for (const BoardContents& board : contents.contents.boards) EXPECT_FALSE(board.damage) << board.name;
    const WorldLinks links = analyseLinks(table, contents.contents, start);

    const std::vector<LinkFault> expected = {
        {Kind::OneWay, 1, LinkVia::North, 3},
        {Kind::Self, 2, LinkVia::East, 2},
        {Kind::MissingBoard, 3, LinkVia::West, 40},
        {Kind::PlacedApart, 3, LinkVia::East, 12},
        {Kind::MissingBoard, 5, LinkVia::Passage, 55, 40, 8},
        {Kind::OneWay, 11, LinkVia::West, 1},
        {Kind::PlacedApart, 11, LinkVia::West, 1},
    };
    EXPECT_EQ(links.faults, expected);
    EXPECT_EQ(links.unreachable, (std::vector<int>{13, 14}));
    EXPECT_EQ(links.reachable.size(), 13u);
    EXPECT_EQ(links.passages.size(), 18u);
}

}  // namespace
}  // namespace ba
