#include "world/board_walk.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "support/world_builder.h"
#include "world/analysed_world.h"

namespace ba {
namespace {

using testing::addPassage;
using testing::board;
using testing::TestBoard;
using testing::TestTile;
using testing::TestWorld;
namespace element = testing::element;

std::unique_ptr<AnalysedWorld> analyse(const TestWorld& world) {
    const std::string bytes = testing::encodeWorld(world);
    auto analysed = std::make_unique<AnalysedWorld>();
    analyseWorld(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), *analysed);
    return analysed;
}

// Tiles from (x, y0) down to (x, y1).
void column(TestBoard& b, int x, int y0, int y1, std::uint8_t e, std::uint8_t colour = 0x0E) {
    for (int y = y0; y <= y1; ++y) b.tiles.push_back({x, y, e, colour});
}
// The eight tiles around (x, y).
void ring(TestBoard& b, int x, int y, std::uint8_t e, std::uint8_t colour = 0x0E) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) b.tiles.push_back({x + dx, y + dy, e, colour});
}

constexpr std::uint8_t kDoor = 9, kBoulder = 24, kLion = 41, kRay = 33, kTransporter = 30, kBlinkWall = 29,
                       kSpinningGun = 39, kKey = 8, kStar = 15, kBullet = 18;

TEST(BoardWalk, EachElementDoesWhatTheReferenceSays) {
    struct Row {
        WorldFormat format;
        std::uint8_t element;
        std::uint8_t colour;
        WalkTile kind;
        std::string reason;
    };
    const std::vector<Row> rows = {
        {WorldFormat::Zzt, element::Empty, 0, WalkTile::Floor, ""},
        {WorldFormat::Zzt, element::Forest, 0x20, WalkTile::Floor, ""},
        {WorldFormat::Zzt, 27, 0x0E, WalkTile::Floor, ""},  // fake wall
        {WorldFormat::Zzt, kKey, 0x09, WalkTile::Floor, ""},
        {WorldFormat::Zzt, kStar, 0x0F, WalkTile::Floor, ""},
        {WorldFormat::Zzt, kBullet, 0x0F, WalkTile::Floor, ""},
        {WorldFormat::Zzt, element::Passage, 0x1F, WalkTile::Port, ""},
        {WorldFormat::Zzt, kDoor, 0x1F, WalkTile::Gate, "blue door"},
        {WorldFormat::Zzt, kDoor, 0x4E, WalkTile::Gate, "red door"},
        {WorldFormat::Zzt, kDoor, 0xEF, WalkTile::Gate, "yellow door"},  // blink bit and bright background: colour 6
        {WorldFormat::Zzt, kDoor, 0x0F, WalkTile::Gate, "black door"},
        {WorldFormat::Zzt, element::BreakableWall, 0x0E, WalkTile::Gate, "breakable"},
        {WorldFormat::Zzt, kBoulder, 0x0E, WalkTile::Gate, "push"},
        {WorldFormat::Zzt, 13, 0x0E, WalkTile::Gate, "push"},  // bomb
        {WorldFormat::Zzt, kLion, 0x0C, WalkTile::Gate, "creature"},
        {WorldFormat::Zzt, 38, 0x07, WalkTile::Gate, "creature"},  // shark
        {WorldFormat::Zzt, element::Object, 0x0F, WalkTile::Gate, "object"},
        {WorldFormat::Zzt, 40, 0x0F, WalkTile::Gate, "object"},  // pusher
        {WorldFormat::Zzt, kRay, 0x0E, WalkTile::Gate, "blink"},
        {WorldFormat::Zzt, kTransporter, 0x0E, WalkTile::Gate, "transporter"},
        {WorldFormat::Zzt, kBlinkWall, 0x0E, WalkTile::Wall, ""},
        {WorldFormat::Zzt, kSpinningGun, 0x0E, WalkTile::Wall, ""},
        {WorldFormat::Zzt, element::Water, 0x9F, WalkTile::Wall, ""},
        {WorldFormat::Zzt, 16, 0x0E, WalkTile::Wall, ""},  // conveyor
        {WorldFormat::Zzt, element::WhiteText, 'A', WalkTile::Wall, ""},
        {WorldFormat::Zzt, 46, 0x0E, WalkTile::Wall, ""},   // no element
        {WorldFormat::Zzt, 200, 0x0E, WalkTile::Wall, ""},  // outside the table
        {WorldFormat::Super, 47, 0x08, WalkTile::Floor, ""},  // floor
        {WorldFormat::Super, 63, 0x07, WalkTile::Floor, ""},  // web
        {WorldFormat::Super, 72, 0x0F, WalkTile::Floor, ""},  // star
        {WorldFormat::Super, element::SuperLava, 0x4C, WalkTile::Wall, ""},
        {WorldFormat::Super, 60, 0x04, WalkTile::Gate, "creature"},  // dragon pup
        {WorldFormat::Super, 71, 0x0E, WalkTile::Gate, "blink"},
        {WorldFormat::Super, kRay, 0x0E, WalkTile::Wall, ""},  // no element in Super ZZT
        {WorldFormat::Super, 6, 0x0E, WalkTile::Wall, ""},     // no torch in Super ZZT
        {WorldFormat::Super, element::SuperWhiteText, 'A', WalkTile::Wall, ""},
    };
    for (const Row& row : rows) {
        const TileEffect effect = tileEffect(row.format, Tile{row.element, row.colour});
        EXPECT_EQ(effect.kind, row.kind) << int{row.element};
        EXPECT_EQ(walkReasonText(effect.reason), row.reason) << int{row.element};
    }
}

// Board 1 (start, the player at 30,12) leads east to board 2 through the
// gap its walled frame leaves at x 60, y 11-15, and has a passage at 10,5;
// each case bends the tiles of board 1 and says what the walk makes of the
// exit and the passage.
TEST(BoardWalk, LinksAreOpenBehindTheirReasonsOrWalledOff) {
    struct Case {
        std::string name;
        std::vector<TestTile> tiles;
        std::string exit;
        std::string passage;
    };
    auto gap = [](std::uint8_t e, std::uint8_t colour = 0x0E) {
        TestBoard b;
        column(b, 60, 11, 15, e, colour);
        return b.tiles;
    };
    auto around = [](std::uint8_t e, std::uint8_t colour = 0x0E) {
        TestBoard b;
        ring(b, 10, 5, e, colour);
        return b.tiles;
    };
    // Over a blue door in one column, or two breakable walls in the others:
    // the fewest gates.
    std::vector<TestTile> twoWays = gap(element::BreakableWall);
    twoWays.push_back({60, 11, kDoor, 0x1F});
    for (int y = 12; y <= 15; ++y) twoWays.push_back({59, y, element::BreakableWall, 0x0E});
    std::vector<TestTile> greenDoorRoom = around(element::NormalWall);
    greenDoorRoom.push_back({10, 6, kDoor, 0x2F});
    // The door is reached past a boulder only.
    std::vector<TestTile> boulderRoom = greenDoorRoom;
    boulderRoom.push_back({10, 7, kBoulder, 0x0E});
    boulderRoom.push_back({9, 7, element::NormalWall, 0x0E});
    boulderRoom.push_back({11, 7, element::NormalWall, 0x0E});
    TestBoard walledIn;
    ring(walledIn, 30, 12, element::NormalWall);

    const std::vector<Case> cases = {
        {"a gap in the wall", {}, "open", "open"},
        {"the gap walled up", gap(element::NormalWall), "walled off", "open"},
        {"a blue door in the gap", gap(kDoor, 0x1F), "behind blue door", "open"},
        {"breakable walls in the gap", gap(element::BreakableWall), "behind breakable", "open"},
        {"boulders in the gap", gap(kBoulder), "behind push", "open"},
        {"a lion in the gap", gap(kLion, 0x0C), "behind creature", "open"},
        {"blink rays in the gap", gap(kRay), "behind blink", "open"},
        {"water in the gap", gap(element::Water, 0x9F), "walled off", "open"},
        {"the fewest gates", twoWays, "behind blue door", "open"},
        {"the passage in a closed room", around(element::NormalWall), "open", "walled off"},
        {"the room's door", greenDoorRoom, "open", "behind green door"},
        {"a boulder before the door", boulderRoom, "open", "behind green door, push"},
        // Board 2's exit west leads onto board 1's east edge: the gap is an entry.
        {"the player walled in", walledIn.tiles, "open", "open"},
    };
    for (const Case& c : cases) {
        TestWorld world;
        TestBoard start = board("Start", {0, 0, 0, 2});
        start.tiles = c.tiles;
        addPassage(start, 10, 5, 2, 0x4F);
        world.boards = {board("Title"), start, board("East", {0, 0, 1, 0})};
        world.startBoard = 1;
        const auto analysed = analyse(world);
        const BoardWalk& walk = analysed->walk.boards.at(1);
        ASSERT_EQ(walk.links.size(), 2u) << c.name;
        EXPECT_EQ(walk.links[0].via, LinkVia::East) << c.name;
        EXPECT_EQ(linkStateWords(walk.links[0].state, walk.links[0].reasons), c.exit) << c.name;
        EXPECT_EQ(walk.links[1].via, LinkVia::Passage) << c.name;
        EXPECT_EQ(linkStateWords(walk.links[1].state, walk.links[1].reasons), c.passage) << c.name;
    }
}

// Where the player arrives: the player's tile, the edge opposite an exit that
// leads here (floor and ports only), where passages to the board land.
TEST(BoardWalk, EntriesAreThePlayerTheEdgesLedToAndTheLandings) {
    TestWorld world;
    TestBoard start = board("Start", {0, 0, 0, 2});
    addPassage(start, 20, 20, 2, 0x1F);
    // East: its passage back lands the player in a closed room, on the
    // passage itself; its west edge has a gap, and its player stands at 30,12.
    TestBoard east = board("East", {0, 0, 1, 0});
    addPassage(east, 10, 5, 1, 0x1F);
    ring(east, 10, 5, element::NormalWall);
    east.tiles.push_back({1, 12, element::BreakableWall, 0x0E});  // a gate in the gap is no entry
    // Island: nothing leads here and its player stands off the board.
    TestBoard island = board("Island", {1, 0, 0, 0});
    island.playerX = 0;
    world.boards = {board("Title"), start, east, island};
    world.startBoard = 1;
    const auto analysed = analyse(world);
    const BoardWalk& walk = analysed->walk.boards.at(2);
    EXPECT_EQ(walk.entries, (std::vector<TilePlace>{{10, 5}, {1, 11}, {30, 12}, {1, 13}, {1, 14}, {1, 15}}));
    ASSERT_EQ(walk.links.size(), 2u);
    EXPECT_EQ(walk.links[1].state, LinkState::Open);  // arrived on
    EXPECT_EQ(walk.reach[(5 - 1) * 60 + (10 - 1)], TileReach::Open);
    EXPECT_EQ(walk.reach[(5 - 1) * 60 + (9 - 1)], TileReach::None);    // the room's wall
    EXPECT_EQ(walk.reach[(12 - 1) * 60 + (1 - 1)], TileReach::Behind);  // the breakable wall
    const BoardWalk& none = analysed->walk.boards.at(3);
    EXPECT_TRUE(none.entries.empty());
    ASSERT_EQ(none.links.size(), 1u);
    EXPECT_EQ(none.links[0].state, LinkState::WalledOff);
    for (TileReach r : none.reach) ASSERT_EQ(r, TileReach::None);
}

// Start 1 -> 2 open, 2 -> 3 behind a red door, 3 -> 4 walled up, 5 linked
// from nowhere, 6 reached only from 5; keys on 2 and 4, a black one on 3.
TEST(BoardWalk, TheWorldsBoardsAreWalkableBehindWalledOffOrUnreachable) {
    TestWorld world;
    TestBoard one = board("One", {0, 0, 0, 2});
    TestBoard two = board("Two", {0, 0, 1, 3});
    column(two, 60, 11, 15, kDoor, 0x4F);
    two.tiles.push_back({5, 5, kKey, 0x09});
    TestBoard three = board("Three", {0, 0, 2, 4});
    column(three, 60, 11, 15, element::NormalWall);
    three.tiles.push_back({6, 6, kKey, 0x08});
    TestBoard four = board("Four", {0, 0, 3, 0});
    four.tiles.push_back({7, 8, kKey, 0x0E});
    four.tiles.push_back({3, 8, kKey, 0x0C});
    world.boards = {board("Title"), one, two, three, four, board("Five", {0, 0, 0, 6}), board("Six", {0, 0, 5, 0})};
    world.startBoard = 1;
    const auto analysed = analyse(world);
    const WorldWalk& walk = analysed->walk;
    EXPECT_EQ(walk.reached, (std::vector<BoardReach>{BoardReach::Walkable, BoardReach::Walkable, BoardReach::Walkable,
                                                     BoardReach::Behind, BoardReach::WalledOff, BoardReach::Unreachable,
                                                     BoardReach::Unreachable}));
    EXPECT_EQ(walkReasonText(walk.reachedReasons[3]), "red door");
    EXPECT_EQ(walk.keys, (std::vector<KeyPlace>{{1, 2, 5, 5}, {4, 4, 3, 8}, {6, 4, 7, 8}}));
    // Where a door's key lies: on the board itself first, else elsewhere.
    EXPECT_EQ(keyHint(walk, walk.boards[2].links.back().reasons, 2), "key on board 4");
    EXPECT_EQ(keyHint(walk, walk_reason::door(4), 4), "key at 3,8");
    EXPECT_EQ(keyHint(walk, walk_reason::door(2) | walk_reason::kPush, 1), "no green key");
    EXPECT_EQ(keyHint(walk, walk_reason::kPush, 1), "");
}

// The start outside the world: only the title screen counts.
TEST(BoardWalk, AStartOutsideTheWorldReachesNothing) {
    TestWorld world = testing::smallWorld();
    world.startBoard = 9;
    const auto analysed = analyse(world);
    ASSERT_FALSE(analysed->walk.reached.empty());
    EXPECT_EQ(analysed->walk.reached[0], BoardReach::Walkable);
    for (std::size_t b = 1; b < analysed->walk.reached.size(); ++b)
        EXPECT_EQ(analysed->walk.reached[b], BoardReach::Unreachable) << b;
}

}  // namespace
}  // namespace ba

namespace ba {
namespace {

// Moves within a board: a wall down column 30 keeps the player (10,12) from
// the east half with the exit east. An exit west to the board itself brings
// the player round to the east edge from the west one; a passage to the
// board itself lands on the board's last passage of its colour, in the east
// half, from where the player steps off. Neither makes its own far side an
// entry by itself.
TEST(BoardWalk, WrapsAndPassagesToTheBoardItselfMoveThePlayerOnFromWhereTheWalkGets) {
    struct Case {
        std::string name;
        bool wrap;
        bool passage;
        std::string east;
    };
    const std::vector<Case> cases = {
        {"walled in the west half", false, false, "walled off"},
        {"round by the west exit", true, false, "open"},
        {"over by a passage to the board", false, true, "open"},
    };
    for (const Case& c : cases) {
        TestBoard start = board("Start", {0, 0, static_cast<std::uint8_t>(c.wrap ? 1 : 0), 2});
        start.playerX = 10;
        column(start, 30, 2, 24, element::NormalWall);
        if (c.passage) {
            addPassage(start, 20, 5, 1, 0x1F);
            addPassage(start, 50, 5, 2, 0x1F);
        }
        TestWorld world;
        world.boards = {board("Title"), start, board("East")};
        world.startBoard = 1;
        const auto analysed = analyse(world);
        const WalkLink* east = walkOf(analysed->walk, 1, LinkVia::East);
        ASSERT_NE(east, nullptr) << c.name;
        EXPECT_EQ(linkStateWords(east->state, east->reasons), c.east) << c.name;
        EXPECT_EQ(analysed->walk.boards[1].entries, (std::vector<TilePlace>{{10, 12}})) << c.name;
    }
}

}  // namespace
}  // namespace ba
