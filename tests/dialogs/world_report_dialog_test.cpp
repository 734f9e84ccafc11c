#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/dialog_fixture.h"
#include "dialogs/link_dialogs_fixture.h"
#include "dialogs/screen_dump.h"
#include "dialogs/world_report_dialog.h"
#include "support/shared_worlds.h"
#include "world/analysed_world.h"
#include "console/keys.h"

namespace ba {
namespace {

using testing::attributesAt;
using testing::bytes;
using testing::charactersAt;

constexpr int kSelectedRow = 14;  // the list runs over rows 6..22

class WorldReportDialogTest : public testing::LinkDialogTest {
protected:
    int show(const std::vector<std::string>& keys) {
        device.keys.assign(keys.begin(), keys.end());
        return showWorldReport(screen, world.table, world.links);
    }
};

TEST_F(WorldReportDialogTest, ListsTheReachableCountUnreachableBoardsAndEveryFault) {
    EXPECT_EQ(show({keys::Esc}), -1);
    SCOPED_TRACE(testing::pageAsText(screen, shownPage));
    EXPECT_EQ(charactersAt(screen, 3, 35, 46, shownPage), "World report");
    EXPECT_EQ(text(4), "  Reachable 5 of 6 boards from the start board");
    EXPECT_EQ(screen.character(5, 5, shownPage), 0xDA);  // the list's frame right under it
    for (int r = 6; r < kSelectedRow; ++r) EXPECT_EQ(listRow(r), "\xB3") << r;
    EXPECT_EQ(listRow(14), "\xB3 Unreachable     5 Secret");
    EXPECT_EQ(listRow(15), "\xB3 Missing board   3 Hill                         east exit to 40");
    EXPECT_EQ(listRow(16), "\xB3 One-way         4 Cave                         west exit to 2 Park");
    EXPECT_EQ(listRow(17), "\xB3 Placed apart    4 Cave                         west exit to 2 Park");
    EXPECT_EQ(listRow(18), "\xB3 Missing board   4 Cave                         passage 7,7 to 9");
    EXPECT_EQ(listRow(19), "\xB3");
    EXPECT_EQ(screen.character(kSelectedRow, 4, shownPage), 16);
    EXPECT_EQ(screen.character(kSelectedRow, 77, shownPage), 17);

    EXPECT_EQ(attributesAt(screen, 14, 7, 17, shownPage), bytes(11, 0x1E));  // yellow: not as it should be
    EXPECT_EQ(attributesAt(screen, 15, 7, 19, shownPage), bytes(13, 0x1C));  // light red: a board that is not there
    EXPECT_EQ(attributesAt(screen, 16, 21, 23, shownPage), bytes(3, 0x19));
    EXPECT_EQ(attributesAt(screen, 16, 25, 28, shownPage), bytes(4, 0x1B));
    EXPECT_EQ(attributesAt(screen, 16, 54, 72, shownPage), bytes(14, 0x13) + bytes(1, 0x10) + bytes(4, 0x1B));
}

// With the walk: the boards counted by how they are reached; Cave, where
// nothing brings the player (Town's passage lands nowhere on its bare
// tiles), has every link walled off, so its one-way and placed-apart exit
// cannot happen in play; a wall down Town's column 59 walls off its
// passage from the east edge Park's exit brings the player to, and a
// breakable wall down Hill's column 59 puts its exit east (to a board the
// world lacks) behind it.
TEST_F(WorldReportDialogTest, WithTheWalkLinksWalledOffAndBehindSomethingAreListed) {
    for (int y = 1; y <= 25; ++y) world.contents.boards[1].tile(59, y) = {22, 0x0E};
    for (int y = 1; y <= 25; ++y) world.contents.boards[3].tile(59, y) = {23, 0x0E};
    world.contents.boards[3].tile(60, 25) = {23, 0x0E};  // the corner of the bottom row Park's exit leads onto
    const WorldWalk walk = walkWorld(world.table, world.contents, world.links);
    device.keys = {keys::Esc};
    showWorldReport(screen, world.table, world.links, &walk);
    SCOPED_TRACE(testing::pageAsText(screen, shownPage));
    EXPECT_EQ(text(5), "  By walking 4 walkable, 0 behind, 1 walled off boards");
    EXPECT_EQ(text(6), "  (objects may open or close ways that the walk does not see)");
    auto rows = [&] {
        std::vector<std::string> found;
        for (int r = 1; r <= 25; ++r) {
            const std::string row = listRow(r);
            if (row.size() > 1 && row[0] == '\xB3') found.push_back(row);
        }
        return found;
    };
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          "\xB3 Unreachable     5 Secret",
                          "\xB3 Missing board   3 Hill                       east exit to 40",
                          "\xB3 One-way         4 Cave                       west exit to 2 Park",
                          "\xB3                   walled off by walking: cannot happen in play",
                          "\xB3 Placed apart    4 Cave                       west exit to 2 Park",
                          "\xB3                   walled off by walking: cannot happen in play",
                          "\xB3 Missing board   4 Cave                       passage 7,7 to 9",
                          "\xB3 Behind          3 Hill                       east exit to 40",
                      }));
    // At the end of the list: what the walk found past the faults.
    device.keys = {keys::End, keys::Esc};
    showWorldReport(screen, world.table, world.links, &walk);
    const std::vector<std::string> end = rows();
    ASSERT_GE(end.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(end.end() - 5, end.end()),
              (std::vector<std::string>{
                  "\xB3                   behind breakable",
                  "\xB3 Walled off      1 Town                       passage 30,12 to 4 Cave",
                  "\xB3 Walled off      4 Cave                       west exit to 2 Park",
                  "\xB3 Walled off      4 Cave                       passage 5,5 to 1 Town",
                  "\xB3 Walled off      4 Cave                       passage 7,7 to 9",
              }));
}

// Both boards of a fault by name, each in full wherever the line has room:
// the way and the name led to stand in their column when they fit there and
// move left when the name is longer; only names that cannot both fit are cut,
// a short one keeping its length. The title screen is a board like any other.
TEST_F(WorldReportDialogTest, AFaultNamesBothBoardsInFullWhereTheLineHasRoom) {
    const std::string forty = "Forty characters of a board name, all of";
    const struct {
        LinkFault fault;
        std::string fromName, toName;  // the names of boards 2 and 3 when not empty
        std::string row;
    } cases[] = {
        {{LinkFaultKind::OneWay, 4, LinkVia::West, 2, 0, 0}, "", "",
         "\xB3 One-way         4 Cave                         west exit to 2 Park"},
        {{LinkFaultKind::OneWay, 4, LinkVia::West, 5, 0, 0}, "", "",
         "\xB3 One-way         4 Cave                         west exit to 5 Secret"},
        {{LinkFaultKind::OneWay, 2, LinkVia::Passage, 0, 3, 4}, "", "",
         "\xB3 One-way         2 Park                        passage 3,4 to 0 Title"},
        {{LinkFaultKind::MissingBoard, 3, LinkVia::East, 6, 0, 0}, "", "",
         "\xB3 Missing board   3 Hill                         east exit to 6"},
        // The name led to is longer than its column: the way moves left.
        {{LinkFaultKind::OneWay, 2, LinkVia::North, 3, 0, 0}, "", "Hill of the Nine Winds",
         "\xB3 One-way         2 Park        north exit to 3 Hill of the Nine Winds"},
        // Too long for the line: the name led to is short, and whole.
        {{LinkFaultKind::OneWay, 2, LinkVia::North, 3, 0, 0}, "The Park behind the old mill, by the river", "",
         "\xB3 One-way         2 The Park behind the old mill, north exit to 3 Hill"},
        // The name left exactly as long as its column.
        {{LinkFaultKind::OneWay, 2, LinkVia::North, 3, 0, 0}, "The Park behind the old mill", "",
         "\xB3 One-way         2 The Park behind the old mill north exit to 3 Hill"},
        // Too long both: the short one whole, the long one cut.
        {{LinkFaultKind::OneWay, 2, LinkVia::North, 3, 0, 0}, forty, "Hill",
         "\xB3 One-way         2 Forty characters of a board n north exit to 3 Hill"},
        {{LinkFaultKind::OneWay, 2, LinkVia::North, 3, 0, 0}, "Park", forty,
         "\xB3 One-way         2 Park north exit to 3 Forty characters of a board n"},
        {{LinkFaultKind::OneWay, 2, LinkVia::Passage, 3, 60, 25}, forty, forty,
         "\xB3 One-way         2 Forty character passage 60,25 to 3 Forty character"},
    };
    world.links.unreachable.clear();
    const testing::LinkWorld plain = testing::linkWorld();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        world.table.boards[2].name = c.fromName.empty() ? plain.table.boards[2].name : c.fromName;
        world.table.boards[3].name = c.toName.empty() ? plain.table.boards[3].name : c.toName;
        world.links.faults = {c.fault};
        show({keys::Esc});
        EXPECT_EQ(listRow(kSelectedRow), c.row);
    }
}

TEST_F(WorldReportDialogTest, EnterCentresOnTheLinesBoard) {
    struct Case {
        std::vector<std::string> keys;
        int chosen;
    };
    const Case cases[] = {
        {{keys::Enter}, 5},
        {{keys::Down, keys::Enter}, 3},
        {{keys::End, keys::Enter}, 4},
        {{keys::PgDn, keys::PgDn, keys::Enter}, 4},
        {{keys::End, keys::Home, keys::Up, keys::Enter}, 5},
        {{keys::Down, keys::Down, keys::Esc}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.size());
        EXPECT_EQ(show(c.keys), c.chosen);
        EXPECT_TRUE(device.keys.empty());
    }
}

// "Sound" only when nothing is unreachable and no link is faulty; a link to
// its own board is none, listed after the faults in green by what it does.
TEST_F(WorldReportDialogTest, ASoundWorldIsOnlyOneWithNeitherFaultsNorUnreachableBoards) {
    const LinkWrap exitWrap{2, LinkVia::South, 2, 0, 0};
    const LinkWrap passageWrap{4, LinkVia::Passage, 4, 30, 12};
    const std::string sound = "\xB3 Every board is reachable and every link is sound";
    const std::string exitLine = "\xB3 Wraps around    2 Park                         south exit to 2 Park";
    const std::string passageLine = "\xB3 Moves within    4 Cave                       passage 30,12 to 4 Cave";
    const struct {
        std::vector<int> unreachable;
        std::vector<LinkFault> faults;
        std::vector<LinkWrap> wraps;
        std::vector<std::string> lines;
    } cases[] = {
        {{5}, {}, {}, {"\xB3 Unreachable     5 Secret"}},
        {{}, {}, {exitWrap}, {sound, exitLine}},
        // The ways of all links start in one column, moved left for the longest.
        {{}, {}, {exitWrap, passageWrap},
         {sound, "\xB3 Wraps around    2 Park                       south exit to 2 Park", passageLine}},
        {{5}, {}, {passageWrap}, {"\xB3 Unreachable     5 Secret", passageLine}},
        {{},
         {{LinkFaultKind::OneWay, 4, LinkVia::West, 2, 0, 0}},
         {exitWrap},
         {"\xB3 One-way         4 Cave                         west exit to 2 Park", exitLine}},
        {{}, {}, {}, {sound}},
    };
    for (const auto& c : cases) {
        world.links.unreachable = c.unreachable;
        world.links.faults = c.faults;
        world.links.wraps = c.wraps;
        show({keys::Esc});
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(listRow(kSelectedRow + static_cast<int>(i)), c.lines[i]) << i;
        EXPECT_EQ(listRow(kSelectedRow + static_cast<int>(c.lines.size())), "\xB3");
        if (!c.wraps.empty()) {
            const int row = kSelectedRow + static_cast<int>(c.lines.size()) - 1;
            EXPECT_EQ(attributesAt(screen, row, 7, 18, shownPage), bytes(12, 0x1A));  // light green: as meant
        }
    }
}

TEST_F(WorldReportDialogTest, ASoundWorldSaysSoAndEnterJustCloses) {
    world.links.faults.clear();
    world.links.unreachable.clear();
    world.links.reachable = {0, 1, 2, 3, 4, 5};
    EXPECT_EQ(show({keys::Down, keys::Enter}), -1);
    EXPECT_EQ(text(4), "  Reachable 6 of 6 boards from the start board");
    EXPECT_EQ(listRow(14), "\xB3 Every board is reachable and every link is sound");
    EXPECT_EQ(attributesAt(screen, 14, 7, 11, shownPage), bytes(5, 0x1A));
}

TEST_F(WorldReportDialogTest, BoardNamesShowAsGlyphs) {
    world.table.boards[5].name = "\x0D\x0A\x07S\x1B[H";
    show({keys::Esc});
    EXPECT_EQ(charactersAt(screen, 14, 25, 32, shownPage), "\x0D\x0A\x07S\x1B[H ");
    EXPECT_EQ(device.bells, 0);
}

}  // namespace
}  // namespace ba

namespace ba {
namespace {

// On a real world every name in the report reads in full: each line, scrolled
// onto the selected row, holds its board's name and the name of the board its
// link leads to, whole.
TEST(WorldReportOfARealWorld, EveryNameReadsInFull) {
    const std::filesystem::path path = testing::sharedWorlds("classic") / "TOWN30.ZZT";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no ../shared/worlds beside the project";
    auto world = std::make_unique<AnalysedWorld>();
    std::string error;
    ASSERT_TRUE(analyseWorld(path, *world, error)) << error;
    const auto nameOf = [&](int board) { return world->table.boards[static_cast<std::size_t>(board)].name; };

    std::vector<std::pair<std::string, std::string>> expected;  // the names each line must hold
    for (int board : world->links.unreachable) expected.emplace_back(nameOf(board), "");
    for (const LinkFault& fault : world->links.faults)
        expected.emplace_back(nameOf(fault.board), world->table.has(fault.to) ? nameOf(fault.to) : "");
    for (const LinkWrap& wrap : world->links.wraps) expected.emplace_back(nameOf(wrap.board), nameOf(wrap.to));
    ASSERT_GT(expected.size(), 5u);

    testing::ScriptedDevice device;
    TextScreen screen(device);
    screen.initVideo();
    screen.showPage(shownPage);
    for (std::size_t line = 0; line < expected.size(); ++line) {
        device.keys.assign(line, keys::Down);
        device.keys.push_back(keys::Esc);
        showWorldReport(screen, world->table, world->links);
        // A blank after the line's last column: a name whole there ends at it.
        const std::string row = testing::charactersAt(screen, kSelectedRow, 7, 74, shownPage) + " ";
        SCOPED_TRACE(row);
        const auto& [from, to] = expected[line];
        EXPECT_NE(row.find(" " + from + " "), std::string::npos) << from;
        if (!to.empty()) {
            EXPECT_NE(row.find(" " + to + " "), std::string::npos) << to;
        }
    }
}

}  // namespace
}  // namespace ba
