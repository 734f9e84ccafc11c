#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "dialogs/dialog_fixture.h"
#include "viewer/app.h"
#include "console/keys.h"
#include "support/hostile_folder.h"
#include "support/layout_check.h"
#include "support/app_pass.h"
#include "support/shared_worlds.h"

namespace ba {
namespace {

using testing::attributesAt;
using testing::board;
using testing::bytes;
using testing::charactersAt;
using testing::sameGrid;
using testing::ScriptedDevice;
using testing::smallWorld;
using testing::TempFolder;
using testing::TestWorld;

void expectSameState(const AppState& actual, const AppState& expected) {
    EXPECT_EQ(actual.world.table.boardCount, expected.world.table.boardCount);
    for (int b = 0; b < kMaxBoards; ++b) {
        const auto i = static_cast<std::size_t>(b);
        EXPECT_EQ(actual.world.table.boards[i].name, expected.world.table.boards[i].name) << "board " << b;
        EXPECT_EQ(actual.world.table.boards[i].size, expected.world.table.boards[i].size) << "board " << b;
        EXPECT_EQ(actual.world.table.boards[i].exits, expected.world.table.boards[i].exits) << "board " << b;
    }
    EXPECT_EQ(actual.currentBoard, expected.currentBoard);
    EXPECT_EQ(actual.view, expected.view);
    EXPECT_EQ(actual.scrollStartTime, expected.scrollStartTime);
    EXPECT_TRUE(sameGrid(actual.grid, expected.grid));
}

class AppDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { app.startUp(); }

    // One main-loop pass that takes all queued keys (the dialogs poll their own).
    void pass(std::initializer_list<std::string> keys) { testing::passWithKeys(app, device, keys); }

    void loadSmallWorld() {
        folder.add("SMALL.ZZT", smallWorld());
        pass({"L", "S", keys::Enter});
        ASSERT_EQ(app.state().world.table.boardCount, 4);
    }

    TempFolder folder;
    ScriptedDevice device;
    TextScreen screen{device};
    App app{screen, folder.path()};
};

TEST_F(AppDialogsTest, LoadsTheChosenWorldAndLaysItOutFromItsStart) {
    folder.add("OTHER.ZZT", smallWorld("Other "));
    folder.add("SMALL.ZZT", smallWorld());
    device.clock = 13 * 360000 + 5;
    pass({"l", keys::Down, keys::Enter});

    const AppState& state = app.state();
    EXPECT_EQ(state.world.table.boardCount, 4);
    EXPECT_EQ(state.world.table.boards[0].name, "Title");
    EXPECT_EQ(state.world.table.boards[2].name, "Park");
    EXPECT_EQ(state.currentBoard, 1);
    EXPECT_EQ(state.view, (ViewPosition{100, 100}));
    EXPECT_EQ(state.grid.at(100, 100), 1);
    EXPECT_EQ(state.grid.at(100, 101), 2);
    EXPECT_EQ(state.grid.at(99, 101), 3);
    EXPECT_EQ(state.scrollStartTime, toFixedTime(static_cast<float>(13 * 360000 + 5) / 100.0f));
}

// A smaller world loaded after a larger one: the rows past its boards keep
// the larger world's sizes and exits (not its names), as they always have.
TEST_F(AppDialogsTest, RowsPastTheNewBoardCountKeepTheirSizesAndExits) {
    TestWorld large;
    large.boards = {board("Title"), board("One", {0, 0, 0, 2}), board("Two", {0, 0, 1, 3}), board("Three", {0, 0, 2, 0})};
    large.startBoard = 1;
    TestWorld small;
    small.boards = {board("Title"), board("Only", {0, 0, 0, 2})};  // east into a board it does not have
    small.startBoard = 1;
    folder.add("A.ZZT", large);
    folder.add("B.ZZT", small);
    pass({"L", "A", keys::Enter});
    const BoardEntry two = app.state().world.table.boards[2];
    ASSERT_EQ(two.name, "Two");
    pass({"L", "B", keys::Enter});

    const AppState& state = app.state();
    EXPECT_EQ(state.world.table.boardCount, 2);
    EXPECT_EQ(state.world.table.boards[1].name, "Only");
    EXPECT_EQ(state.world.table.boards[2].name, "");
    EXPECT_EQ(state.world.table.boards[2].size, two.size);
    EXPECT_EQ(state.world.table.boards[2].exits, two.exits);
    EXPECT_EQ(state.grid.at(100, 101), 2);  // placed east of board 1...
    EXPECT_EQ(state.grid.at(100, 102), 0);  // ...but only the world's own boards lead on
    EXPECT_EQ(state.world.contents.boards.size(), 2u);
}

TEST_F(AppDialogsTest, LowerCaseAndLongNamesOpenTheFileListed) {
    folder.add("lower.zzt", smallWorld("Lower "));
    folder.add("A_RATHER_LONG_NAME.ZZT", smallWorld("Long "));
    pass({"L", "l", keys::Enter});
    EXPECT_EQ(app.state().world.table.boards[1].name, "Lower Town");
    pass({"L", "a", keys::Enter});
    EXPECT_EQ(app.state().world.table.boards[1].name, "Long Town");
}

TEST_F(AppDialogsTest, ACancelledFilePickerChangesNothing) {
    loadSmallWorld();
    pass({keys::Right});
    ASSERT_EQ(app.state().currentBoard, 2);
    pass({""});  // a pass draws before it reads its key: now the page shows the new view
    const AppState before = app.state();
    const Page drawnBefore = screen.page(drawingPage);

    pass({"L", keys::Down, keys::Esc});
    expectSameState(app.state(), before);
    EXPECT_EQ(screen.page(drawingPage), drawnBefore);
}

TEST_F(AppDialogsTest, ABoardChosenInThePickerBecomesTheCentre) {
    loadSmallWorld();
    device.clock += 250;
    pass({"B", keys::Down, keys::Enter});  // from Town (1) to Park (2)
    const AppState& state = app.state();
    EXPECT_EQ(state.currentBoard, 2);
    EXPECT_EQ(state.view, (ViewPosition{100, 100}));
    EXPECT_EQ(state.grid.at(100, 100), 2);
    EXPECT_EQ(state.grid.at(100, 99), 1);
    EXPECT_EQ(state.grid.at(99, 100), 3);
    EXPECT_EQ(state.grid.at(100, 101), 0);  // the old layout is gone
    EXPECT_EQ(state.scrollStartTime, toFixedTime(screen.secondsSinceMidnight()));
}

TEST_F(AppDialogsTest, ACancelledBoardPickerStillLaysOutAgainFromTheCurrentBoard) {
    loadSmallWorld();
    pass({keys::Right});  // onto Park, one cell east of the centre
    ASSERT_EQ(app.state().view, (ViewPosition{100, 101}));
    pass({""});
    const Page drawnBefore = screen.page(drawingPage);
    device.onPoll = [](ScriptedDevice& d) { d.clock += 10; };  // time passes while the picker is open
    pass({"b", keys::Up, keys::Up, keys::Esc});
    const AppState& state = app.state();
    EXPECT_EQ(state.currentBoard, 2);
    EXPECT_EQ(state.view, (ViewPosition{100, 100}));
    EXPECT_EQ(state.grid.at(100, 100), 2);
    EXPECT_EQ(state.scrollStartTime, toFixedTime(screen.secondsSinceMidnight()));
    // The picker put the drawing page back before the next pass redraws it.
    EXPECT_EQ(screen.page(drawingPage), drawnBefore);
}

TEST_F(AppDialogsTest, BoardZeroFromThePickerReadsAsEmpty) {
    loadSmallWorld();
    pass({"B", keys::Home, keys::Enter});
    // Board 0 lies in the centre cell, which holds 0; the view stays where it
    // was and the board under it is 0.
    EXPECT_EQ(app.state().view, (ViewPosition{100, 100}));
    EXPECT_EQ(app.state().grid.at(100, 100), 0);
    EXPECT_EQ(app.state().currentBoard, 0);
}

TEST_F(AppDialogsTest, BeforeAnyWorldTheBoardPickerListsThePlaceholder) {
    std::string listed;
    device.onPoll = [&](ScriptedDevice&) {
        if (listed.empty() && screen.character(5, 34, shownPage) == 'S')
            listed = charactersAt(screen, 14, 20, 44, shownPage);
    };
    pass({"B", keys::Down, " "});
    EXPECT_EQ(listed, "  0 Load a world first...");
    EXPECT_EQ(app.state().currentBoard, 0);
    EXPECT_EQ(app.state().world.table.boards[0].name, "Load a world first...");
}

struct Breakage {
    const char* what;
    std::function<void(const std::filesystem::path&)> apply;
    const char* reason;  // what the notice says after "Cannot open TOWN.ZZT: "
    int firstColumn;     // where the notice's text starts, centred on the screen
};

TEST_F(AppDialogsTest, AWorldThatCannotBeOpenedKeepsTheOldOneAndSaysWhy) {
    const Breakage breakages[] = {
        // The reasons worded as in every output. 44 characters: from column 19.
        {"removed", [](const std::filesystem::path& p) { std::filesystem::remove(p); }, "no such file or folder", 19},
        {"replaced by a folder",
         [](const std::filesystem::path& p) {
             std::filesystem::remove(p);
             std::filesystem::create_directory(p);
         },
         "not a regular file (it is a folder)", 12},  // 57 characters: 41 - 28.5, the half to the even side
        {"replaced by a FIFO",
         [](const std::filesystem::path& p) {
             std::filesystem::remove(p);
             testing::makeFifo(p);
         },
         "not a regular file (it is a FIFO)", 14},
    };
    loadSmallWorld();
    pass({keys::Right});
    for (const Breakage& breakage : breakages) {
        SCOPED_TRACE(breakage.what);
        const std::filesystem::path town = folder.add("TOWN.ZZT", smallWorld("New "));
        pass({""});
        const AppState before = app.state();
        const Page drawnBefore = screen.page(drawingPage);
        const Page shownBefore = device.shown;

        // Break the file once the dialog has listed it; then watch the notice.
        bool broken = false;
        int noticeShown = 0;
        std::string notice;
        device.onPoll = [&](ScriptedDevice& d) {
            if (!broken && screen.character(5, 34, shownPage) == 'S') {
                breakage.apply(town);
                broken = true;
            }
            if (charactersAt(screen, 13, 1, 80, shownPage).find("Cannot open") != std::string::npos) {
                ++noticeShown;
                notice = charactersAt(screen, 13, 1, 80, shownPage);
                EXPECT_EQ(d.shown, screen.page(shownPage));
            }
        };
        pass({"L", "t", keys::Enter, "", "", "x"});
        device.onPoll = nullptr;

        EXPECT_TRUE(broken);
        EXPECT_EQ(noticeShown, 3);  // up to the key that closes it
        // The notice sits in a small raised box in the dialogs' colours, two
        // spaces from its frame on either side.
        const std::size_t at = notice.find("Cannot open TOWN.ZZT: ");
        ASSERT_NE(at, std::string::npos) << notice;
        const std::size_t edge = notice.find("  \xB3", at);
        ASSERT_NE(edge, std::string::npos) << notice;
        const std::string message = notice.substr(at, edge - at);
        EXPECT_GT(message.size(), 22u) << "no reason given";
        EXPECT_EQ(message, "Cannot open TOWN.ZZT: " + std::string(breakage.reason));
        const int first = static_cast<int>(at) + 1;
        const int last = first + static_cast<int>(message.size()) - 1;
        EXPECT_EQ(first, breakage.firstColumn);
        EXPECT_EQ(charactersAt(screen, 13, first - 3, first - 1, shownPage), "\xB3  ");
        EXPECT_EQ(screen.character(12, first - 3, shownPage), 0xDA);
        EXPECT_EQ(screen.attribute(12, first - 3, shownPage), 0x19);
        EXPECT_EQ(screen.character(14, last + 3, shownPage), 0xD9);
        EXPECT_EQ(screen.attribute(14, last + 3, shownPage), 0x10);
        EXPECT_EQ(attributesAt(screen, 13, first, last, shownPage), bytes(message.size(), 0x1B));

        expectSameState(app.state(), before);
        EXPECT_EQ(screen.page(drawingPage), drawnBefore);
        pass({""});
        EXPECT_EQ(device.shown, shownBefore);
        std::filesystem::remove_all(town);
    }
}

TEST_F(AppDialogsTest, OpensTheClassicWorlds) {
    const std::filesystem::path classic = testing::sharedWorlds("classic");
    if (!std::filesystem::is_directory(classic)) GTEST_SKIP() << "no shared world files at " << classic;
    App real{screen, classic};
    real.startUp();
    // Sorted: DEMO30, TIMMY30, TOUR30, TOWN30, playtest (lower case sorts last).
    const struct {
        std::initializer_list<std::string> keys;
        int boardCount;
    } cases[] = {
        {{"L", keys::Enter}, 16},
        {{"L", "t", keys::Enter}, 6},
        {{"L", keys::End, keys::Up, keys::Enter}, 34},
        {{"L", "p", keys::Enter}, 1},
    };
    for (const auto& c : cases) {
        device.press(c.keys);
        ASSERT_TRUE(real.runPass());
        EXPECT_EQ(real.state().world.table.boardCount, c.boardCount);
        EXPECT_EQ(real.state().view, (ViewPosition{100, 100}));
    }
    device.press({"L", keys::End, keys::Up, keys::Enter});
    ASSERT_TRUE(real.runPass());
    device.press({"B", keys::End, keys::Enter});
    ASSERT_TRUE(real.runPass());
    EXPECT_EQ(real.state().currentBoard, 33);
}

}  // namespace
}  // namespace ba

namespace ba {
namespace {

// Every odd world the game's testers collected: the picker lists it with its
// title (control bytes and all), it loads, and the board list opens on it and
// runs to both ends, without a crash or a hang.
TEST(AppDialogsOnOddWorlds, EveryFileLoadsAndItsBoardsCanBePicked) {
    const std::filesystem::path robustness = testing::sharedWorlds("robustness");
    if (!std::filesystem::is_directory(robustness)) GTEST_SKIP() << "no shared world files at " << robustness;
    for (const auto& entry : std::filesystem::directory_iterator(robustness)) {
        if (!entry.is_directory()) continue;
        SCOPED_TRACE(entry.path().filename().string());
        testing::ScriptedDevice device;
        TextScreen screen{device};
        App app{screen, entry.path()};
        app.startUp();
        int count = 0;
        for (const auto& file : std::filesystem::directory_iterator(entry.path())) count += file.is_regular_file();
        for (int index = 0; index < count; ++index) {
            device.press({"L", keys::Home});
            for (int i = 0; i < index; ++i) device.press({keys::Down});
            device.press({keys::Enter, "x"});  // "x" closes a notice should one come
            ASSERT_TRUE(app.runPass());
            ASSERT_EQ(device.keys.size(), 1u) << "file " << index << " was not opened";
            device.keys.clear();
            device.press({"B", keys::End, keys::Up, keys::PgUp, keys::Enter});
            ASSERT_TRUE(app.runPass());
            device.press({"B", keys::Home, keys::Down, " ", keys::Right, keys::Down});
            ASSERT_TRUE(app.runPass());
            ASSERT_TRUE(app.runPass());
            ASSERT_TRUE(app.runPass());
        }
    }
}

}  // namespace
}  // namespace ba

namespace ba {
namespace {

// Every list opened from the map, by mouse and by keyboard: a notch of the
// wheel shows what Down shows, a click on the row under the selection what
// Down shows, a double click on the selection does what Enter does, and the
// mouse is reported while the list is open and no longer after. The time of
// a click is when it came: a user who looks at the list a while before
// double-clicking has still double-clicked.
TEST(AppListsByMouse, TheWheelAndADoubleClickActAsTheKeys) {
    testing::TempFolder folder;
    folder.add("SMALL.ZZT", testing::smallWorld());
    folder.add("OTHER.ZZT", testing::smallWorld("Other "));
    struct Run {
        Page atLastKey{};
        AppState state;
        std::vector<bool> mouseReports;
    };
    // `lookFor` hundredths of a second pass while the list waits for its first key.
    const auto run = [&](const std::string& opener, std::initializer_list<std::string> keys, int lookFor = 0) {
        testing::ScriptedDevice device;
        TextScreen screen{device};
        App app{screen, folder.path()};
        app.startUp();
        device.press({"L", "S", keys::Enter});
        app.runPass();
        device.mouseReports.clear();
        Run result;
        device.press({opener});
        device.press(keys);
        const std::size_t listKeys = keys.size();
        device.onPoll = [&](testing::ScriptedDevice& d) {
            if (d.keys.size() == 1) result.atLastKey = d.shown;
            if (lookFor > 0 && d.keys.size() == listKeys) {
                d.advance(lookFor);
                lookFor = 0;
            }
        };
        try {
            app.runPass();
        } catch (const testing::ScriptExhausted&) {
            ADD_FAILURE() << opener << ": the list did not close on its keys";
        }
        EXPECT_TRUE(device.keys.empty()) << opener;
        result.state = app.state();
        result.mouseReports = device.mouseReports;
        return result;
    };
    for (const char* opener : {"B", "L", "W", "T", "I"}) {
        SCOPED_TRACE(opener);
        // The row under the selection, found by the marker left of it.
        const Run opened = run(opener, {keys::Esc});
        int selectedRow = 0;
        for (int row = 1; row <= kRows && selectedRow == 0; ++row)
            if (testing::charactersAt(opened.atLastKey, row, 1, 20).find('\x10') != std::string::npos) selectedRow = row;
        ASSERT_NE(selectedRow, 0);
        const std::string below = keys::mouseClick(selectedRow + 1, 40);
        const Run down = run(opener, {keys::Down, keys::Esc});
        const Run wheel = run(opener, {keys::WheelDown, keys::Esc});
        EXPECT_EQ(wheel.atLastKey, down.atLastKey);
        EXPECT_EQ(wheel.mouseReports, (std::vector<bool>{true, false}));
        const Run up = run(opener, {keys::Down, keys::Up, keys::Esc});
        const Run wheelUp = run(opener, {keys::WheelDown, keys::WheelUp, keys::Esc});
        EXPECT_EQ(wheelUp.atLastKey, up.atLastKey);

        const Run entered = run(opener, {keys::Enter});
        const std::string onSelection = keys::mouseClick(selectedRow, 40);
        const Run doubleClicked = run(opener, {onSelection, onSelection});
        expectSameState(doubleClicked.state, entered.state);
        EXPECT_EQ(doubleClicked.mouseReports.back(), false);
        const Run lookedFirst = run(opener, {onSelection, onSelection}, 300);
        EXPECT_EQ(lookedFirst.state.currentBoard, entered.state.currentBoard);
        EXPECT_EQ(lookedFirst.state.view, entered.state.view);
        EXPECT_EQ(lookedFirst.mouseReports.back(), false);
        // One click only selects: the list stays open for the Esc.
        const Run clicked = run(opener, {below, keys::Esc});
        EXPECT_EQ(clicked.atLastKey, down.atLastKey);
    }

    // The search's places: "t" is in two boards' names at least.
    const Run down = run("/", {"t", keys::Enter, keys::Down, keys::Esc});
    const Run wheel = run("/", {"t", keys::Enter, keys::WheelDown, keys::Esc});
    const Run still = run("/", {"t", keys::Enter, keys::Esc});
    EXPECT_NE(wheel.atLastKey, still.atLastKey) << "the wheel did not move the selection";
    EXPECT_EQ(wheel.atLastKey, down.atLastKey);
    EXPECT_NE(testing::rowText(wheel.atLastKey, 3).find("places with"), std::string::npos)
        << "not in the search's list of several places: " << testing::rowText(wheel.atLastKey, 3);
    EXPECT_EQ(wheel.mouseReports, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace ba
