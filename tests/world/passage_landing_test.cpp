#include "world/passage_landing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ba {
namespace {

struct PlacedTile {
    int x;
    int y;
    std::uint8_t element;
    std::uint8_t colour;
};

struct LandingCase {
    std::string name;
    WorldFormat format;
    std::vector<PlacedTile> tiles;
    bool hasPlayer;
    int playerX;
    int playerY;
    std::uint8_t colour;  // of the passage taken
    PassageLanding expected;
};

BoardContents boardOf(const LandingCase& c) {
    BoardContents board = BoardContents::ofFormat(c.format);
    for (const PlacedTile& t : c.tiles) board.tile(t.x, t.y) = {t.element, t.colour};
    if (c.hasPlayer) {
        BoardObject player;
        player.x = static_cast<std::uint8_t>(c.playerX);
        player.y = static_cast<std::uint8_t>(c.playerY);
        board.objects.push_back(player);
    }
    return board;
}

constexpr std::uint8_t P = kPassageElement;

TEST(PassageLanding, TheLastPassageOfTheColourColumnByColumnElseThePlayer) {
    const std::vector<LandingCase> cases = {
        {"none of the colour: the player's place", WorldFormat::Zzt, {{20, 10, P, 0x2F}}, true, 30, 12, 0x1F,
         {LandingKind::Player, 30, 12}},
        {"one", WorldFormat::Zzt, {{20, 10, P, 0x1F}}, true, 30, 12, 0x1F, {LandingKind::Passage, 20, 10}},
        {"two in a row: the one further right", WorldFormat::Zzt, {{50, 10, P, 0x1F}, {20, 10, P, 0x1F}}, true, 30, 12,
         0x1F, {LandingKind::Passage, 50, 10}},
        {"two in a column: the lower", WorldFormat::Zzt, {{40, 20, P, 0x1F}, {40, 5, P, 0x1F}}, true, 30, 12, 0x1F,
         {LandingKind::Passage, 40, 20}},
        {"the column counts before the row", WorldFormat::Zzt, {{10, 25, P, 0x1F}, {11, 1, P, 0x1F}}, true, 30, 12, 0x1F,
         {LandingKind::Passage, 11, 1}},
        {"the foreground counts too", WorldFormat::Zzt, {{20, 10, P, 0x1E}}, true, 30, 12, 0x1F,
         {LandingKind::Player, 30, 12}},
        {"a tile of the colour that is no passage", WorldFormat::Zzt, {{20, 10, 22, 0x1F}}, true, 30, 12, 0x1F,
         {LandingKind::Player, 30, 12}},
        {"no player and no passage: nowhere", WorldFormat::Zzt, {}, false, 0, 0, 0x1F, {}},
        {"a player off the board: nowhere", WorldFormat::Zzt, {}, true, 0, 12, 0x1F, {}},
        {"no player but a passage", WorldFormat::Zzt, {{1, 1, P, 0x1F}}, false, 0, 0, 0x1F, {LandingKind::Passage, 1, 1}},
        {"Super ZZT's larger board", WorldFormat::Super, {{90, 75, P, 0x4F}, {5, 80, P, 0x4F}}, true, 48, 40, 0x4F,
         {LandingKind::Passage, 90, 75}},
    };
    for (const LandingCase& c : cases) {
        const PassageLanding got = passageLanding(boardOf(c), c.colour);
        EXPECT_EQ(got.kind, c.expected.kind) << c.name;
        EXPECT_EQ(got.x, c.expected.x) << c.name;
        EXPECT_EQ(got.y, c.expected.y) << c.name;
    }
}

// Through the world: the colour is the passage's own tile's; a destination
// the world lacks, or a passage standing off its board, leads nowhere.
TEST(PassageLanding, AWorldsPassageTakesItsOwnTilesColour) {
    WorldContents world;
    world.boards.assign(3, BoardContents{});
    world.boards[1].tile(10, 5) = {P, 0x2F};
    world.boards[2].tile(40, 10) = {P, 0x2F};
    world.boards[2].tile(50, 10) = {P, 0x1F};
    BoardObject player;
    player.x = 30;
    player.y = 12;
    world.boards[2].objects.push_back(player);
    EXPECT_EQ(passageLanding(world, Passage{1, 10, 5, 2}), (PassageLanding{LandingKind::Passage, 40, 10}));
    EXPECT_EQ(passageLanding(world, Passage{1, 10, 5, 9}), PassageLanding{});
    EXPECT_EQ(passageLanding(world, Passage{1, 0, 5, 2}), PassageLanding{});
    EXPECT_EQ(passageLanding(world, Passage{7, 10, 5, 2}), PassageLanding{});
}

}  // namespace
}  // namespace ba
