// The sample worlds in examples/ must be complete worlds the game opens, and
// each must show what it was made to show.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "world/layout_checks.h"
#include "world/map_layout.h"
#include "world/world_reader.h"

namespace ba {
namespace {

const std::filesystem::path kExamples = BOARDATLAS_SOURCE_DIR "/examples";

std::string readAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Walks a world file field by field as the game reads it, failing on
// anything out of place.
class StrictWorld {
public:
    explicit StrictWorld(std::string bytes) : bytes_(std::move(bytes)) {}

    int u8(std::size_t at) const {
        if (at >= bytes_.size()) throw std::out_of_range("read past the end at " + std::to_string(at));
        return static_cast<std::uint8_t>(bytes_[at]);
    }
    int i16(std::size_t at) const { return static_cast<std::int16_t>(u8(at) | (u8(at + 1) << 8)); }
    std::size_t size() const { return bytes_.size(); }

private:
    std::string bytes_;
};

struct StrictBoard {
    std::string name;
    std::array<int, 4> exits{};
};

void checkWorldStructure(const std::string& bytes, std::vector<StrictBoard>& boards) {
    const StrictWorld world(bytes);
    ASSERT_EQ(world.i16(0), -1) << "world type";
    const int boardCount = world.i16(2) + 1;
    ASSERT_GE(boardCount, 1);
    ASSERT_LE(boardCount, kMaxBoards);
    const int start = world.i16(17);
    EXPECT_GE(start, 1);
    EXPECT_LT(start, boardCount);
    EXPECT_GT(world.i16(15), 0) << "health";
    const int titleLength = world.u8(29);
    EXPECT_GT(titleLength, 0);
    EXPECT_LE(titleLength, 20);
    for (int flag = 0; flag < 10; ++flag) EXPECT_LE(world.u8(50 + 21 * static_cast<std::size_t>(flag)), 20);
    EXPECT_EQ(world.u8(264), 0) << "a world, not a saved game";

    std::size_t at = 512;
    for (int b = 0; b < boardCount; ++b) {
        SCOPED_TRACE("board " + std::to_string(b));
        const int size = world.i16(at);
        const std::size_t behindSize = at + 2;
        StrictBoard board;
        const int nameLength = world.u8(behindSize);
        ASSERT_LE(nameLength, 50);
        for (int k = 0; k < nameLength; ++k) board.name.push_back(static_cast<char>(world.u8(behindSize + 1 + static_cast<std::size_t>(k))));

        std::array<int, 1500> elements{};
        std::size_t p = behindSize + 51;
        int cells = 0;
        while (cells < 1500) {
            const int count = world.u8(p);
            ASSERT_GT(count, 0) << "a zero run at " << p;
            ASSERT_LE(cells + count, 1500) << "runs pass 1500 cells";
            for (int k = 0; k < count; ++k) elements[static_cast<std::size_t>(cells + k)] = world.u8(p + 1);
            cells += count;
            p += 3;
        }
        EXPECT_LE(world.u8(p + 1), 1) << "dark flag";
        for (std::size_t k = 0; k < 4; ++k) {
            board.exits[k] = world.u8(p + 2 + k);
            EXPECT_LT(board.exits[k], boardCount) << "exit " << k;
        }
        EXPECT_LE(world.u8(p + 6), 1) << "restart on zap";
        EXPECT_LE(world.u8(p + 7), 58) << "message length";
        const int entryX = world.u8(p + 66);
        const int entryY = world.u8(p + 67);
        EXPECT_GE(world.i16(p + 68), 0) << "time limit";
        p += 86;

        const int statCount = world.i16(p) + 1;
        ASSERT_GE(statCount, 1);
        ASSERT_LE(statCount, 151);
        p += 2;
        const int playerX = world.u8(p);
        const int playerY = world.u8(p + 1);
        ASSERT_GE(playerX, 1);
        ASSERT_LE(playerX, 60);
        ASSERT_GE(playerY, 1);
        ASSERT_LE(playerY, 25);
        EXPECT_EQ(elements[static_cast<std::size_t>((playerY - 1) * 60 + playerX - 1)], 4) << "player stat on a player";
        EXPECT_EQ(entryX, playerX);
        EXPECT_EQ(entryY, playerY);
        for (int s = 0; s < statCount; ++s) {
            const int codeLength = world.i16(p + 23);
            p += 33 + static_cast<std::size_t>(std::max(codeLength, 0));
        }
        ASSERT_EQ(p, behindSize + static_cast<std::size_t>(size)) << "record size";
        at = p;
        boards.push_back(board);
    }
    EXPECT_EQ(at, world.size()) << "bytes after the last board";
}

struct Sample {
    BoardTable table;
    std::int16_t start = 0;
    MapGrid grid;
    BoardPlacement placement{};
    ViewPosition view;
    std::vector<StrictBoard> strict;

    int placed() const {
        int n = 0;
        for (const Placement& p : placement) n += p.status != PlacementStatus::Unplaced;
        return n;
    }
};

std::unique_ptr<Sample> openSample(const char* file) {
    auto sample = std::make_unique<Sample>();
    const std::filesystem::path path = kExamples / file;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    checkWorldStructure(readAll(path), sample->strict);
    EXPECT_TRUE(loadWorld(path, sample->table, sample->start).ok);
    layoutMap(sample->start, sample->table, sample->grid, sample->placement, sample->view);
    testing::expectConsistentLayout(sample->grid, sample->placement, sample->start);
    // The reader agrees with the strict walk.
    EXPECT_EQ(static_cast<std::size_t>(sample->table.boardCount), sample->strict.size());
    for (std::size_t b = 0; b < sample->strict.size(); ++b) {
        EXPECT_EQ(sample->table.boards[b].name, sample->strict[b].name);
        for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(sample->table.boards[b].exits[k], sample->strict[b].exits[k]);
    }
    return sample;
}

TEST(SampleWorlds, CityIsDozensOfConnectedBoards) {
    const auto city = openSample("CITY.ZZT");
    EXPECT_GE(city->table.boardCount, 25);
    EXPECT_EQ(city->placed(), city->table.boardCount - 1);  // all but the title screen
}

TEST(SampleWorlds, TangleHasBoardsThatCannotBePlaced) {
    const auto tangle = openSample("TANGLE.ZZT");
    int unplacedButLinked = 0;
    for (int b = 1; b < tangle->table.boardCount; ++b) {
        if (tangle->placement[static_cast<std::size_t>(b)].status != PlacementStatus::Unplaced) continue;
        for (int from = 1; from < tangle->table.boardCount; ++from)
            for (std::int16_t exit : tangle->table.boards[static_cast<std::size_t>(from)].exits)
                if (exit == b && tangle->placement[static_cast<std::size_t>(from)].status == PlacementStatus::Done)
                    ++unplacedButLinked;
    }
    EXPECT_GE(unplacedButLinked, 2) << "boards named by a placed board's exit that still find no cell";
}

TEST(SampleWorlds, LegendsHasNamesLongEnoughToScroll) {
    const auto legends = openSample("LEGENDS.ZZT");
    int longNames = 0;
    std::size_t longest = 0;
    for (int b = 1; b < legends->table.boardCount; ++b) {
        const std::size_t length = legends->table.boards[static_cast<std::size_t>(b)].name.size();
        longNames += length >= 13;
        longest = std::max(longest, length);
    }
    EXPECT_GE(longNames, 8);
    EXPECT_EQ(longest, 50u);
    EXPECT_EQ(legends->table.boards[static_cast<std::size_t>(legends->start)].name.size(), 13u);
    EXPECT_EQ(legends->placed(), legends->table.boardCount - 1);
}

TEST(SampleWorlds, AtlasFillsAllBoards) {
    const auto atlas = openSample("ATLAS.ZZT");
    EXPECT_EQ(atlas->table.boardCount, kMaxBoards);
    EXPECT_EQ(atlas->placed(), 100);
}

}  // namespace
}  // namespace ba
