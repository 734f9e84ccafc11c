#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/dialog_fixture.h"
#include "dialogs/link_dialogs_fixture.h"
#include "dialogs/screen_dump.h"
#include "dialogs/world_report_dialog.h"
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

// Both boards of a fault by name; the one led to is cut where the line ends,
// and the title screen is a board like any other.
TEST_F(WorldReportDialogTest, AFaultNamesTheBoardItLeadsTo) {
    const struct {
        LinkFault fault;
        std::string row;
    } cases[] = {
        {{LinkFaultKind::OneWay, 4, LinkVia::West, 2, 0, 0},
         "\xB3 One-way         4 Cave                         west exit to 2 Park"},
        {{LinkFaultKind::OneWay, 4, LinkVia::West, 5, 0, 0},
         "\xB3 One-way         4 Cave                         west exit to 5 Secret"},
        {{LinkFaultKind::OneWay, 2, LinkVia::Passage, 0, 3, 4},
         "\xB3 One-way         2 Park                         passage 3,4 to 0 Titl"},
        {{LinkFaultKind::MissingBoard, 3, LinkVia::East, 6, 0, 0},
         "\xB3 Missing board   3 Hill                         east exit to 6"},
    };
    world.links.unreachable.clear();
    for (const auto& c : cases) {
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
    const std::string passageLine = "\xB3 Moves within    4 Cave                         passage 30,12 to 4 Ca";
    const struct {
        std::vector<int> unreachable;
        std::vector<LinkFault> faults;
        std::vector<LinkWrap> wraps;
        std::vector<std::string> lines;
    } cases[] = {
        {{5}, {}, {}, {"\xB3 Unreachable     5 Secret"}},
        {{}, {}, {exitWrap}, {sound, exitLine}},
        {{}, {}, {exitWrap, passageWrap}, {sound, exitLine, passageLine}},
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
