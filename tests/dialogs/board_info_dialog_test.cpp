#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/board_info_dialog.h"
#include "dialogs/dialog_fixture.h"
#include "dialogs/link_dialogs_fixture.h"
#include "dialogs/screen_dump.h"
#include "console/keys.h"
#include "display/element_table.h"

namespace ba {
namespace {

using testing::attributesAt;
using testing::bytes;
using testing::charactersAt;
using testing::ScriptedDevice;

constexpr int kSelectedRow = 16;  // the list runs over rows 10..22

class BoardInfoDialogTest : public testing::LinkDialogTest {
protected:
    // Opens the dialog on `board`, runs `keys` and keeps the shown page as it
    // was before the last key.
    int show(int board, const std::vector<std::string>& keys) {
        device.keys.assign(keys.begin(), keys.end());
        device.onPoll = [this](ScriptedDevice& d) {
            if (d.keys.size() == 1) lastShown = screen.page(shownPage);
        };
        return showBoardInfo(screen, world.table, world.contents, world.links, board);
    }

    Page lastShown{};
};

TEST_F(BoardInfoDialogTest, ShowsTheSettingsTheExitsThePassagesAndWhatLeadsHere) {
    EXPECT_EQ(show(1, {keys::Esc}), -1);
    const int shown = shownPage;
    SCOPED_TRACE(testing::pageAsText(screen, shown));

    EXPECT_EQ(charactersAt(screen, 3, 36, 45, shown), "Board info");
    EXPECT_EQ(text(4), "  Board   1  Town");
    EXPECT_EQ(text(5), "  Size 1100 bytes     Objects 3 of 151      Time limit 120 seconds");
    EXPECT_EQ(text(6), "  Dark yes            Maximum shots 3       Re-enter when zapped yes");
    EXPECT_EQ(text(7), "  Message Welcome to town!");
    EXPECT_EQ(text(8), "");

    for (int row = 10; row < kSelectedRow; ++row) EXPECT_EQ(listRow(row), "\xB3") << row;
    EXPECT_EQ(listRow(16), "\xB3 North exit        none");
    EXPECT_EQ(listRow(17), "\xB3 South exit        none");
    EXPECT_EQ(listRow(18), "\xB3 West exit         none");
    EXPECT_EQ(listRow(19), "\xB3 East exit       2 Park                         two-way");
    EXPECT_EQ(listRow(20), "\xB3 Passage 30,12   4 Cave");
    EXPECT_EQ(listRow(21), "\xB3 Leads here      2 Park                         west exit, two-way");
    EXPECT_EQ(listRow(22), "\xB3 Leads here      4 Cave                         passage 5,5");

    // The pickers' frames, caption colour and markers.
    EXPECT_EQ(screen.character(2, 3, shown), 0xDA);
    EXPECT_EQ(screen.attribute(2, 3, shown), 0x19);
    EXPECT_EQ(screen.attribute(2, 78, shown), 0x18);
    EXPECT_EQ(screen.attribute(24, 78, shown), 0x10);
    EXPECT_EQ(screen.character(9, 5, shown), 0xDA);
    EXPECT_EQ(screen.attribute(9, 5, shown), 0x10);
    EXPECT_EQ(screen.attribute(23, 76, shown), 0x19);
    EXPECT_EQ(attributesAt(screen, 3, 36, 45, shown), bytes(10, 0x1B));
    EXPECT_EQ(screen.character(kSelectedRow, 4, shown), 16);
    EXPECT_EQ(screen.character(kSelectedRow, 77, shown), 17);
    EXPECT_EQ(screen.attribute(kSelectedRow, 77, shown), 0x1B);

    // Labels cyan, names light cyan, numbers light blue, a two-way mark green.
    EXPECT_EQ(attributesAt(screen, 19, 7, 15, shown), bytes(9, 0x13));
    EXPECT_EQ(attributesAt(screen, 19, 23, 23, shown), bytes(1, 0x19));
    EXPECT_EQ(attributesAt(screen, 19, 25, 28, shown), bytes(4, 0x1B));
    EXPECT_EQ(attributesAt(screen, 19, 54, 60, shown), bytes(7, 0x1A));
    EXPECT_EQ(attributesAt(screen, 5, 12, 21, shown), bytes(10, 0x19));
}

// With the walk every link says whether the player can walk to it: after its
// marks where the words fit, else on a line under it, which also says where
// the key of a door in the way lies. A wall down column 59 keeps Town's
// passage from the east edge, where Park's exit brings the player; with a
// blue door in the wall the passage is behind it instead. On a damaged board
// the damage holds the note line and the caveat gets a line of its own.
TEST_F(BoardInfoDialogTest, WithTheWalkEveryLinkSaysWhetherThePlayerCanWalkToIt) {
    struct Row {
        int row;
        const char* line;
        int stateColumn;  // where the state's words start, 0 to skip the colour
        int stateAttribute;
    };
    struct Case {
        const char* name;
        bool door;  // a blue door at 59,12, a blue key at 10,10
        bool damaged;
        int selectDown;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {"walled",
         false,
         false,
         0,
         {{19, "\xB3 East exit       2 Park                         two-way, open", 63, 0x1A},
          {20, "\xB3 Passage 30,12   4 Cave                         walled off", 54, 0x1C},
          {21, "\xB3 Leads here      2 Park                         west exit, two-way", 0, 0},
          {22, "\xB3                   by walking: open", 25, 0x1A}}},
        {"behind a door",
         true,
         false,
         1,
         {{19, "\xB3 Passage 30,12   4 Cave", 0, 0},
          {20, "\xB3                   by walking: behind blue door; key at 10,10", 25, 0x1E},
          {21, "\xB3 Leads here      2 Park                         west exit, two-way", 0, 0},
          {22, "\xB3                   by walking: open", 0, 0}}},
        {"damaged",
         false,
         true,
         0,
         {{19, "\xB3 East exit       2 Park                         two-way, open", 63, 0x1A},
          {20, "\xB3 Passage 30,12   4 Cave                         walled off", 54, 0x1C}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world = testing::linkWorld();
        for (int y = 1; y <= 25; ++y) world.contents.boards[1].tile(59, y) = {element::NormalWall, 0x0E};
        if (c.door) {
            world.contents.boards[1].tile(59, 12) = {element::Door, 0x1F};
            world.contents.boards[1].tile(10, 10) = {element::Key, 0x09};
        }
        if (c.damaged) world.contents.boards[1].damage = BoardDamage{4321, "record ends inside the playfield"};
        const WorldWalk walk = walkWorld(world.table, world.contents, world.links);
        ASSERT_FALSE(walk.boards.empty());
        device.keys.assign(static_cast<std::size_t>(c.selectDown), keys::Down);
        device.keys.push_back(keys::Esc);
        showBoardInfo(screen, world.table, world.contents, world.links, 1, &walk);
        SCOPED_TRACE(testing::pageAsText(screen, shownPage));
        const std::string note = "  Link states by walking: objects may open or close ways";
        if (c.damaged) {
            EXPECT_EQ(text(8), "  Damaged at byte 4321: record ends inside the playfield");
            EXPECT_EQ(text(9), note);
            EXPECT_EQ(screen.attribute(9, 7, shownPage), 0x13);
        } else {
            EXPECT_EQ(text(8), note);
        }
        for (const Row& r : c.rows) {
            EXPECT_EQ(listRow(r.row), r.line) << r.row;
            if (r.stateColumn != 0) {
                EXPECT_EQ(screen.attribute(r.row, r.stateColumn, shownPage), r.stateAttribute) << r.row;
            }
        }
    }
    // Without the walk nothing is said of it.
    world = testing::linkWorld();
    device.keys = {keys::Esc};
    showBoardInfo(screen, world.table, world.contents, world.links, 1);
    EXPECT_EQ(text(8), "");
    EXPECT_EQ(listRow(19), "\xB3 East exit       2 Park                         two-way");
}

TEST_F(BoardInfoDialogTest, MarksEachKindOfLink) {
    struct Case {
        int board;
        int row;
        const char* line;
        int markColumn;
        int markAttribute;
    };
    const Case cases[] = {
        {3, 17, "\xB3 South exit      2 Park                         two-way", 54, 0x1A},
        {3, 19, "\xB3 East exit      40 (no such board)              missing board", 54, 0x1C},
        {3, 20, "\xB3 Leads here      2 Park                         north exit, two-way", 64, 0x1A},
        {4, 18, "\xB3 West exit       2 Park                         one-way, placed apart", 54, 0x1E},
        {4, 20, "\xB3 Passage 5,5     1 Town", 0, 0},
        {4, 21, "\xB3 Passage 7,7     9 (no such board)              missing board", 54, 0x1C},
        {4, 22, "\xB3 Leads here      1 Town                         passage 30,12", 54, 0x13},
        {5, 16, "\xB3 North exit        none", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("board " + std::to_string(c.board) + " row " + std::to_string(c.row));
        show(c.board, {keys::Esc});
        EXPECT_EQ(listRow(c.row), c.line);
        if (c.markColumn != 0) {
            EXPECT_EQ(screen.attribute(c.row, c.markColumn, shownPage), c.markAttribute);
        }
    }
    // Nothing leads to the secret board: the four empty exits are all.
    show(5, {keys::Esc});
    EXPECT_EQ(listRow(20), "\xB3");

    // Hill's east exit to the last board, then to exactly the board count.
    const struct {
        std::int16_t to;
        const char* line;
    } edges[] = {
        {5, "\xB3 East exit       5 Secret                       one-way"},
        {6, "\xB3 East exit       6 (no such board)              missing board"},
    };
    for (const auto& e : edges) {
        world.table.boards[3].exits[East] = e.to;
        show(3, {keys::Esc});
        EXPECT_EQ(listRow(19), e.line);
    }
}

TEST_F(BoardInfoDialogTest, SizeAndObjectCountTurnLightRedPastWhatTheGameHolds) {
    struct Case {
        int size;
        int storedObjects;
        int sizeAttribute;
        int objectAttribute;
    };
    const Case cases[] = {{20000, 150, 0x19, 0x1B}, {20001, 151, 0x1C, 0x1C}, {-5, -1, 0x19, 0x1C}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        world.table.boards[1].size = static_cast<std::int16_t>(c.size);
        world.contents.boards[1].storedObjectCount = static_cast<std::int16_t>(c.storedObjects);
        show(1, {keys::Esc});
        EXPECT_EQ(screen.attribute(5, 12, shownPage), c.sizeAttribute);
        EXPECT_EQ(screen.attribute(5, 35, shownPage), c.objectAttribute);
    }
    EXPECT_EQ(text(5), "  Size -5 bytes       Objects 0 of 151      Time limit 120 seconds");
    // The time limit as stored, a negative one too.
    for (const auto& [limit, shown] : {std::pair<int, const char*>{-3, "-3 seconds"}, {0, "none"}, {1, "1 seconds"}}) {
        world.contents.boards[1].timeLimit = static_cast<std::int16_t>(limit);
        show(1, {keys::Esc});
        EXPECT_EQ(text(5), std::string("  Size -5 bytes       Objects 0 of 151      Time limit ") + shown);
    }
}

TEST_F(BoardInfoDialogTest, UpAndDownMoveTheSelectionWithinTheList) {
    struct Case {
        std::vector<std::string> keys;
        const char* selected;
    };
    // Town lists seven lines: four exits, one passage, two that lead here.
    const Case cases[] = {
        {{keys::Up}, "\xB3 North exit        none"},
        {{keys::Down, keys::Down, keys::Down}, "\xB3 East exit       2 Park                         two-way"},
        {{keys::End}, "\xB3 Leads here      4 Cave                         passage 5,5"},
        {{keys::PgDn}, "\xB3 Leads here      4 Cave                         passage 5,5"},
        {{keys::End, keys::Down, keys::Down}, "\xB3 Leads here      4 Cave                         passage 5,5"},
        {{keys::End, keys::Up, keys::Up}, "\xB3 Passage 30,12   4 Cave"},
        {{keys::End, keys::Home}, "\xB3 North exit        none"},
        {{keys::End, keys::PgUp}, "\xB3 North exit        none"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> script = c.keys;
        script.push_back(keys::Esc);
        show(1, script);
        const std::string shownText = [&] {
            std::string t;
            for (int column = 5; column <= 75; ++column)
                t += static_cast<char>(lastShown[static_cast<std::size_t>(cellOffset(kSelectedRow, column))]);
            while (!t.empty() && t.back() == ' ') t.pop_back();
            return t;
        }();
        EXPECT_EQ(shownText, c.selected) << c.keys.size() << " keys, first " << int(c.keys[0][1]);
    }
}

TEST_F(BoardInfoDialogTest, EnterChoosesTheBoardOfTheSelectedLink) {
    struct Case {
        int board;
        std::vector<std::string> keys;
        int chosen;
    };
    const Case cases[] = {
        {1, {keys::Down, keys::Down, keys::Down, keys::Enter}, 2},  // east exit to Park
        {1, {keys::End, keys::Up, keys::Up, keys::Enter}, 4},       // the passage to Cave
        {1, {keys::End, keys::Enter}, 4},                           // Cave's passage leads here
        {1, {keys::End, keys::Up, keys::Enter}, 2},                 // Park's west exit leads here
        {3, {keys::Down, keys::Enter}, 2},                          // south exit to Park
        {4, {keys::Down, keys::Down, keys::Down, keys::Down, keys::Enter}, 1},
        // On an edge without an exit or a link to a missing board Enter
        // closes without a choice, as Esc does.
        {1, {keys::Enter}, -1},
        {3, {keys::End, keys::Up, keys::Enter}, -1},
        {4, {keys::End, keys::Up, keys::Enter}, -1},
        {1, {keys::Down, keys::Down, keys::Down, keys::Esc}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("board " + std::to_string(c.board) + ", " + std::to_string(c.keys.size()) + " keys");
        EXPECT_EQ(show(c.board, c.keys), c.chosen);
        EXPECT_TRUE(device.keys.empty());
    }
}

TEST_F(BoardInfoDialogTest, NamesAndMessagesShowControlBytesAsGlyphs) {
    world.table.boards[1].name = std::string("A\x07\x08\x09\x0A\x0D\x1B[2JZ\xFF\x00" "end", 15);
    world.contents.boards[1].message = std::string("\x0D\x0A\x07hi\x1B", 6);
    world.table.boards[2].name = "P\x0A\x09q";
    show(1, {keys::Esc});
    EXPECT_EQ(charactersAt(screen, 4, 18, 32, shownPage), std::string("A\x07\x08\x09\x0A\x0D\x1B[2JZ\xFF\x00" "end", 15));
    EXPECT_EQ(attributesAt(screen, 4, 18, 32, shownPage), bytes(15, 0x1B));
    EXPECT_EQ(charactersAt(screen, 7, 15, 21, shownPage), "\x0D\x0A\x07hi\x1B ");
    EXPECT_EQ(charactersAt(screen, 19, 25, 29, shownPage), "P\x0A\x09q ");
    EXPECT_EQ(device.bells, 0);
    // Nothing moved: the rows around still read as before.
    EXPECT_EQ(text(5), "  Size 1100 bytes     Objects 3 of 151      Time limit 120 seconds");
    EXPECT_EQ(screen.character(4, 78, shownPage), 0xB3);
}

TEST_F(BoardInfoDialogTest, LongNamesAndMessagesAreCutAtTheFrame) {
    world.table.boards[1].name = std::string(50, 'N');
    world.contents.boards[1].message = std::string(58, 'M');
    world.table.boards[2].name = std::string(40, 'p');
    show(1, {keys::Esc});
    EXPECT_EQ(text(4), "  Board   1  " + std::string(50, 'N'));
    EXPECT_EQ(text(7), "  Message " + std::string(58, 'M'));
    EXPECT_EQ(listRow(19), "\xB3 East exit       2 " + std::string(28, 'p') + " two-way");
}

TEST_F(BoardInfoDialogTest, ADamagedBoardSaysWhereAndWhy) {
    world.contents.boards[3].damage = BoardDamage{4321, "record ends inside the playfield"};
    show(3, {keys::Esc});
    EXPECT_EQ(text(8), "  Damaged at byte 4321: record ends inside the playfield");
    EXPECT_EQ(attributesAt(screen, 8, 7, 60, shownPage), bytes(54, 0x1C));
}

TEST_F(BoardInfoDialogTest, WithoutContentsShowsTheTableAndSaysSo) {
    // A board the contents reader did not get to, then the placeholder before any world.
    world.contents.boards.resize(3);
    show(4, {keys::Esc});
    EXPECT_EQ(text(4), "  Board   4  Cave");
    EXPECT_EQ(text(5), "  Size 1400 bytes");
    EXPECT_EQ(text(8), "  Nothing read of this board");
    EXPECT_EQ(listRow(18), "\xB3 West exit       2 Park                         one-way, placed apart");

    world = testing::LinkWorld{};
    world.table.boards[0].name = "Load a world first...";
    world.links.boardCount = 1;
    world.links.reachable = {0};
    EXPECT_EQ(show(0, {keys::Down, keys::End, keys::Enter}), -1);
    show(0, {keys::Esc});
    EXPECT_EQ(text(4), "  Board   0  Load a world first...");
    EXPECT_EQ(text(5), "  Size 0 bytes");
    EXPECT_EQ(text(8), "  No world loaded");
    EXPECT_EQ(listRow(16), "\xB3 North exit        none");
    EXPECT_EQ(listRow(19), "\xB3 East exit         none");
    EXPECT_EQ(listRow(20), "\xB3");
}

}  // namespace
}  // namespace ba
