// The tree of discovery as a dialog: its lines, indents, marks and colours,
// opening and closing branches, and what Enter and V choose.
#include "dialogs/discovery_tree_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "console/keys.h"
#include "dialogs/dialog_fixture.h"
#include "dialogs/link_dialogs_fixture.h"
#include "dialogs/number_format.h"
#include "dialogs/screen_dump.h"
#include "support/world_builder.h"
#include "world/analysed_world.h"

namespace ba {
namespace {

using testing::attributesAt;
using testing::bytes;

// With its two fixed lines the list runs over rows 7..22, the selection on row 14.

// A list row from column 5 (the sunken frame) on: each text at its column.
std::string rowOf(std::vector<std::pair<int, std::string>> texts) {
    std::string row = "\xB3";
    for (const auto& [column, text] : texts) {
        row.resize(static_cast<std::size_t>(column - 5), ' ');
        row += text;
    }
    return row;
}

class DiscoveryTreeDialogTest : public testing::LinkDialogTest {
protected:
    TreeChoice show(const std::vector<std::string>& keys, int current = 1) {
        device.keys.assign(keys.begin(), keys.end());
        const TreeChoice choice = showDiscoveryTree(screen, world.table, world.contents, world.links, current);
        EXPECT_TRUE(device.keys.empty()) << device.keys.size() << " keys left";
        return choice;
    }
};

// By walking: breakable walls down Town's column 59 stand between its east
// edge, where Park's exit brings the player, and its passage to Cave, so Cave
// is reached only behind them, which its line names. The tree says it is
// by walking.
TEST_F(DiscoveryTreeDialogTest, ByWalkingABoardReachedOnlyPastSomethingSaysWhat) {
    for (int y = 1; y <= 25; ++y) world.contents.boards[1].tile(59, y) = {23, 0x0E};
    const WorldWalk walk = walkWorld(world.table, world.contents, world.links);
    device.keys = {keys::Esc};
    showDiscoveryTree(screen, world.table, world.contents, world.links, 1, &walk);
    SCOPED_TRACE(testing::pageAsText(screen, shownPage));
    EXPECT_EQ(text(6), "  By walking: open links first; objects may open or close ways");
    std::vector<std::string> rows;
    for (int r = 8; r <= 22; ++r)
        if (listRow(r) != "\xB3") rows.push_back(listRow(r));
    EXPECT_EQ(rows, (std::vector<std::string>{
                        rowOf({{7, "\x1F"}, {9, "  1 Town"}, {54, "start board"}}),
                        rowOf({{9, "\x1F"}, {11, "  2 Park"}, {54, "east exit"}}),
                        rowOf({{13, "  3 Hill"}, {52, "!"}, {54, "north exit"}}),
                        rowOf({{11, "  4 Cave"}, {20, "behind breakable"}, {52, "!"}, {54, "passage 30,12"}}),
                        rowOf({{9, "  0 Title"}, {54, "title screen"}}),
                        rowOf({{9, "  5 Secret"}, {54, "unreachable"}}),
                    }));
    EXPECT_EQ(attributesAt(screen, 18, 20, 35, shownPage), bytes(16, 0x1E));  // Cave's line; yellow: what stands in the way
}

// The small world's tree from Town: Park over its east exit, Hill north of
// Park, Cave through Town's passage; then the title screen and Secret, which
// the tree leaves out.
TEST_F(DiscoveryTreeDialogTest, ListsTheTreeIndentedWithTheWayAndTheBoardsOutsideIt) {
    world.contents.boards[2].damage = BoardDamage{1234, "record ends inside the playfield"};
    EXPECT_EQ(show({keys::Esc}).kind, TreeChoice::Kind::None);
    SCOPED_TRACE(testing::pageAsText(screen, shownPage));
    EXPECT_EQ(testing::charactersAt(screen, 3, 32, 48, shownPage), "Tree of discovery");
    EXPECT_EQ(text(4), "  Reachable 5 of 6 boards from the start board");
    EXPECT_EQ(text(5), "  \x1A\x1B open, close  Enter centre the map  V view it  ! a fault (I)");
    EXPECT_EQ(listRow(13), "\xB3");
    EXPECT_EQ(listRow(14), rowOf({{7, "\x1F"}, {9, "  1 Town"}, {54, "start board"}}));
    EXPECT_EQ(listRow(15), rowOf({{9, "\x1F"}, {11, "  2 Park"}, {52, "!"}, {54, "east exit"}}));
    EXPECT_EQ(listRow(16), rowOf({{13, "  3 Hill"}, {52, "!"}, {54, "north exit"}}));
    EXPECT_EQ(listRow(17), rowOf({{11, "  4 Cave"}, {52, "!"}, {54, "passage 30,12"}}));
    EXPECT_EQ(listRow(18), rowOf({{9, "  0 Title"}, {54, "title screen"}}));
    EXPECT_EQ(listRow(19), rowOf({{9, "  5 Secret"}, {54, "unreachable"}}));
    EXPECT_EQ(listRow(20), "\xB3");

    EXPECT_EQ(attributesAt(screen, 14, 54, 64, shownPage), bytes(11, 0x1A));  // green: the start
    EXPECT_EQ(screen.attribute(15, 52, shownPage), 0x1C);                     // red: damaged
    EXPECT_EQ(screen.attribute(16, 52, shownPage), 0x1E);                     // yellow: a link fault
    EXPECT_EQ(attributesAt(screen, 19, 54, 64, shownPage), bytes(11, 0x1E));
    EXPECT_EQ(attributesAt(screen, 15, 11, 13, shownPage), bytes(3, 0x19));  // the number
    EXPECT_EQ(attributesAt(screen, 15, 15, 18, shownPage), bytes(4, 0x1B));  // the name
}

TEST_F(DiscoveryTreeDialogTest, KeysMoveOpenCloseAndChoose) {
    using Kind = TreeChoice::Kind;
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        int current;
        Kind kind;
        int board;
    };
    const Case cases[] = {
        {"Enter on the current board", {keys::Enter}, 1, Kind::Centre, 1},
        {"the current board selected first", {keys::Enter}, 4, Kind::Centre, 4},
        {"a board outside the tree", {keys::Enter}, 5, Kind::Centre, 5},
        {"down the tree", {keys::Down, keys::Down, keys::Enter}, 1, Kind::Centre, 3},
        {"V for the board view", {keys::End, "v"}, 1, Kind::View, 5},
        {"capital V", {keys::Down, "V"}, 1, Kind::View, 2},
        {"a closed branch hides its boards", {keys::Down, keys::Left, keys::Down, keys::Enter}, 1, Kind::Centre, 4},
        {"opened again", {keys::Down, keys::Left, keys::Right, keys::Down, keys::Enter}, 1, Kind::Centre, 3},
        {"Left on a leaf goes up", {keys::Down, keys::Down, keys::Left, keys::Enter}, 1, Kind::Centre, 2},
        {"Left on the closed root stays", {keys::Left, keys::Left, keys::Down, keys::Enter}, 1, Kind::Centre, 0},
        {"Right on a leaf does nothing", {keys::Down, keys::Down, keys::Right, keys::Down, keys::Enter}, 1,
         Kind::Centre, 4},
        {"PgDn to the end", {keys::PgDn, keys::Enter}, 1, Kind::Centre, 5},
        {"Home, then Up stays", {keys::End, keys::Home, keys::Up, keys::Enter}, 1, Kind::Centre, 1},
        {"Esc", {keys::Down, keys::Esc}, 1, Kind::None, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TreeChoice choice = show(c.keys, c.current);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.board, c.board);
    }
}

TEST_F(DiscoveryTreeDialogTest, AClosedBranchShowsItsMarkAndTheDrawingPageComesBack) {
    const Page before = screen.page(drawingPage);
    show({keys::Down, keys::Left, keys::Esc});
    EXPECT_EQ(listRow(14), rowOf({{9, "\x10"}, {11, "  2 Park"}, {54, "east exit"}}));
    EXPECT_EQ(listRow(15), rowOf({{11, "  4 Cave"}, {52, "!"}, {54, "passage 30,12"}}));
    EXPECT_EQ(screen.page(drawingPage), before);
}

TEST_F(DiscoveryTreeDialogTest, BeforeAnyWorldItSaysSo) {
    world.contents.boards.clear();
    EXPECT_EQ(show({"V", keys::Enter}).kind, TreeChoice::Kind::None);
    EXPECT_EQ(listRow(13), "\xB3 No world loaded");  // no fixed lines: the list from row 4
}

// A tree deeper than the list is wide: a chain of 30 boards, each the east
// neighbour of the one before. Around the selection every row stands one
// level right of the row above it, however deep; the levels shifted off to
// the left are counted in the fixed line and the rows that lie further left
// are marked.
TEST(DiscoveryTreeOfADeepWorld, DeeperLevelsStillReadAsDeeper) {
    testing::TestWorld built;
    built.boards.push_back(testing::board("Title"));
    constexpr int kChain = 30;
    for (int b = 1; b <= kChain; ++b)
        built.boards.push_back(testing::board("Step", {0, 0, 0, static_cast<std::uint8_t>(b < kChain ? b + 1 : 0)}));
    built.startBoard = 1;
    const std::string bytes = testing::encodeWorld(built);
    auto world = std::make_unique<AnalysedWorld>();
    analyseWorld(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), *world);

    const struct {
        int current;
        int shift;  // levels off to the left
    } cases[] = {{1, 0}, {10, 5}, {20, 15}, {kChain, 17}};
    testing::ScriptedDevice device;
    TextScreen screen(device);
    screen.initVideo();
    screen.showPage(shownPage);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        device.keys = {keys::Esc};
        showDiscoveryTree(screen, world->table, world->contents, world->links, c.current);
        const std::string note = testing::trimmedAt(screen, 4, 55, 74, shownPage);
        EXPECT_EQ(note, c.shift == 0 ? "" : "\x11 " + std::to_string(c.shift) + " levels left");
        int previous = -1;
        for (int row = 7; row <= 22; ++row) {
            const int board = c.current + row - 14;
            if (board < 1 || board > kChain) continue;
            const std::string text = testing::charactersAt(screen, row, 1, 80, shownPage);
            const std::size_t at = text.find(formatNumber(board, 3) + " Step");
            ASSERT_NE(at, std::string::npos) << row;
            const int column = static_cast<int>(at) + 1;
            const bool furtherLeft = board - 1 < c.shift;
            EXPECT_EQ(text[5] == '\x11', furtherLeft) << row;
            if (!furtherLeft && previous > 0) {
                EXPECT_EQ(column, previous + 2) << row;
            }
            previous = furtherLeft ? -1 : column;
        }
    }
}

}  // namespace
}  // namespace ba
