// The board info dialog, the world report and the help screen as the main
// loop opens them, on worlds read from files by the real readers.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogs/dialog_fixture.h"
#include "dialogs/link_dialogs_fixture.h"
#include "dialogs/screen_dump.h"
#include "viewer/app.h"
#include "console/keys.h"
#include "support/layout_check.h"
#include "support/app_pass.h"

namespace ba {
namespace {

using testing::addPassage;
using testing::board;
using testing::sameGrid;
using testing::ScriptedDevice;
using testing::TempFolder;
using testing::TestWorld;
using testing::trimmedAt;

const std::string kF1 = keys::extended(59);

// 0 Title; 1 Town (start): east -> Park, a passage at 10,5 -> Cave; 2 Park:
// north -> Hill, west -> Town; 3 Hill: south -> Park, east -> 9 (missing);
// 4 Cave: west -> Park, which does not lead back; 5 Secret: nothing leads there.
TestWorld passageWorld() {
    TestWorld world;
    world.boards = {board("Title"),         board("Town", {0, 0, 0, 2}), board("Park", {3, 0, 1, 0}),
                    board("Hill", {0, 2, 0, 9}), board("Cave", {0, 0, 2, 0}), board("Secret")};
    addPassage(world.boards[1], 10, 5, 4);
    world.boards[1].message = std::string("Hi\x0D\x0A\x07!");
    world.boards[1].dark = true;
    world.boards[1].timeLimit = 90;
    world.startBoard = 1;
    world.title = "Passages";
    return world;
}

class AppLinkDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { app.startUp(); }

    void pass(std::initializer_list<std::string> keys) { testing::passWithKeys(app, device, keys); }

    void load(const TestWorld& world) {
        folder.add("WORLD.ZZT", world);
        pass({"L", keys::Enter});
        ASSERT_EQ(app.state().world.table.boardCount, static_cast<int>(world.boards.size()));
    }

    // A line of the dialog still on the shown page after it closed.
    std::string shownLine(int row) const { return trimmedAt(screen, row, 5, 75, shownPage); }

    void expectUnchanged(const AppState& before) {
        EXPECT_EQ(app.state().currentBoard, before.currentBoard);
        EXPECT_EQ(app.state().view, before.view);
        EXPECT_EQ(app.state().scrollStartTime, before.scrollStartTime);
        EXPECT_TRUE(sameGrid(app.state().grid, before.grid));
    }

    TempFolder folder;
    ScriptedDevice device;
    TextScreen screen{device};
    App app{screen, folder.path()};
};

TEST_F(AppLinkDialogsTest, TheAppReadsContentsAndLinksWithTheWorld) {
    load(passageWorld());
    const AppState& state = app.state();
    ASSERT_EQ(state.world.contents.boards.size(), 6u);
    EXPECT_EQ(state.world.contents.boards[1].message, "Hi\x0D\x0A\x07!");
    EXPECT_EQ(state.world.links.reachable, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(state.world.links.unreachable, (std::vector<int>{5}));
}

TEST_F(AppLinkDialogsTest, AWorldOpenedByPathComesWithItsContentsToo) {
    const std::filesystem::path path = folder.add("OTHER.ZZT", passageWorld());
    app.openWorld(path);
    ASSERT_EQ(app.state().world.contents.boards.size(), 6u);
    EXPECT_EQ(app.state().world.links.unreachable, (std::vector<int>{5}));
    ASSERT_EQ(app.state().world.links.passages.size(), 1u);
    EXPECT_EQ(app.state().world.links.passages[0].to, 4);
}

TEST_F(AppLinkDialogsTest, BoardInfoShowsTheCentreBoardAsRead) {
    load(passageWorld());
    pass({"I", keys::Esc});
    SCOPED_TRACE(testing::pageAsText(screen, shownPage));
    EXPECT_EQ(trimmedAt(screen, 4, 5, 77, shownPage), "  Board   1  Town");
    EXPECT_EQ(trimmedAt(screen, 5, 5, 77, shownPage).substr(0, 40), "  Size 358 bytes      Objects 2 of 151  ");
    EXPECT_EQ(trimmedAt(screen, 6, 5, 77, shownPage),
              "  Dark yes            Maximum shots 255     Re-enter when zapped no");
    EXPECT_EQ(trimmedAt(screen, 7, 5, 77, shownPage), "  Message Hi\x0D\x0A\x07!");
    EXPECT_EQ(device.bells, 0);
    EXPECT_EQ(shownLine(16), "\xB3 North exit        none");
    // Each link with its state by walking, after its marks or under them.
    EXPECT_EQ(shownLine(19), "\xB3 East exit       2 Park                         two-way, open");
    EXPECT_EQ(shownLine(20), "\xB3 Passage 10,5    4 Cave                         open");
    EXPECT_EQ(shownLine(21), "\xB3 Leads here      2 Park                         west exit, two-way");
    EXPECT_EQ(shownLine(22), "\xB3                   by walking: open");
}

TEST_F(AppLinkDialogsTest, EnterInBoardInfoLaysTheMapOutFromTheLinksBoard) {
    load(passageWorld());
    pass({keys::Right});  // onto Park
    ASSERT_EQ(app.state().currentBoard, 2);
    device.clock += 321;
    // Park: north Hill, south none, west Town, east none; then Hill and Town lead here.
    pass({"i", keys::Down, keys::Down, keys::Enter});
    const AppState& state = app.state();
    EXPECT_EQ(state.currentBoard, 1);
    EXPECT_EQ(state.view, (ViewPosition{100, 100}));
    EXPECT_EQ(state.grid.at(100, 100), 1);
    EXPECT_EQ(state.grid.at(100, 101), 2);
    EXPECT_EQ(state.scrollStartTime, toFixedTime(screen.secondsSinceMidnight()));

    // The passage leads to Cave, which the map from Town never placed; it
    // comes before the way from Park and the line of that way's state.
    pass({"I", keys::End, keys::Up, keys::Up, keys::Enter});
    EXPECT_EQ(app.state().currentBoard, 4);
    EXPECT_EQ(app.state().grid.at(100, 100), 4);
    EXPECT_EQ(app.state().grid.at(100, 99), 2);
    EXPECT_EQ(app.state().grid.at(100, 101), 0);  // the old layout is gone
}

TEST_F(AppLinkDialogsTest, EscChangesNothing) {
    load(passageWorld());
    pass({keys::Right});
    pass({""});
    device.onPoll = [](ScriptedDevice& d) { d.clock += 10; };  // time passes while the dialogs are open
    for (const std::initializer_list<std::string>& keys :
         {std::initializer_list<std::string>{"I", keys::Down, keys::End, keys::Esc},
          std::initializer_list<std::string>{"W", keys::Down, keys::Esc},
          std::initializer_list<std::string>{"T", keys::Down, keys::Left, keys::Esc},
          // Enter on an edge without an exit closes as Esc does.
          std::initializer_list<std::string>{"i", keys::Down, keys::Enter},
          std::initializer_list<std::string>{"?", "x"}, std::initializer_list<std::string>{kF1, keys::Enter}}) {
        SCOPED_TRACE(*keys.begin());
        const AppState before = app.state();
        const Page drawnBefore = screen.page(drawingPage);
        pass(keys);
        expectUnchanged(before);
        EXPECT_EQ(screen.page(drawingPage), drawnBefore);
    }
}

TEST_F(AppLinkDialogsTest, TheWorldReportListsWhatTheAnalysisFound) {
    load(passageWorld());
    pass({"W", keys::Esc});
    SCOPED_TRACE(testing::pageAsText(screen, shownPage));
    EXPECT_EQ(trimmedAt(screen, 4, 5, 77, shownPage), "  Reachable 5 of 6 boards from the start board");
    EXPECT_EQ(trimmedAt(screen, 5, 5, 77, shownPage), "  By walking 5 walkable, 0 behind, 0 walled off boards");
    EXPECT_EQ(shownLine(15), "\xB3 Unreachable     5 Secret");
    EXPECT_EQ(shownLine(16), "\xB3 Missing board   3 Hill                         east exit to 9");
    EXPECT_EQ(shownLine(17), "\xB3 One-way         4 Cave                         west exit to 2 Park");
    EXPECT_EQ(shownLine(18), "\xB3");

    device.clock += 99;
    pass({"w", keys::Enter});  // the unreachable board
    EXPECT_EQ(app.state().currentBoard, 5);
    EXPECT_EQ(app.state().grid.at(100, 100), 5);
    EXPECT_EQ(app.state().scrollStartTime, toFixedTime(screen.secondsSinceMidnight()));
    pass({"W", keys::End, keys::Enter});
    EXPECT_EQ(app.state().currentBoard, 4);
}

TEST_F(AppLinkDialogsTest, TheTreeCentresTheMapOrOpensTheBoardView) {
    load(passageWorld());
    // Town, then Park (east exit), Hill (north of Park), Cave (the passage).
    pass({"T", keys::Down, keys::Down, keys::Down, keys::Enter});
    EXPECT_EQ(app.state().currentBoard, 4);
    EXPECT_EQ(app.state().grid.at(100, 100), 4);
    EXPECT_EQ(app.state().grid.at(100, 99), 2);

    // From Cave's line up to Hill, into its board view and back: the map
    // laid out from Cave shows Hill north of Park.
    pass({"t", keys::Up, "V", keys::Esc});
    EXPECT_EQ(app.state().currentBoard, 3);
    EXPECT_EQ(app.state().view, (ViewPosition{99, 99}));
    EXPECT_EQ(app.state().grid.at(100, 100), 4);
}

TEST_F(AppLinkDialogsTest, HelpOpensWithQuestionMarkAndF1) {
    for (const std::string& key : {std::string("?"), kF1}) {
        pass({key, "", "", "q"});
        EXPECT_EQ(trimmedAt(screen, 3, 5, 75, shownPage),
                  "           Keys - \x18\x19 PgUp PgDn scroll, any other key goes back");
        EXPECT_EQ(trimmedAt(screen, 16, 7, 75, shownPage), "Board view");
    }
}

TEST_F(AppLinkDialogsTest, ADamagedBoardSaysSoInItsInfo) {
    TestWorld world = passageWorld();
    world.boards[3].storedObjectCount = 200;
    const std::string fileBytes = testing::encodeWorld(world);
    load(world);
    pass({"B", keys::Down, keys::Down, keys::Enter});  // from Town to Hill
    ASSERT_EQ(app.state().currentBoard, 3);
    pass({"I", keys::Esc});
    const std::string damage = trimmedAt(screen, 8, 5, 77, shownPage);
    const std::string prefix = "  Damaged at byte ";
    const std::string reason = ": stored object count below 0 or above 150";
    ASSERT_EQ(damage.substr(0, prefix.size()), prefix) << damage;
    ASSERT_GT(damage.size(), prefix.size() + reason.size());
    EXPECT_EQ(damage.substr(damage.size() - reason.size()), reason);
    // The byte named is where the file holds the count: 200 as a little-endian int16.
    const std::size_t at = std::stoul(damage.substr(prefix.size()));
    ASSERT_LT(at + 1, fileBytes.size());
    EXPECT_EQ(static_cast<unsigned char>(fileBytes[at]), 200);
    EXPECT_EQ(fileBytes[at + 1], 0);
    EXPECT_EQ(trimmedAt(screen, 5, 5, 77, shownPage).substr(22, 18), "Objects 201 of 151");
    EXPECT_EQ(screen.attribute(5, 35, shownPage), 0x1C);
}

TEST_F(AppLinkDialogsTest, BeforeAnyWorldTheDialogsShowThePlaceholder) {
    const AppState before = app.state();
    pass({"I", keys::Down, keys::Enter});
    EXPECT_EQ(trimmedAt(screen, 4, 5, 77, shownPage), "  Board   0  Load a world first...");
    EXPECT_EQ(trimmedAt(screen, 8, 5, 77, shownPage), "  No world loaded");
    expectUnchanged(before);

    pass({"T", "V", keys::Enter});
    EXPECT_EQ(shownLine(13), "\xB3 No world loaded");
    expectUnchanged(before);

    pass({"W", keys::Enter});
    EXPECT_EQ(trimmedAt(screen, 4, 5, 77, shownPage), "  Reachable 1 of 1 boards from the start board");
    // No tiles to walk: no count of walkable boards to contradict the line
    // above, and the list where it stands without one.
    for (int row = 2; row <= 24; ++row)
        EXPECT_EQ(trimmedAt(screen, row, 1, 80, shownPage).find("walk"), std::string::npos) << "row " << row;
    EXPECT_EQ(shownLine(14), "\xB3 Every board is reachable and every link is sound");
    expectUnchanged(before);

    pass({kF1, "x"});
    expectUnchanged(before);
}

}  // namespace
}  // namespace ba
